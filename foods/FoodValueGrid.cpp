/*
 * A table view that edits one block of nutrient values through its model and a value delegate, and
 * switches a row's unit through a pop-up list. Mouse presses, cursor moves and unit changes first
 * commit the open editor's text through the delegate, so a refused number keeps the cursor where
 * it is. While editing, the cursor is held in the value column; view-only, it is held in the title
 * column. A press on a unit cell stores its row in m_unitRow, and a release in that same cell
 * opens the list; the chosen item becomes the row's unit in the model, and every cell is shown
 * again.
 */
#include "foods/FoodValueGrid.h"

#include "controls/EnhancedEdit.h"
#include "foods/FoodValueDelegate.h"
#include "util/ListEntryPainting.h"
#include "util/ProgramFolders.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

namespace {

// RowHeight is the base that CompactRowHeight adjusts to the grid font; ColumnWidths follow the
// model's column order of title, value and unit, and sizeHint adds them up.
constexpr int RowHeight = 18;
constexpr int ColumnWidths[TFoodValueGridModel::ColumnCount] = {100, 91, 39};

} // namespace

TFoodValueGrid::TFoodValueGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new TFoodValueGridModel(this))
    , m_delegate(new TFoodValueDelegate(this))
    , m_unitList(new QListWidget(this))
{
    setObjectName(QStringLiteral("gridValues"));
    // The row units are read before the model is attached, so the view never shows the default
    // units first.
    m_model->LoadValueUnits(UserSettingsFile());
    setModel(m_model);
    setItemDelegate(m_delegate);

    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const int rowHeight = CompactRowHeight(font(), RowHeight);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    verticalHeader()->setMinimumSectionSize(rowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int column = 0; column < TFoodValueGridModel::ColumnCount; ++column)
        setColumnWidth(column, ColumnWidths[column]);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);

    m_unitList->setObjectName(QStringLiteral("lbUnit"));
    // As a Qt::Popup the list is a top-level window that closes on a click outside it; a click or
    // Enter on an item both lead to unitChosen.
    m_unitList->setWindowFlags(Qt::Popup);
    m_unitList->addItem(ValueUnitText(TValueUnit::Milligram));
    m_unitList->addItem(ValueUnitText(TValueUnit::Gram));
    m_unitList->hide();
    connect(m_unitList, &QListWidget::itemClicked, this, &TFoodValueGrid::unitChosen);
    connect(m_unitList, &QListWidget::itemActivated, this, &TFoodValueGrid::unitChosen);

    // This sets the edit triggers and selection behaviour and puts the cursor on row 0 of the
    // value column.
    SetViewOnly(false);
}

TFoodValueGrid::~TFoodValueGrid() = default;

void TFoodValueGrid::SetValues(TFoodValues *values)
{
    m_model->SetValues(values);
    // The open editor takes the new block's value instead of keeping text typed for the old block.
    m_delegate->RefreshEditor();
}

void TFoodValueGrid::SetViewOnly(bool viewOnly)
{
    // Clearing the cursor first makes the final setCurrentIndex a real change even when row 0 was
    // already current, so the CurrentChanged trigger can open the editor.
    setCurrentIndex(QModelIndex());
    m_model->SetReadOnly(viewOnly);
    m_unitList->hide();
    m_unitRow = -1;
    setSelectionBehavior(viewOnly ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // With CurrentChanged, each cursor move opens the editor at once, which keeps the value editor
    // open as the grid is used.
    setEditTriggers(viewOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::AllEditTriggers | QAbstractItemView::CurrentChanged);
    setCurrentIndex(m_model->index(0, editColumn()));
}

int TFoodValueGrid::editColumn() const
{
    return ViewOnly() ? TFoodValueGridModel::TitleColumn : TFoodValueGridModel::ValueColumn;
}

void TFoodValueGrid::FillValueGrid()
{
    m_model->FillValueGrid();
    m_delegate->RefreshEditor();
}

bool TFoodValueGrid::SaveValueUnits() const
{
    return m_model->SaveValueUnits(UserSettingsFile());
}

QSize TFoodValueGrid::sizeHint() const
{
    // For example, with a frame width of 1 and rows 18 pixels high, the hint is 2 + 100 + 91 + 39
    // = 232 wide and 2 + 18 × 26 = 470 high.
    int width = 2 * frameWidth();
    for (const int column : ColumnWidths)
        width += column;
    return {width, 2 * frameWidth() + verticalHeader()->defaultSectionSize() * TFoodValueGridModel::ValueRowCount};
}

// Every row shows: the grid only grows downwards.
QSize TFoodValueGrid::minimumSizeHint() const
{
    return sizeHint();
}

// Only the value column takes the cursor while editing; a press on a unit cell
// opens the unit list once it is released in the same cell.
void TFoodValueGrid::mousePressEvent(QMouseEvent *event)
{
    if (ViewOnly()) {
        QTableView::mousePressEvent(event);
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    // Each press sets m_unitRow again, so a release can only open the list when the press began on
    // a unit cell.
    m_unitRow = index.column() == TFoodValueGridModel::UnitColumn ? index.row() : -1;
    // Presses on title or unit cells skip the base class, so the cursor never lands on them; a
    // press outside every cell has an invalid index and goes on.
    if (index.isValid() && index.column() != TFoodValueGridModel::ValueColumn)
        return;
    // A refused text keeps its cell.
    if (index != currentIndex() && !CommitTypedValue()) {
        m_unitRow = -1;
        return;
    }
    // This is reached only when the press stays in the current cell or the typed text was stored.
    QTableView::mousePressEvent(event);
}

void TFoodValueGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (ViewOnly()) {
        QTableView::mouseReleaseEvent(event);
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    // Pressing on one unit cell and releasing on another opens nothing; any release that opens
    // nothing hides the list and forgets the row.
    if (m_unitRow >= 0 && index.column() == TFoodValueGridModel::UnitColumn && index.row() == m_unitRow) {
        showUnitList(m_unitRow);
        return;
    }
    m_unitList->hide();
    m_unitRow = -1;
    QTableView::mouseReleaseEvent(event);
}

// The value editor is always open while the grid has the focus.
void TFoodValueGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    // The state check keeps an editor that is already open from being opened again.
    if (!ViewOnly() && state() != QAbstractItemView::EditingState && currentIndex().isValid())
        edit(currentIndex());
}

QModelIndex TFoodValueGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // A refused text keeps its cell.
    if (!CommitTypedValue())
        return currentIndex();
    const QModelIndex index = QTableView::moveCursor(cursorAction, modifiers);
    // The base class picks the target cell and siblingAtColumn moves it to the cursor's column:
    // Down from row 3's value cell goes to row 4's value cell, and in view-only mode the cursor
    // stays in the title column.
    return index.isValid() ? index.siblingAtColumn(editColumn()) : index;
}

