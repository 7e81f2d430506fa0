/*
 * Shows a list of items that a subclass owns and reaches through hooks such as ItemCount,
 * ItemName, AddItem, EditItem, DuplicateItem, DeleteItem, MoveItem and ClearItems, either to edit
 * it or, outside edit mode, to pick from it with OK and Cancel. m_rowItems maps each shown row to
 * an item index, in item order or sorted by name, and the painting delegate and the commands go
 * through it. Each command calls a hook, sets m_modified and calls Refresh, which rebuilds the
 * rows and restores the current one. showEvent fits buttons to the mode and resets the change
 * flags, which done then turns into the dialog's result.
 */
#include "foods/MasterDataListDlg.h"

#include "controls/CommandDialog.h"
#include "controls/DialogButtons.h"
#include "controls/PaintedRowDelegate.h"
#include "controls/PlainText.h"
#include "controls/SpeedButton.h"
#include "foods/ImportDlg.h"
#include "store/BusyCursor.h"
#include "util/NameOrder.h"
#include "util/PromptService.h"
#include "util/WindowServices.h"
#include "util/slots/MainSlots.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// The data lists take 64 items; adding by hand stops one earlier.
constexpr int MaxRowsToAdd = 63;

// Buttons made here never become the default on focus; showEvent sets OK's default flag itself.
QPushButton *addButton(QDialogButtonBox *box, const QString &text, QDialogButtonBox::ButtonRole role,
                       const QString &name, const QString &hint)
{
    QPushButton *button = box->addButton(text, role);
    button->setObjectName(name);
    button->setToolTip(PlainToolTip(hint));
    button->setStatusTip(hint);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// item is the phrase naming the kind of entry and name the refused name, set into the sentence in
// that order.
QString NameTakenText(const QString &item, const QString &name)
{
    return QStringLiteral("%1 mit dem Namen \"%2\" gibt es bereits. Bitte wählen Sie einen anderen Namen.")
        .arg(item, name);
}

// Close and Cancel both reject; showEvent shows Close in edit mode and OK with Cancel otherwise,
// so only one set is visible at a time.
TMasterDataListDlg::TMasterDataListDlg(const TMasterDataTexts &texts, TImportKind importKind, QWidget *opener)
    : TDialogFrame(texts.Name, opener)
    , List(new QListWidget)
    , BtnClose(addButton(Buttons(), QStringLiteral("S&chließen"), QDialogButtonBox::RejectRole,
                         QStringLiteral("btnClose"), QStringLiteral("Das Dialogfenster schließen")))
    , BtnOK(addButton(Buttons(), QStringLiteral("&OK"), QDialogButtonBox::AcceptRole, QStringLiteral("btnOK"),
                      QStringLiteral("Änderungen übernehmen und Dialogfenster schließen")))
    , BtnCancel(addButton(Buttons(), QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole,
                          QStringLiteral("btnCancel"),
                          QStringLiteral("Änderungen nicht übernehmen und Dialogfenster schließen")))
    , m_texts(texts)
    , m_importKind(importKind)
    , m_listColumn(new QVBoxLayout)
    , m_commands(new QVBoxLayout)
{
    SetPlacementSection(texts.PlacementSection);
    setWindowTitle(texts.EditCaption);
    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);
    ConnectCancelCommand(*BtnClose, *this);

    List->setObjectName(QStringLiteral("lbList"));
    List->setToolTip(PlainToolTip(texts.ListHint));
    List->setStatusTip(texts.ListHint);
    List->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List->setUniformItemSizes(true);
    // Each row is painted from the item ItemOfRow maps it to, so painting follows the sorted
    // order; a row outside the map passes -1.
    List->setItemDelegate(new TPaintedRowDelegate(
        texts.RowHeight,
        [this](QPainter &painter, const QRect &rect, TOwnerDrawState state, int row) {
            DrawItem(painter, rect, state, ItemOfRow(row));
        },
        List));
    // The filter lets eventFilter turn Insert, Delete and Alt+Enter on the list into commands.
    List->installEventFilter(this);
    connect(List, &QListWidget::itemSelectionChanged, this, &TMasterDataListDlg::UpdateActions);
    connect(List, &QListWidget::currentRowChanged, this, &TMasterDataListDlg::UpdateActions);
    // A double click edits only in edit mode and only when SBEdit is enabled, that is with exactly
    // one row selected.
    connect(List, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_editMode && SBEdit->isEnabled())
            Edit();
    });

    SBAdd = makeSpeedButton(QStringLiteral("sbAdd"), QStringLiteral("Hi&nzufügen.."), texts.AddHint,
                            &TMasterDataListDlg::Add);
    SBDelete = makeSpeedButton(QStringLiteral("sbDelete"), QStringLiteral("&Löschen"), texts.DeleteHint,
                               &TMasterDataListDlg::Delete);
    SBEdit = makeSpeedButton(QStringLiteral("sbEdit"), QStringLiteral("&Bearbeiten.."), texts.EditHint,
                             &TMasterDataListDlg::Edit);
    SBDuplicate = makeSpeedButton(QStringLiteral("sbDuplicate"), QStringLiteral("Dupli&zieren.."),
                                  texts.DuplicateHint, &TMasterDataListDlg::Duplicate);
    SBUp = makeSpeedButton(QStringLiteral("sbUp"), QStringLiteral("Nach &oben"), texts.UpHint,
                           &TMasterDataListDlg::MoveUp);
    SBDown = makeSpeedButton(QStringLiteral("sbDown"), QStringLiteral("Nach &unten"), texts.DownHint,
                             &TMasterDataListDlg::MoveDown);
    SBImport = makeSpeedButton(QStringLiteral("sbImport"), texts.ImportCaption, texts.ImportHint,
                               &TMasterDataListDlg::TakeOver);
    SBClear = makeSpeedButton(QStringLiteral("sbClear"), QStringLiteral("&Alle löschen"), texts.ClearHint,
                              &TMasterDataListDlg::Clear);

    m_listColumn->setContentsMargins(0, 0, 0, 0);
    m_listColumn->addWidget(List, 1);
    m_commands->setSpacing(2);
    // The column's order of commands; InsertSpeedButton can add more between them later.
    for (QToolButton *button : {SBAdd, SBEdit, SBDuplicate, SBDelete, SBUp, SBDown, SBImport, SBClear})
        m_commands->addWidget(button);
    m_commands->addStretch(1);
    auto *layout = new QHBoxLayout(Body());
    layout->setContentsMargins(8, 8, 0, 0);
    layout->addLayout(m_listColumn, 1);
    layout->addLayout(m_commands);
    List->setMinimumSize(280, 220);
    // Not resizable; pick mode shrinks to the list.
    this->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TMasterDataListDlg::~TMasterDataListDlg() = default;

