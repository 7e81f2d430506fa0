#pragma once

#include "foods/FoodTreeModel.h"
#include "util/WindowServices.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QToolButton;
class QWidget;
class TData;
class TFood;
class TFoodGroup;
class TFoodTreeView;
class TOwnerDrawComboBox;

// The food table window "Lebensmitteltabelle": the foods that pass the food
// filter (or the foods of the result list), flat or grouped by group and kind,
// with the filter strip, the preview of the selected food and the status bar.
// Made once at start and hidden and shown again.
class TFoodListDlg : public QMainWindow, public TFoodTableServices {
    Q_OBJECT
public:
    static constexpr int StatusPanelCount = 4;

    explicit TFoodListDlg(TData &data, QWidget *parent = nullptr);
    ~TFoodListDlg() override;

    QLabel *LblFilter;
    QWidget *PanelFilter1;
    TOwnerDrawComboBox *ComboGroups;
    QCheckBox *CBShowLinkedFoods;
    QCheckBox *CBShowUnlinkedFoods;
    QToolButton *SBResetFilter;
    QToolButton *SBFilter;
    QCheckBox *CBGroupedList;
    QWidget *PanelPreview;
    QLabel *LblPreviewName;
    QLabel *ImgPreview;
    QLabel *ImgPreviewDealer;
    QLabel *LblPreviewDealer;
    QLabel *LblPreviewManufacturer;
    QLabel *LblPreviewCost;
    TFoodTreeView *VTFoods;

    // The food table's services for the data module.
    void UpdateModifiedState() override { UpdateCaption(); }
    void UpdateCaption() override;
    // The dynamic sub-menus come with the window's menus; until then there is nothing to rebuild.
    void BuildDynamicMenus() override {}
    void UpdateDealerImages() override;
    void FillGroupCombo(const TFoodList &foods, bool images) override;
    void ComboGroupsChange() override;
    void RepaintFoodTree() override;
    void SetStatusText(int panel, const QString &text) override;
    void RepaintStatusBar() override;
    void SetPasteEnabled(bool enabled) override { m_canPaste = enabled; }
    [[nodiscard]] bool IsVisible() const override { return isVisible(); }

    [[nodiscard]] QString StatusText(int panel) const;
    [[nodiscard]] bool CanPaste() const { return m_canPaste; }
    [[nodiscard]] TFoodTreeModel &Tree() const { return *m_tree; }

    void FillFoodList(bool keepFocus);
    void ClearList();
    void SetSearchMode(bool on);
    [[nodiscard]] bool SearchMode() const { return m_searchMode; }
    void CBGroupedListClick();
    // The filter reset: the food filter back to its defaults, search-result mode off.
    void MItemLstFilterZuruecksetzenClick();

    // The foods of the selected nodes in tree order, each once; a group or kind
    // node stands for every food below it.
    int CollectFoods(std::vector<TFood *> &list) const;
    void FocusFood(const TFood *food);
    void FocusNode(const QModelIndex &node);
    [[nodiscard]] TFood *GetFocusedFood() const;
    [[nodiscard]] QModelIndexList SelectedNodes() const;
    // The group and kind a new food of the first selected node would get.
    [[nodiscard]] TFoodGroup *GetCurrentGroup() const;
    [[nodiscard]] QString GetCurrentKind() const;
    void UpdateNodeVisibility();

    // The shown foods and the foods of the table, as panel 0 shows them.
    [[nodiscard]] int ShownCount() const { return m_shownCount; }
    [[nodiscard]] bool StockSignShown() const;

    // Shows and hides the columns by the program-wide column settings.
    void ApplyColumnVisibility();
    void LoadViewSettings();
    void SaveViewSettings() const;

Q_SIGNALS:
    void shownChanged(bool shown);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createFilterPanel(QWidget *parent);
    void createPreviewPanel(QWidget *parent);
    void createStatusBar();
    void attachModel(std::unique_ptr<TFoodTreeModel> tree);
    void updatePreview();
    void updateCountPanel();
    void previewNameClicked();
    void openDealerLink(const QString &link);
    [[nodiscard]] bool CanDropOn(const QModelIndex &target) const;
    void moveFoods(const std::vector<TFood *> &foods, const QModelIndex &target);

    TData &m_data;
    std::unique_ptr<TFoodTreeModel> m_tree;
    QList<QImage> m_listImages;
    std::vector<QLabel *> m_panels;
    QLabel *m_filterSign = nullptr;
    QLabel *m_stockSign = nullptr;
    bool m_searchMode = false;
    bool m_ready = false;
    bool m_canPaste = false;
    int m_shownCount = 0;
};