// Right under the unit cell, as wide as it, with the row's unit chosen.
void TFoodValueGrid::showUnitList(int row)
{
    const QRect cell = visualRect(m_model->index(row, TFoodValueGridModel::UnitColumn));
    // The unit's number is the list row, because milligrams (0) and grams (1) were added in that
    // order.
    m_unitList->setCurrentRow(int(m_model->RowUnit(row)));
    // The list is high enough for both items, so it never scrolls.
    const int height = 2 * m_unitList->frameWidth() + m_unitList->sizeHintForRow(0) * m_unitList->count();
    m_unitList->setFixedSize(cell.width(), height);
    // One pixel below the cell's bottom edge, mapped from the viewport to screen coordinates
    // because the list is a top-level pop-up.
    m_unitList->move(viewport()->mapToGlobal(cell.bottomLeft() + QPoint(0, 1)));
    m_unitList->show();
    m_unitList->setFocus();
}

// The row's stored value stays; it shows in the chosen unit.
void TFoodValueGrid::unitChosen(QListWidgetItem *item)
{
    // The row is copied before m_unitRow is reset, because the checks below still need it.
    const int row = m_unitRow;
    m_unitList->hide();
    m_unitRow = -1;
    // What was typed counts in the unit it was typed in.
    if (row < 0 || !item || !CommitTypedValue())
        return;
    // FillValueGrid refreshes every cell and the open editor, so the row's stored milligrams now
    // show in the new unit.
    m_model->SetRowUnit(row, TValueUnit(m_unitList->row(item)));
    FillValueGrid();
}

bool TFoodValueGrid::CommitTypedValue()
{
    return m_delegate->CommitEditor();
}

void TFoodValueGrid::DropTypedValue()
{
    m_delegate->RefreshEditor();
}

bool TFoodValueGrid::ValuesInRange()
{
    // Committing first means a number that was typed but not yet stored is checked as well; a
    // refused text stops the check here.
    if (!CommitTypedValue())
        return false;
    const TFoodValues *values = m_model->Values();
    // Without a value block the loop does not run and the result is true.
    for (int row = 0; values && row < TFoodValueGridModel::ValueRowCount; ++row) {
        const bool grams = m_model->RowUnit(row) == TValueUnit::Gram;
        const double milligrams = values->GetValue(TFoodValueGridModel::FieldCodeOfRow(row));
        // Stored values are milligrams; a gram row divides by 1000 to compare in its own unit, so
        // 150000 mg in a gram row is checked as 150 g.
        if (TypedNumberInRange(grams ? milligrams / 1000 : milligrams, m_model->RowRange(row)))
            continue;
        // Only the first row out of range is reported: it gets the focus and an open editor, with
        // its text selected so it can be typed over.
        const QModelIndex cell = m_model->index(row, TFoodValueGridModel::ValueColumn);
        setFocus(Qt::OtherFocusReason);
        setCurrentIndex(cell);
        edit(cell);
        if (m_delegate->Editor())
            m_delegate->Editor()->selectAll();
        return false;
    }
    return true;
}
