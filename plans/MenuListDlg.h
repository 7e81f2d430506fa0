#pragma once

#include "plans/MenuPainter.h"
#include "plans/MenuTree.h"
#include "util/WindowServices.h"

#include <QMainWindow>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class QSpinBox;
class QTreeView;
class TData;
class TMenuList;
class TMenuListItem;
class TGradientToolbar;
class TRecipe;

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

    TGradientToolbar *Toolbar;
    QTreeView *VTMenus;
    QLabel *Label1;
    QSpinBox *SENumPortions;

    // Rebuilds the tree from the plan; the caption, counts and price follow.
    void FillList(const TMenuList &list);
    // Loads the data module's plan from the file, which becomes the plan's
    // file and the newest of the history. A failure is reported and leaves
    // the tree as it was.
    bool LoadPlanFile(const QString &fileName);

    void UpdateCaption() override;
    void SetCanPaste(bool canPaste) override { m_canPaste = canPaste; }
    void SetSaveEnabled(bool enabled) override;
    [[nodiscard]] bool SaveEnabled() const override { return m_saveEnabled; }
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
    void createControls();
    // The rows of the tree in tree order: the selected ones, or all of them.
    [[nodiscard]] std::vector<QModelIndex> nodes(bool selectedOnly) const;
    [[nodiscard]] bool hasSelection() const;
    void setTree(std::unique_ptr<TMenuTreeModel> tree);
    void selectionChanged();
    // Rows of the other level than the current row leave the selection.
    void keepSelectionOnOneLevel();
    void focusChanged();
    void portionsChanged();
    void focusNode(const QModelIndex &node);

    TData &m_data;
    std::unique_ptr<TMenuTreeModel> m_tree;
    TMenuPainter m_painter;
    std::vector<QLabel *> m_panels;
    QStringList m_fileHistory;
    bool m_canPaste = false;
    bool m_saveEnabled = false;
    bool m_priceKnown = false;
    double m_totalPrice = 0.0;
    std::int32_t m_targetDay = NoDay;
};