// The command is a member pointer, called on this dialog when the button is clicked; the expanding
// width makes every button in the column equally wide.
QToolButton *TMasterDataListDlg::makeSpeedButton(const QString &name, const QString &text, const QString &hint,
                                                 void (TMasterDataListDlg::*command)())
{
    QToolButton *button = MakeSpeedButton(name, text, hint);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ConnectCheckedCommand(*button, *this, [this, command] { (this->*command)(); });
    return button;
}

// showEvent recomputes the visibility from m_movable and the mode, so a later showing keeps this
// setting.
void TMasterDataListDlg::SetMovable(bool movable)
{
    m_movable = movable;
    SBUp->setVisible(movable);
    SBDown->setVisible(movable);
}

// If before is not in the column, indexOf gives -1 and the button goes to the top.
void TMasterDataListDlg::InsertSpeedButton(QToolButton *button, QToolButton *before)
{
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_commands->insertWidget(std::max(0, m_commands->indexOf(before)), button);
}

// The default hook does nothing; MoveUp and MoveDown pass it row numbers, not item indexes.
void TMasterDataListDlg::MoveItem(int, int) {}

void TMasterDataListDlg::ModeShown(bool) {}

// The rows come out in ascending order, which MoveUp and MoveDown rely on.
std::vector<int> TMasterDataListDlg::SelectedRows() const
{
    std::vector<int> rows;
    for (int row = 0; row < List->count(); ++row) {
        if (List->item(row)->isSelected())
            rows.push_back(row);
    }
    return rows;
}

int TMasterDataListDlg::CurrentRow() const
{
    return List->currentRow();
}

// Any row outside the map, such as -1 for no current row, gives -1, which the commands treat as no
// item.
int TMasterDataListDlg::ItemOfRow(int row) const
{
    return row >= 0 && std::size_t(row) < m_rowItems.size() ? m_rowItems[std::size_t(row)] : -1;
}

// A linear search; an index not in the map, or a negative one, gives -1.
int TMasterDataListDlg::RowOfItem(int index) const
{
    const auto found = std::find(m_rowItems.begin(), m_rowItems.end(), index);
    return found == m_rowItems.end() || index < 0 ? -1 : int(found - m_rowItems.begin());
}

