#pragma once

#include "controls/ActionMaker.h"
#include "controls/RangeSpinBox.h"
#include "controls/SelectionLevel.h"
#include "plans/MenuDrops.h"
#include "plans/MenuPainter.h"
#include "plans/MenuTree.h"
#include "plans/MenuTreeView.h"
#include "util/Settings.h"
#include "util/WindowServices.h"

#include <QMainWindow>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class QAction;
class QFont;
class QLabel;
class QMenu;
class QMimeData;
class TData;
class TMenuList;
class TMenuListItem;
class TGradientToolbar;
class TRecipe;
struct TPlanSource;

// The meal-plan window's commands, each one action shared by toolbar, main
// menu and pop-up menu, named after their controls.
enum class TMenuListAction {
    SBCreate,
    SBClear,
    MItemPlnNeu,
    SBLoad,
    SBSave,
    MItemPlnSpeichernAls,
    SBListPrint,
    SBListExport,
    MItemPlnAktualisieren,
    MItemPlnAusTage,
    MItemPlnAusMenues,
    MItemPlnAusAlles,
    SBClose,
    SBAdd,
    SBEdit,
    SBDelete,
    MItemMenRezeptAnzeigen,
    SBAddToShoppingList,
    MItemMenDrucken,
    SBRecipeExport,
    MItemBeaKopieren,
    MItemBeaAusschneiden,
    MItemBeaEinfuegen,
    SBAnsRecipe,
    SBAnsShoppingList,
    MItemAnsZusBeilagen,
    MItemAnsZusPreis,
    MItemAnsZusBrennwert,
    MItemAnsZusKommentar,
    SBHelp,
    // The "Menü" menu's own entries of the edit, delete, print and export commands.
    MItemMenueBearbeiten,
    MItemMenueLoeschen,
    MItemMenueDrucken,
    MItemMenueExportieren,
    Count
};

// The meal-plan window "Speiseplan": a view of the data module's meal plan,
// rebuilt from the plan after every change, with the days and their menus, the
// counts and the plan's price for the portions per menu.
class TMenuListDlg : public QMainWindow, public TMealPlanServices {
    Q_OBJECT
public:
    static constexpr int FileHistoryCount = 4;
    static constexpr int StatusPanelCount = 4;

    explicit TMenuListDlg(TData &data, QWidget *parent = nullptr);
    ~TMenuListDlg() override;

    // Rebuilds the tree from the plan; the caption, counts and price follow.
    void FillList(const TMenuList &list);
    // Opens the plan of the file, which becomes the plan's file and the
    // newest of the history. A file that could not be read is reported here
    // and leaves the plan unnamed, so no save writes over it: callers have
    // nothing left to decide.
    void OpenPlanFile(const QString &fileName);

    void UpdateCaption() override;
    // The paste command's shortcut works without a menu opened first.
    void SetCanPaste(bool canPaste) override
    {
        m_canPaste = canPaste;
        UpdateActions();
    }
    void SetSaveEnabled(bool enabled) override;
    [[nodiscard]] bool SaveEnabled() const override;
    void SetStatusText(int panel, const QString &text) override;
    [[nodiscard]] bool IsVisible() const override { return isVisible(); }
    [[nodiscard]] const QAbstractItemModel *MenuTree() const override;

    [[nodiscard]] bool CanPaste() const { return m_canPaste; }
    [[nodiscard]] QString StatusText(int panel) const;
    [[nodiscard]] TMenuTreeModel &Tree() const { return *m_tree; }

    // The recipes of the selected entry rows (of all rows when none is selected
    // or selectedOnly is off), once per entry, in tree order; the count.
    int CollectRecipes(std::vector<TRecipe *> &list, bool selectedOnly) const;

    // The day new menus from other windows take; NoDay for none.
    [[nodiscard]] std::int32_t TargetDay() const { return m_targetDay; }
    void SetTargetDay(std::int32_t day) { m_targetDay = day; }
    // The day of the first selected row; NoDay when nothing is selected.
    [[nodiscard]] std::int32_t GetSelectedDay() const;

    [[nodiscard]] QModelIndex FindDayNode(std::int32_t day) const;
    [[nodiscard]] QModelIndex FindEntryNode(const TMenuListItem &entry) const;
    // Focus and select the row; nothing when there is none.
    void FocusDay(std::int32_t day);
    void FocusEntry(const TMenuListItem &entry);

    [[nodiscard]] int CountDays(bool selectedOnly) const;
    [[nodiscard]] int CountMenus(bool selectedOnly) const;
    [[nodiscard]] int CountEntryNodes(bool selectedOnly) const;
    void ComputeTotalPrice();
    [[nodiscard]] bool PriceKnown() const { return m_priceKnown; }
    [[nodiscard]] double TotalPrice() const { return m_totalPrice; }

    // The day's rows (every row for an invalid day) painted as the window shows
    // them, for documents and pictures of the plan.
    void PaintDayBlock(const QModelIndex &day, QPainter &canvas, const QRect &rect, int fontSize,
                       const QString &fontName);
    [[nodiscard]] TMenuPaintStyle PaintStyle() const;
    [[nodiscard]] TMenuPainter &Painter() { return m_painter; }
    // The tree, its painter and style and its width, for documents drawn as the window shows the plan.
    [[nodiscard]] TPlanSource PlanSource();
    [[nodiscard]] QFont TreeFont() const;
    [[nodiscard]] QModelIndexList SelectedRows() const;
    [[nodiscard]] int NumPortions() const;

