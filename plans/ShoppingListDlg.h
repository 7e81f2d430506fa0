#pragma once

#include "controls/ActionMaker.h"
#include "plans/ShoppingTree.h"
#include "util/WindowServices.h"

#include <QMainWindow>
#include <QPoint>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QCheckBox;
class QLabel;
class QMimeData;
class QMenu;
class QTreeView;
class TCellTypingOffer;
class TData;
class TGradientToolbar;
class TFood;
class TIngredient;
class TModelPickLists;
class TShoppingCellEditor;

// The shopping-list window's commands, each one action shared by toolbar, main
// menu and pop-up menu, named after their controls.
enum class TShoppingListAction {
    // The list file and the window.
    SBClear,
    SBLoad,
    SBSave,
    MItemLstSpeichernAls,
    SBPrint,
    SBDBDealers,
    MItemAlles,
    MItemAlleWaren,
    SBClose,
    // The goods.
    SBAdd,
    MItemAktuellesRezept,
    MItemMarkierteLebensmittel,
    MItemFehlendeVorraete,
    SBEdit,
    SBDelete,
    MItemMenge,
    MItemHaendler,
    MItemVorrat,
    MItemRezeptAnzeigen,
    MItemInLebensmitteltabelle,
    MItemAlsFavorit,
    SBFavorites,
    // The program clipboard.
    MItemKopieren,
    MItemAusschneiden,
    MItemEinfuegen,
    // The view and help.
    MItemLebensmitteltabelle,
    MItemLebensmittelvorraete,
    MItemKuerzel,
    SBHelp,
    Count
};

// The shopping-list window "Einkaufsliste": a view of the data module's
// shopping list, rebuilt from it after every change, flat or grouped by dealer
// and goods group, with like items merged into one row, prices and the total.
class TShoppingListDlg : public QMainWindow, public TShoppingListServices {
    Q_OBJECT
public:
    static constexpr int FileHistoryCount = 4;
    static constexpr int StatusPanelCount = 4;
    static constexpr int DefaultSortColumn = ColGroup;

    explicit TShoppingListDlg(TData &data, QWidget *parent = nullptr);
    ~TShoppingListDlg() override;

    void FillList(const TIngredientList &items) override;
    void RepaintItems() override;
    // The main list's current recipe changed; "Aktuelles Rezept" adds that one.
    void MainRecipeChanged() { UpdateActions(); }
    void UpdateCaption() override;
    void SetCanPaste(bool canPaste) override
    {
        m_canPaste = canPaste;
        UpdateActions();
    }
    void SetSaveEnabled(bool enabled) override;
    [[nodiscard]] bool SaveEnabled() const override { return m_saveEnabled; }
    void SetStatusText(int panel, const QString &text) override;
    [[nodiscard]] bool IsVisible() const override { return isVisible(); }

    [[nodiscard]] bool CanPaste() const { return m_canPaste; }
    [[nodiscard]] QString StatusText(int panel) const;
    [[nodiscard]] TShoppingTreeModel &Tree() const { return *m_tree; }

    // Takes the view from the check box and rebuilds.
    void CBGroupedListClick();
    // Places one item (merged where possible) and returns its row.
    QModelIndex AddItemNode(const TIngredient &item);
    // Focuses, selects and shows the item's row, when there is one.
    void FocusItem(const TIngredient &item);
    // The printable list for documents.
    void GetListText(QStringList &lines, bool onlyMarked, bool withPrices) const;
    void ComputeTotal();
    [[nodiscard]] double Total() const { return m_tree->Total(); }
    [[nodiscard]] int ItemCount() const { return m_tree->ItemCount(); }

    [[nodiscard]] int SortColumn() const { return m_sortColumn; }
    [[nodiscard]] bool SortAscending() const { return m_sortAscending; }
    // The sort menus' command: by the column, ascending.
    void SortBy(int column, bool ascending);

    // File commands. Replacing the list first offers to save its changes.
    void MItemLstNeuClick();
    void MItemLstOeffnenClick();
    void MItemLstNeuOeffnenClick(const QString &fileName);
    void MItemLstSpeichernClick();
    void MItemLstSpeichernAlsClick();
    // Reads the file into the shopping list; a failed read is reported and
    // changes nothing in the window.
    void LoadShoppingFile(const QString &fileName);

