#pragma once

#include "controls/ActionMaker.h"
#include "foods/FoodTreeModel.h"
#include "util/Settings.h"
#include "util/WindowServices.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QCheckBox;
class QLabel;
class QMenu;
class QToolButton;
class QWidget;
class TData;
class TFoodBatchCommands;
class TFoodHandOffCommands;
class TFood;
class TFoodGroup;
class TFoodTreeDelegate;
class TFoodTreeView;
class TOwnerDrawComboBox;

// The food table window's commands, one action each, shared by the toolbar,
// the main menu and the popup.
enum class TFoodListAction {
    MItemTabNeu,
    MItemTabGruppen,
    MItemTabHaendler,
    MItemTabZutatenVerknuepfen,
    MItemTabRezUebernehmen,
    MItemTabNamenUebernehmen,
    MItemTabEigenschaften,
    MItemTabSchliessen,
    MItemLstNeuGruppe,
    MItemLstNeuGattung,
    MItemLstNeuLebensmittel,
    MItemLstExpAlle,
    MItemLstExpAngezeigte,
    MItemLstExpAusgewaehlte,
    MItemLstFilter,
    MItemLstFilterZuruecksetzen,
    MItemLstGruppiertAnzeigen,
    MItemLstSpalten,
    MItemLstSpaltenpositionen,
    MItemLstDatAlle,
    MItemLstDatGattungen,
    MItemLstDatGruppen,
    MItemLstAusAlles,
    MItemLstAusLebensmittel,
    MItemLstAusNurLebensmittel,
    MItemLebNeu,
    MItemLebBearbeiten,
    MItemLebLoeschen,
    MItemLebDuplizieren,
    MItemLebGattungLoeschen,
    MItemLebGruppeLoeschen,
    MItemLebNachschlagen,
    MItemLebImportieren,
    MItemLebOnlineNaehrwerte,
    MItemLebOnlineSupermarkt,
    MItemLebOnlineFrischemarkt,
    MItemLebOnlinePreisvergleich,
    MItemBeaKopieren,
    MItemBeaAusschneiden,
    MItemBeaEinfuegen,
    MItemBeaSuchen,
    MItemBeaWeitersuchen,
    MItemBeaErsetzen,
    // The popup's own entries: their states follow the popup's rules whether it
    // is open or not, so a clicked entry is still enabled when Qt triggers it.
    MItemListeBearbeiten,
    MItemListeKopieren,
    MItemListeAusschneiden,
    MItemListeEinfuegen,
    MItemAnsBrnJoule,
    MItemAnsBrnKalorien,
    MItemAnsEinheitenKuerzel,
    MItemHlfHilfe,
    Count
};

// The food table window "Lebensmitteltabelle": the foods that pass the food
// filter (or the foods of the result list), flat or grouped by group and kind,
// with the filter strip, the preview of the selected food and the status bar.
// Made once at start and hidden and shown again. The commands of the menus and
// the toolbar work on the operations below.
class TFoodListDlg : public QMainWindow, public TFoodTableServices {
    Q_OBJECT
public:
    static constexpr int StatusPanelCount = 4;
    // The kind byte of SelectedKind when nothing is selected.
    static constexpr std::uint8_t NoSelection = 255;

    explicit TFoodListDlg(TData &data, QWidget *parent = nullptr);
    ~TFoodListDlg() override;

    // The food table's services for the data module.
    void UpdateModifiedState() override { UpdateCaption(); }
    void UpdateCaption() override;
    void BuildDynamicMenus() override;
    void UpdateDealerImages() override;
    void FillGroupCombo(const TFoodList &foods, bool images) override;
    void ComboGroupsChange() override;
    void RepaintFoodTree() override;
    void SetStatusText(int panel, const QString &text) override;
    void RepaintStatusBar() override;
    void SetPasteEnabled(bool enabled) override;
    [[nodiscard]] bool IsVisible() const override { return isVisible(); }
    void EndDialogs() override;

    [[nodiscard]] QString StatusText(int panel) const;
    [[nodiscard]] bool CanPaste() const { return m_canPaste; }
    [[nodiscard]] TFoodTreeModel &Tree() const { return *m_tree; }
    [[nodiscard]] TFoodTreeDelegate &TreeDelegate() const { return *m_delegate; }