// NoUpdate moves the current row without changing the selection.
void TMasterDataListDlg::setCurrentRow(int row)
{
    List->setCurrentRow(row, QItemSelectionModel::NoUpdate);
}

// The item under the current row is noted before the rebuild because sorting can move it. Sorted:
// item 5 at row 2 may come back at row 0, and setCurrentRow(RowOfItem(5)) follows it; an item gone
// past the count gives no current row. Unsorted: the row number is kept if still valid, else row
// 0, so with current row 3 and 3 items left it becomes 0.
void TMasterDataListDlg::Refresh()
{
    const int currentRow = CurrentRow();
    const int currentItem = ItemOfRow(currentRow);
    const int count = ItemCount();
    m_rowItems.resize(std::size_t(count));
    for (int index = 0; index < count; ++index)
        m_rowItems[std::size_t(index)] = index;
    if (m_sortedByName)
        SortByName(m_rowItems, [this](int index) { return ItemName(index); });
    List->clear();
    for (const int index : m_rowItems)
        List->addItem(ItemName(index));
    if (m_sortedByName)
        setCurrentRow(currentItem < count ? RowOfItem(currentItem) : -1);
    else if (count > 0)
        setCurrentRow(currentRow >= 0 && currentRow < count ? currentRow : 0);
    UpdateActions();
}

void TMasterDataListDlg::UpdateActions()
{
    // Outside edit mode the buttons are hidden, so their states are not kept.
    if (!m_editMode)
        return;
    const int rows = List->count();
    const std::size_t selected = SelectedRows().size();
    const int current = CurrentRow();
    // Adding stops at 63 rows. With 5 rows, Up is enabled for current rows 1 to 4 and Down for 0
    // to 3.
    SBAdd->setEnabled(rows < MaxRowsToAdd);
    SBDelete->setEnabled(selected >= 1);
    SBEdit->setEnabled(selected == 1);
    SBDuplicate->setEnabled(selected == 1);
    SBClear->setEnabled(rows > 0);
    SBUp->setEnabled(current > 0 && current < rows);
    SBDown->setEnabled(current >= 0 && current < rows - 1);
}

void TMasterDataListDlg::Add()
{
    // The same limit as the button, for calls from the Insert key.
    if (List->count() >= MaxRowsToAdd)
        return;
    // A negative index means nothing was added, so nothing is marked as changed.
    const int index = AddItem();
    if (index < 0)
        return;
    m_modified = true;
    Refresh();
    // The new item is made current by its index, wherever sorting has put its row.
    setCurrentRow(RowOfItem(index));
    UpdateActions();
}

void TMasterDataListDlg::Edit()
{
    const int index = ItemOfRow(CurrentRow());
    // A false result from EditItem leaves the list and m_modified as they were.
    if (index < 0 || !EditItem(index))
        return;
    m_modified = true;
    Refresh();
}

void TMasterDataListDlg::Duplicate()
{
    const int index = ItemOfRow(CurrentRow());
    // Refused when the subclass says no item can be added.
    if (index < 0 || !CanAddItem())
        return;
    const int copy = DuplicateItem(index);
    if (copy < 0)
        return;
    m_modified = true;
    Refresh();
    // Sorted rows show the copy wherever its name puts it.
    if (m_sortedByName) {
        setCurrentRow(RowOfItem(copy));
        UpdateActions();
    }
}

void TMasterDataListDlg::Delete()
{
    // The items are taken first and deleted from the last position, so each
    // position still names the item that was selected.
    std::vector<int> items;
    for (const int row : SelectedRows())
        items.push_back(ItemOfRow(row));
    if (items.empty())
        return;
    // A single item is deleted without a question; two or more must be confirmed first.
    if (items.size() >= 2 && PromptService().Ask(m_texts.DeleteSelectedQuestion) != TModalResult::mrYes)
        return;
    m_modified = true;
    // Descending order deletes the highest index first, so the lower indexes still in the list
    // keep naming their items.
    std::sort(items.begin(), items.end(), std::greater<>());
    for (const int index : items)
        DeleteItem(index);
    Refresh();
}

void TMasterDataListDlg::MoveUp()
{
    const int current = CurrentRow();
    // Nothing moves when the current row is the first or there is none.
    if (!m_movable || current <= 0)
        return;
    m_modified = true;
    // Ascending order moves a selected block up as a whole: rows 2 and 3 go to 1 and then 2. A
    // selected row 0 stays where it is.
    for (const int row : SelectedRows()) {
        if (row >= 1)
            MoveItem(row, row - 1);
    }
    Refresh();
}