    // Item commands.
    void MItemWareNeuClick();
    void MItemWareBearbeitenClick();
    void MItemAktuellesRezeptClick();
    void MItemMarkierteLebensmittelClick();
    void MItemWareLoeschenClick();
    void MItemMengeClick();
    void MItemFehlendeVorraeteClick();
    void MItemHaendlerClick();
    void MItemRezeptAnzeigenClick();
    void MItemAlsFavoritClick();
    void MItemFavoritenClick();
    // The amount of the selected item rows and their unit text; none and an
    // empty unit when their units differ. A "mehr als" amount is one as well.
    [[nodiscard]] std::optional<double> GetSelectedAmount(QString &unit) const;
    // Adds one item for the food: its name, dealer, price and the amount.
    TIngredient *AddFoodItem(const TFood &food, double amount);

    // The items of the selected rows, those below dealer and group rows
    // included, each once.
    [[nodiscard]] std::vector<TIngredient *> CollectSelectedItems() const;
    // Copies the items onto the program clipboard; cutting hides their rows
    // until the next rebuild.
    void CopyItems(bool cut);
    void UpdateVisibility();
    // Adds the clipboard's ingredients with the dealer and group of the first
    // selected row.
    void PasteItems();
    void GetSelectedDealerAndGroup(QString &dealer, QString &group) const;
    // Items dragged within the tree onto another dealer's row take that dealer.
    [[nodiscard]] bool AcceptsItemDrop(const QModelIndex &target) const;
    void DropItemsOnDealer(const QModelIndex &target);
    // The drags the tree takes somewhere: its own items, foods of the food
    // table, recipes of the main window's list, product pages' addresses.
    [[nodiscard]] bool KnowsDrag(const QMimeData &data, bool fromThisTree) const;
    // Drops on the tree: items of this tree onto a dealer row, foods of the
    // food table and recipes of the main window's list anywhere.
    [[nodiscard]] bool AcceptsDrop(const QMimeData &data, const QModelIndex &target, bool fromThisTree) const;
    void ApplyDrop(const QMimeData &data, const QModelIndex &target, bool fromThisTree);
    // The dropped address of a known site's product page adds the product with
    // the dealer and group of the target row, amount 1 and no price; false
    // when nothing was added.
    bool DropWebAddress(const QModelIndex &target, const QString &address);
    // An in-place edit ended: the row's items take the edited cell; a new
    // amount goes into the first item, and the row's other items leave.
    void ItemCellEdited(const QModelIndex &index);
    // Books the selected items into their foods' stocks.
    void AddToStock();

    void MItemDruckenClick();
    void MItemHaendlerListeClick();
    // Every row, or exactly the item rows.
    void SelectRows(bool itemsOnly);
    // The foods of the selected items as the food table's search result.
    void MItemInLebensmitteltabelleClick();
    void MItemKuerzelClick();

    // The selected rows in tree order.
    [[nodiscard]] QModelIndexList SelectedNodes() const;
    // Sets every enabled flag from the selection and the list.
    void UpdateActions();

    // Recently used shopping-list files, newest first.
    [[nodiscard]] QStringList &FileHistory() { return m_fileHistory; }
    void LoadSettings();
    void SaveSettings() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    TGradientToolbar *Toolbar;
    QCheckBox *CBGroupedList;
    QTreeView *VTItems;
    // The "Sortierung" sub-menus of the main menu and of the pop-up menu.
    QMenu *MItemSortierung;
    QMenu *MenuListe;
    QMenu *MItemNeuOeffnen;
    QMenu *MenuHilfe = nullptr;
    using Id = TShoppingListAction;

    void createControls();
    void createMenus();
    void createActions();
    [[nodiscard]] QList<QAction *> actionList(std::initializer_list<Id> ids) const;
    void fillFileHistoryMenu();
    bool askToSaveList();
    void setTree(std::unique_ptr<TShoppingTreeModel> tree);
    [[nodiscard]] TShoppingSources sources() const;
    [[nodiscard]] QList<QImage> listImages() const;
    void applyView();
    void headerClicked(int column);
    void updateSortMenus();
    // With Shift held, the sibling dealer and group rows follow the row.
    void expandSiblings(const QModelIndex &node, bool expand);

    TData &m_data;
    std::unique_ptr<TShoppingTreeModel> m_tree;
    std::unique_ptr<TModelPickLists> m_pickLists;
    TActionTable<TShoppingListAction> m_actions;
    QActionGroup *m_sortGroup;
    std::vector<QLabel *> m_panels;
    QStringList m_fileHistory;
    int m_sortColumn = DefaultSortColumn;
    bool m_sortAscending = true;
    bool m_canPaste = false;
    bool m_saveEnabled = false;
    // Typing into a cell offers the save.
    TCellTypingOffer *m_cellTyping = nullptr;
    bool m_expandingSiblings = false;
    QPoint m_dragStart;
};