    // Filling and the modes.
    void FillFoodList(bool keepFocus);
    void ClearList();
    void SetSearchMode(bool on);
    [[nodiscard]] bool SearchMode() const { return m_searchMode; }
    void CBGroupedListClick();
    // The grouped view as the check box "Lebensmittel gruppiert anzeigen" shows it.
    [[nodiscard]] bool Grouped() const;
    // Another window's choice: the check box, the columns and, while shown, the
    // tree follow; a hidden window keeps it for its next show.
    void SetGrouped(bool grouped);
    // Only the foods kept in stock, every row expanded; the filter reset ends it.
    void ShowStockFoods();
    // The filter reset: the food filter back to its defaults, search-result mode off.
    void MItemLstFilterZuruecksetzenClick();
    // The food rows the tree holds, those added since its fill included.
    [[nodiscard]] int ShownCount() const { return m_tree->FoodNodeCount(); }
    // The header's sort column and direction; setting them sorts the tree.
    [[nodiscard]] int SortColumn() const;
    [[nodiscard]] bool SortAscending() const;
    void SetSort(int column, bool ascending);

    // The selected rows, in tree order.
    [[nodiscard]] QModelIndexList SelectedNodes() const;
    // The foods of the selected rows, each once; a group or kind row stands
    // for every food below it.
    int CollectFoods(std::vector<TFood *> &list) const;
    // The foods of the selected food rows in tree order, each once; group and kind rows add nothing.
    [[nodiscard]] std::vector<TFood *> FoodsOfSelectedFoodNodes() const;
    // The tree's pictures: the default ones, then each group's symbol.
    [[nodiscard]] const QList<QImage> &ListImages() const { return m_listImages; }
    void FocusFood(const TFood *food);
    void FocusNode(const QModelIndex &node);
    [[nodiscard]] TFood *GetFocusedFood() const;
    [[nodiscard]] std::uint8_t SelectedKind() const;
    // Bit 2^kind for each kind among the selected rows.
    [[nodiscard]] std::uint32_t SelectedKindMask() const;
    [[nodiscard]] int CountSelectedOfKind(TFoodNodeKind kind) const;
    // The group and kind a new food of the first selected row would get.
    [[nodiscard]] TFoodGroup *GetCurrentGroup() const;
    [[nodiscard]] QString GetCurrentKind() const;
    // Grouped view only: the group row and the kind row a row belongs to.
    [[nodiscard]] QModelIndex GroupNodeOf(const QModelIndex &node) const;
    [[nodiscard]] QModelIndex KindNodeOf(const QModelIndex &node) const;
    QModelIndex AddFoodNode(TFood &food);
    void UpdateNodeVisibility();
    // The preview and the states that follow the selection.
    void UpdateSelectionState();

    // The commands of the toolbar, the menus and the popup.
    void MItemLebNeuClick();
    void MItemLebBearbeitenClick();
    void MItemLebDuplizierenClick();
    void MItemLebLoeschenClick();
    void MItemLebGattungLoeschenClick();
    void MItemLebGruppeLoeschenClick();
    void MitemLstNeuGruppeClick();
    void MitemLstNeuGattungClick();
    void MItemBeaKopierenClick(bool cut);
    void MItemBeaEinfuegenClick();
    // Level: 0 expands everything, 1 only the group rows, 2 collapses everything.
    void MItemLstDatAlleClick(int level);
    // Selection: 0 every row, 1 every food row.
    void MItemLstAusAllesClick(int which);
    void MItemLstGruppiertAnzeigenClick();
    void MItemLstSpaltenClick();
    void MItemLstSpaltenpositionenClick();
    void MItemDBSortClick(int column);
    // Search, replace, the filter dialog and similar foods.
    void MItemBeaSuchenClick();
    void MItemBeaWeitersuchenClick();
    void MItemBeaErsetzenClick();
    void MItemLstFilterClick();
    // The dynamic item carries a nutrient's field code.
    void MItemLstAehnlicheClick(int fieldCode);
    // The edits of one field of all marked foods.
    [[nodiscard]] TFoodBatchCommands &Batch() const { return *m_batch; }
    // Handing the marked foods to other windows, and opening those windows.
    [[nodiscard]] TFoodHandOffCommands &HandOffs() const { return *m_handOffs; }
    // Ticks the sort column when the sub-menu opens.
    void MItemLstSortierenClick(QMenu &menu);
    [[nodiscard]] QMenu *PopupMenu() const { return m_popup; }
    [[nodiscard]] QAction *Action(TFoodListAction id) const { return m_actions[id]; }
    // Enabled, visible and checked states of every command from the selection,
    // the clipboards, the other windows and the settings.
    void UpdateActions();
    // Take-over, CSV export, web data, the view switches and table maintenance.
    void MItemLebImportierenClick();
    // CSV export: 0 every food of the table, 1 the food rows of the tree, 2 the selected food rows.
    void MItemLstExpAlleClick(int tag);
    // A web address dropped at a point in window coordinates; true when a food was added.
    bool DropURLTargetDrop(const QString &address, const QPoint &point);
    // The start page of one of the four sites of the toolbar.
    void OpenOnlineSite(int site);
    void MItemLebNachschlagenClick();
    // 0 kJ, 1 kcal.
    void MItemAnsBrnJouleClick(int tag);
    void MItemAnsEinheitenKuerzelClick();
    void MItemTabNeuClick();
    void MItemTabGruppenClick();
    void MItemTabHaendlerClick();
    void MItemTabZutatenVerknuepfenClick();
    void MItemTabRezUebernehmenClick();
    void MItemTabNamenUebernehmenClick();
    void MItemTabEigenschaftenClick();
    void MItemHlfHilfeClick();