    // Every enabled, checked and visible state from the plan, the selection and
    // the other windows' slots.
    void UpdateActions();
    // The handler of a command whose work lies outside this window's own
    // commands; such a command stays disabled until it has one.
    void ConnectCommand(TMenuListAction id, std::function<void()> handler);
    [[nodiscard]] QAction *Action(TMenuListAction id) const { return m_actions[id]; }

    // Plan commands. A save question answered Ja whose save fails stops New,
    // Open and Reopen.
    void MItemPlnNeuClick();
    void MItemPlnOeffnenClick();
    // A history file that no longer exists does nothing.
    void MItemPlnNeuOeffnenClick(const QString &fileName);
    void MItemPlnSpeichernClick();
    void MItemPlnSpeichernAlsClick();
    void MItemPlnAktualisierenClick();
    void MItemPlnAutomatischErstellenClick();
    // Menu and day commands.
    void MItemMenNeuClick();
    void MItemMenBearbeitenClick();
    void MItemMenLoeschenClick();
    void MItemMenRezeptAnzeigenClick();
    // The recipe viewer as the toggle says: by the user, closing also releases
    // the main window's toggle; by program it closes the viewer only.
    void MItemAnsRezeptClick(bool byUser);
    // By the user the toggle closes an open shopping-list window; by program
    // the window is shown (refilled when open).
    void MItemAnsEinkaufslisteClick(bool byUser);
    void SetExtraData(TMenuShowItem item, bool shown);
    enum class TSelectKind { Days, Menus, All };
    void SelectNodes(TSelectKind kind);

    // The program clipboard: copy and cut take the recipes of the selected
    // menus (of all when none is selected); a cut hides their rows until the
    // next FillList. Paste adds the clipboard's recipes as menus.
    void MItemBeaKopierenClick(bool cut);
    void HideCutRecipes();
    void MItemBeaEinfuegenClick();
    // The ingredients of the selected (or all) menus' recipes, for the
    // portions per menu, into the data module's shopping list.
    void MItemMenZurEinkaufslisteClick();

    // Drag and drop: the rows of the tree onto another day, recipes of the main
    // recipe list through the main window's add-to-plan command.
    [[nodiscard]] bool MayDrop(TMenuDragSource source, const QModelIndex &target) const;
    void DropOnMenus(TMenuDragSource source, const QModelIndex &target);

    // Recently used meal-plan files, newest first.
    [[nodiscard]] QStringList &FileHistory() { return m_fileHistory; }
    void LoadSettings();
    void SaveSettings() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    using Id = TMenuListAction;

    TGradientToolbar *Toolbar;
    // The portions per menu, on a row of their own below the commands.
    TGradientToolbar *PortionsBar;
    TMenuTreeView *VTMenus;
    QLabel *Label1;
    TRangeSpinBox *SENumPortions;
    // "Erneut öffnen", rebuilt from the history when "Speiseplan" opens.
    QMenu *MItemPlnNeuOeffnen = nullptr;
    QMenu *MenuSpeiseplan = nullptr;
    QMenu *MenuBearbeiten = nullptr;
    QMenu *MenuMenue = nullptr;
    QMenu *MenuTag = nullptr;
    QMenu *MenuAnsicht = nullptr;
    QMenu *MenuZusatzdaten = nullptr;
    QMenu *MenuHilfe = nullptr;
    QMenu *MenuListe = nullptr;
    QMenu *PopupDrucken = nullptr;
    QMenu *PopupExportieren = nullptr;

    void createControls();
    void createActions();
    void createMenus();
    void createToolbar();
    // Menus show the shared actions under their own captions.
    using TCaptions = std::vector<std::pair<QAction *, QString>>;
    void showCaptions(const TCaptions &captions);
    QAction *menuTwin(TMenuListAction id, QAction &command, const QString &caption);
    void popupAboutToShow();
    void rebuildHistoryMenu();
    // Enabled when the rule holds and the command has its handler.
    void enableCommand(QAction *action, bool rule);
    // The save question of New, Open and Reopen; false when the plan is to stay.
    bool askToSavePlan();
    [[nodiscard]] TMenuListItem *firstSelectedEntry() const;
    // The current row while it is selected: a tree taking the focus makes its
    // first row current without selecting it, and that row is no choice of the user's.
    [[nodiscard]] QModelIndex focusedNode() const;
    void editDay(const QModelIndex &day);
    void editEntry(TMenuListItem &entry);
    void followSelectionWithViewer();
    [[nodiscard]] std::unique_ptr<QMimeData> prepareDrag() const;
    // The rows of the tree in tree order: the selected ones, or all of them.
    [[nodiscard]] std::vector<QModelIndex> nodes(bool selectedOnly) const;
    [[nodiscard]] bool hasSelection() const;
    void setTree(std::unique_ptr<TMenuTreeModel> tree);
    void selectionChanged();
    // Rows of another level than the selection's first row leave the selection.
    void keepSelectionOnOneLevel();
    void focusChanged();
    void portionsChanged();
    // Refuses, with the message of every number field, a typed text that is no
    // number of portions, and shows again the portions the plan counts with.
    void focusNode(const QModelIndex &node);

    TData &m_data;
    std::unique_ptr<TMenuTreeModel> m_tree;
    TMenuPainter m_painter;
    std::vector<QLabel *> m_panels;
    QStringList m_fileHistory;
    std::set<QAction *> m_commands;
    TActionTable<TMenuListAction> m_actions;
    bool m_canPaste = false;
    bool m_selectingAll = false;
    TSelectionLevel m_selectionLevel{[](const QModelIndex &row) { return IsDayNode(row) ? 0 : 1; }};
    bool m_priceKnown = false;
    double m_totalPrice = 0.0;
    // The portions per menu the plan counts with: the box's last number within its range.
    int m_portions = 4;
    std::int32_t m_targetDay = NoDay;
};
