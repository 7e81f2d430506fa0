#pragma once

#include "plans/ShoppingTree.h"
#include "util/WindowServices.h"

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class QActionGroup;
class QCheckBox;
class QLabel;
class QMenu;
class QTreeView;
class TData;
class TGradientToolbar;
class TIngredient;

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

    TGradientToolbar *Toolbar;
    QCheckBox *CBGroupedList;
    QTreeView *VTItems;
    // The "Sortierung" sub-menus of the main menu and of the pop-up menu.
    QMenu *MItemSortierung;
    QMenu *MenuListe;

    void FillList(const TIngredientList &items) override;
    void RepaintItems() override;
    void UpdateCaption() override;
    void SetCanPaste(bool canPaste) override { m_canPaste = canPaste; }
    void SetSaveEnabled(bool enabled) override { m_saveEnabled = enabled; }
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

    // Recently used shopping-list files, newest first.
    [[nodiscard]] QStringList &FileHistory() { return m_fileHistory; }
    void LoadSettings();
    void SaveSettings() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void createMenus();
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
    QActionGroup *m_sortGroup;
    std::vector<QLabel *> m_panels;
    QStringList m_fileHistory;
    std::array<int, ShoppingColumnCount> m_columnWidths{};
    int m_sortColumn = DefaultSortColumn;
    bool m_sortAscending = true;
    bool m_canPaste = false;
    bool m_saveEnabled = false;
    bool m_expandingSiblings = false;
};