void TMasterDataListDlg::MoveDown()
{
    const int current = CurrentRow();
    if (!m_movable || current < 0)
        return;
    m_modified = true;
    const std::vector<int> rows = SelectedRows();
    // Reverse order moves the lowest selected row first, so rows 1 and 2 of 5 go 2 to 3, then 1 to
    // 2; the last row stays.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (*row < List->count() - 1)
            MoveItem(*row, *row + 1);
    }
    Refresh();
}

void TMasterDataListDlg::Clear()
{
    // Every clear is confirmed, even of a single item.
    if (PromptService().Ask(m_texts.DeleteAllQuestion) != TModalResult::mrYes)
        return;
    m_modified = true;
    ClearItems();
    Refresh();
}

void TMasterDataListDlg::TakeOver()
{
    QString fileName;
    bool overwrite = false;
    {
        // The box lives only in this block, so it is closed and destroyed before the load starts;
        // its file and option are copied out first.
        TImportDlg box(m_importKind, this);
        if (ExecInCommand(box) != QDialog::Accepted)
            return;
        fileName = box.FileName();
        overwrite = box.Overwrite();
    }
    TFileResult result = TFileResult::ReadError;
    bool outOfMemory = false;
    int count = 0;
    {
        // The busy cursor covers only reading and merging and is restored before any message
        // appears.
        TBusyCursor busy;
        result = LoadTakeOver(fileName, outOfMemory);
        if (result == TFileResult::Success)
            count = MergeTakeOver(overwrite);
    }
    if (result == TFileResult::Success) {
        Refresh();
        // Once a take-over has added or overwritten something, later empty ones do not clear the
        // flag that done reads.
        m_takenOver = m_takenOver || count > 0;
        // A count of 3 shows "3" joined to the Added text, or to the overwritten text when
        // overwriting was chosen; a count of 0 shows the NoneTakenOver text alone.
        PromptService().ShowInformation(count == 0 ? m_texts.NoneTakenOver
                                                   : QString::number(count)
                                                         + (overwrite ? m_texts.AddedOrOverwritten : m_texts.Added));
    } else {
        PromptService().ShowError(ReadStoppedText(ReadErrorText(fileName), outOfMemory));
    }
    // Runs after failures as well as after successes.
    UpdateMainModifiedState();
}

// The flags are reset on each showing, so done judges only what happened while the dialog was last
// shown.
void TMasterDataListDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    if (!m_editMode)
        HelpButton()->hide();
    BtnClose->setVisible(m_editMode);
    BtnOK->setVisible(!m_editMode);
    BtnCancel->setVisible(!m_editMode);
    BtnOK->setDefault(!m_editMode);
    for (QToolButton *button : {SBAdd, SBDelete, SBEdit, SBDuplicate, SBImport, SBClear})
        button->setVisible(m_editMode);
    SBUp->setVisible(m_editMode && m_movable);
    SBDown->setVisible(m_editMode && m_movable);
    if (m_editMode)
        setWindowTitle(m_texts.EditCaption);
    m_modified = false;
    m_takenOver = false;
    ModeShown(m_editMode);
    UpdateActions();
}

void TMasterDataListDlg::keyPressEvent(QKeyEvent *event)
{
    // Help belongs to edit mode only.
    if (event->key() == Qt::Key_F1 && !m_editMode)
        return;
    TDialogFrame::keyPressEvent(event);
}

bool TMasterDataListDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the list in edit mode are handled here; all else goes to the base
    // filter.
    if (watched == List && event->type() == QEvent::KeyPress && m_editMode) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool alt = key->modifiers().testFlag(Qt::AltModifier);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && alt) {
            if (SBEdit->isEnabled())
                Edit();
            // Each handled key is consumed even when its command is disabled, so the list never
            // gets it.
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            if (SBDelete->isEnabled())
                Delete();
            return true;
        }
        if (key->key() == Qt::Key_Insert) {
            if (SBAdd->isEnabled())
                Add();
            return true;
        }
    }
    return TDialogFrame::eventFilter(watched, event);
}

// In edit mode the result depends on whether anything changed, not on the button: Close still
// returns Accepted after an edit or take-over, and CommitModified records the change. Outside edit
// mode the given result is kept.
void TMasterDataListDlg::done(int result)
{
    if (m_editMode) {
        // A take-over that added or overwrote items changed the file as any edit does.
        const bool changed = m_modified || m_takenOver;
        if (changed)
            CommitModified();
        result = changed ? QDialog::Accepted : QDialog::Rejected;
    }
    TDialogFrame::done(result);
}