    [[nodiscard]] bool StockSignShown() const;
    // Shows and hides the columns by the program-wide column settings.
    void ApplyColumnVisibility();
    void LoadViewSettings();
    void SaveViewSettings() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *PanelFilter;
    QLabel *LblFilter;
    QWidget *PanelFilter1;
    TOwnerDrawComboBox *ComboGroups;
    QCheckBox *CBShowLinkedFoods;
    QCheckBox *CBShowUnlinkedFoods;
    QWidget *PanelFilter2;
    QToolButton *SBFilter;
    QWidget *PanelPreview;
    QLabel *LblPreviewCaption;
    QLabel *LblPreviewName;
    QLabel *ImgPreview;
    QLabel *ImgPreviewDealer;
    QLabel *LblPreviewDealer;
    QLabel *LblPreviewManufacturer;
    QLabel *LblPreviewCost;
    TFoodTreeView *VTFoods;

    void createFilterPanel(QWidget *parent);
    void createPreviewPanel(QWidget *parent);
    void createStatusBar();
    void CreateActions();
    template <typename Command>
    QAction *makeAction(TFoodListAction id, const TActionLook &look, Command command)
    {
        return m_actions.Make(this, id, look, command);
    }
    void createWebAndViewActions();
    void createMenus();
    void addHandOffEntries(QMenu &menu, QAction *toRecipe);
    void createToolBar();
    void createPopup();
    void updateEditStates();
    void updateFoodMenuStates();
    void updateWebAndViewStates();
    void buildSimilarMenu(QMenu &menu);
    void buildSortMenu(QMenu &menu);
    // The focused row when it is marked, else the first marked one.
    [[nodiscard]] QModelIndex focusedNode() const;
    void editGroupNode(const QModelIndex &node);
    int editFoodNode(const QModelIndex &node);
    void renameKind(const QModelIndex &node);
    // Runs the editor of a new food and shows the food it stored.
    void addFoodFromEditor(class TFoodEditDlg &editor, bool sortSiblings);
    void deleteMarkedFoods(const std::vector<TFood *> &foods);
    void setUpHeader();
    void setUpDragging();
    void fillFromResultList(const std::function<void(TFood &)> &add);
    void fillFromTable(const std::function<void(TFood &)> &add);
    void updatePreview();
    void showFoodInPreview(const TFood &food);
    void updateCountPanel();
    void previewNameClicked();
    [[nodiscard]] std::vector<TFood *> shownFoods() const;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    [[nodiscard]] bool canDropOn(const QModelIndex &target) const;
    void moveFoods(const std::vector<TFood *> &foods, const QModelIndex &target);
    void showSearchHit();
    [[nodiscard]] bool replaceInCell(TFood &food, int fieldCode, const QString &newText);
    // The last step-style hit had a row in the tree, so search again may go on.
    bool m_searchHitShown = false;

    QToolButton *SBResetFilter;
    QCheckBox *CBGroupedList;

    TData &m_data;
    std::unique_ptr<TFoodTreeModel> m_tree;
    TFoodTreeDelegate *m_delegate = nullptr;
    QList<QImage> m_listImages;
    std::vector<QLabel *> m_panels;
    QLabel *m_filterSign = nullptr;
    QLabel *m_stockSign = nullptr;
    // Set while the program itself moves columns.
    bool m_movingColumns = false;
    // The sort as a press on a column header found it.
    struct {
        int Column = 0;
        bool Ascending = true;
    } m_sortAtPress;
    bool m_searchMode = false;
    bool m_ready = false;
    bool m_canPaste = false;
    QMenu *m_popup = nullptr;
    // While the popup is open its entries take the popup's own states.
    bool m_popupOpen = false;
    TActionTable<TFoodListAction> m_actions;
    TFoodBatchCommands *m_batch = nullptr;
    TFoodHandOffCommands *m_handOffs = nullptr;
    // "Exportieren" in the main menu and in the popup.
    std::array<QMenu *, 2> m_exportMenus{};
    // The dynamic sub-menus, each in the main menu and in the popup.
    std::array<QMenu *, 2> m_similarMenus{};
    std::array<QMenu *, 2> m_sortMenus{};
};
