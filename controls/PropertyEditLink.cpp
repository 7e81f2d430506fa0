/*
 * Edits the cells of a node tree view in place, choosing each cell's editor from the edit kind in
 * its node data. createEditor builds a number field, a list, a rating or difficulty picture list,
 * a line or a memo. setEditorData fills the editor once and then watches it for typing, and
 * setModelData reads it back through editorResult into the node data. While an editor is open, the
 * view's focus policy is NoFocus and a viewport filter swallows clicks in the edited row.
 * eventFilter turns Return, Escape, Tab and arrow keys into ending the edit or moving to another
 * cell, and free functions let windows and actions end open edits before a command runs.
 */
#include "PropertyEditLink.h"

#include "EnhancedEdit.h"
#include "OwnerDrawComboBox.h"
#include "PlainTextBox.h"
#include "RefusalNotice.h"
#include "TypedTextLimit.h"

#include "model/PickListSource.h"

#include "util/ListEntryPainting.h"
#include "util/NameOrder.h"
#include "util/NodeData.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

namespace {

constexpr int FoodNameFieldCode = 51;
// Set on an editor once setEditorData has filled it; later refills see it and leave the editor
// alone.
const char *const FilledProperty = "cellEditorFilled";
// Marks an action that does not end open cell edits; EndsCellEdits reads it.
const char *const KeepsCellEditProperty = "keepsCellEdit";

// Entry 0 is the word "Keine", any other the rating or difficulty bar of its number.
void paintPictureEntry(QPainter &painter, const QRect &rect, int entry, bool difficulty, bool selected,
                       const QPalette &palette)
{
    painter.fillRect(rect, selected ? palette.highlight() : palette.base());
    painter.setPen(selected ? palette.highlightedText().color() : palette.text().color());
    // An entry of -1, the closed field with no current entry, also shows the word.
    if (entry <= 0) {
        painter.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QStringLiteral("Keine"));
    } else if (difficulty) {
        DrawSkill(painter, rect, entry, 0);
    } else {
        DrawRating(painter, rect, entry, 0);
    }
}

// The drop-down of ratings or difficulties, each entry drawn as its bar.
class PictureComboBox : public TOwnerDrawComboBox {
public:
    PictureComboBox(bool difficulty, QWidget *parent)
        : TOwnerDrawComboBox(parent)
    {
        SetDrawItem([this, difficulty](QPainter &painter, const QRect &rect, int index, TOwnerDrawState state) {
            paintPictureEntry(painter, rect, index, difficulty, state.testFlag(TOwnerDrawStateFlag::odSelected),
                              palette());
        });
        // Entries run 0 to 3 for a difficulty and 0 to 9 for a rating. Each entry's index is its
        // number, which setEditorData and editorResult rely on.
        for (int entry = 0; entry <= (difficulty ? 3 : 9); ++entry)
            addItem(QString::number(entry));
    }
};

QLineEdit *lineEditOf(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line;
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        return combo->lineEdit();
    return nullptr;
}

bool plain(Qt::KeyboardModifiers modifiers)
{
    // Keypad keys still count as plain, so the keypad arrows act like the others.
    return (modifiers & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}

TPropertyEditLink::TPropertyEditLink(QAbstractItemView *view, const TPickListSource *source)
    : TCompactRowDelegate(view)
    , m_view(view)
    , m_viewport(view->viewport())
    , m_source(source)
{
    // Lets eventFilter swallow mouse presses on the edited row before the view handles them.
    m_viewport->installEventFilter(this);
    // Connected before the view's own handler, so that the view, taking the
    // focus back from a closed editor, can take it.
    connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget *editor) {
        // Only the current editor restores the policy, so a stale editor closing late does not
        // undo a newer edit's NoFocus.
        if (editor && editor == m_editor.data())
            m_view->setFocusPolicy(m_viewFocusPolicy);
    });
}

// Pick lists

TNameList TPropertyEditLink::sortedUnits() const
{
    // Without a source the unit list is empty, and the pick list holds only the no-unit entry.
    TNameList units = m_source ? m_source->UnitNames() : TNameList{};
    SortByName(units, [](const TNameEntry &entry) { return entry.Name; });
    return units;
}

QStringList TPropertyEditLink::PickList(int fieldCode) const
{
    QStringList entries;
    if (fieldCode == UnitFieldCode) {
        // The no-unit entry always comes first, followed by the unit names in name order.
        entries.append(NoUnitEntry);
        for (const TNameEntry &unit : sortedUnits())
            entries.append(unit.Name);
    } else if (fieldCode >= 0 && m_source) {
        // The food-name field always takes its values from foods, while other fields follow
        // m_valuesFromFoods. A negative field code or a missing source gives an empty list.
        entries = m_source->DistinctValues(fieldCode, m_valuesFromFoods || fieldCode == FoodNameFieldCode);
        SortNames(entries);
    }
    return entries;
}

void TPropertyEditLink::fillPickList(QWidget *editor, int fieldCode) const
{
    // createEditor passes only the combo it has just built.
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (fieldCode != UnitFieldCode) {
        combo->addItems(PickList(fieldCode));
        return;
    }
    // The unit entries keep their position in the unit list, so the full name
    // is stored whichever name is shown.
    combo->addItem(NoUnitEntry, -1);
    for (const TNameEntry &unit : sortedUnits())
        combo->addItem(unit.Name, unit.Index);
}

int TPropertyEditLink::textWidth(const QModelIndex &cell) const
{
    // A per-cell width function, when set, takes the place of the node data's common width.
    return m_textWidths ? m_textWidths(cell) : TNodeData::TextWidth;
}

// Editing

QWidget *TPropertyEditLink::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &index) const
{
    const TNodeData *data = NodeDataOf(index);
    // Cells without node data or outside the known columns get no editor, so the view does not
    // edit them.
    if (!data || index.column() < 0 || index.column() >= TNodeData::ColumnCount)
        return nullptr;
    const auto column = std::size_t(index.column());
    QWidget *editor = nullptr;
    switch (TCellEditKind(data->EditKinds[column])) {
    case TCellEditKind::Number:
    case TCellEditKind::Time:
    case TCellEditKind::Duration: {
        auto *edit = new TEnhancedEdit(parent);
        edit->SetDigits(0);
        const auto kind = TCellEditKind(data->EditKinds[column]);
        edit->SetInputFormat(kind == TCellEditKind::Number ? TInputFormat::ifNumber
                             : kind == TCellEditKind::Time ? TInputFormat::ifTime
                                                           : TInputFormat::ifDuration);
        // A range registered for the column bounds the number field; other columns take the
        // field's own range.
        if (const auto range = m_columnRanges.constFind(index.column()); range != m_columnRanges.cend())
            edit->SetRange(*range);
        editor = edit;
        break;
    }
    case TCellEditKind::EditableList:
    case TCellEditKind::FixedList: {
        auto *combo = new QComboBox(parent);
        combo->setEditable(TCellEditKind(data->EditKinds[column]) == TCellEditKind::EditableList);
        // NoInsert keeps typed text out of the pick list; the typed text is read from the edit
        // field instead.
        combo->setInsertPolicy(QComboBox::NoInsert);
        if (combo->isEditable())
            LimitTypedText(*combo->lineEdit(), textWidth(index));
        fillPickList(combo, data->FieldCodes[column]);
        editor = combo;
        break;
    }
    case TCellEditKind::Rating:
    case TCellEditKind::Difficulty:
        editor = new PictureComboBox(TCellEditKind(data->EditKinds[column]) == TCellEditKind::Difficulty, parent);
        break;
    case TCellEditKind::Text: {
        auto *line = new QLineEdit(parent);
        LimitTypedText(*line, textWidth(index));
        editor = line;
        break;
    }
    case TCellEditKind::Memo: {
        auto *memo = new TPlainTextBox(parent);
        memo->SetMaxLength(textWidth(index));
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves the focus rather than typing a tab character.
        memo->setTabChangesFocus(true);
        editor = memo;
        break;
    }
    default:
        return nullptr;
    }
    editor->setObjectName(QStringLiteral("cellEditor"));
    // The open editor and its index are shared with eventFilter, EndOpenEdit and the move helpers,
    // which act on this one edit.
    m_editIndex = index;
    // A click into the edited row must not take the focus from the editor,
    // which would end the edit before the click can be refused.
    if (m_view->focusPolicy() != Qt::NoFocus) {
        m_viewFocusPolicy = m_view->focusPolicy();
        m_view->setFocusPolicy(Qt::NoFocus);
    }
    m_editor = editor;
    QWidget *view = m_view;
    // Restores the view's focus policy when the editor is deleted, unless a newer editor has taken
    // its place. The view is the connection's context, so the connection ends with it.
    QObject::connect(editor, &QObject::destroyed, view, [this, view, editor] {
        if (m_editor.isNull() || m_editor.data() == editor)
            view->setFocusPolicy(m_viewFocusPolicy);
    });
    return editor;
}

void TPropertyEditLink::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // The view fills its open editors again on every change of their rows (a
    // row measured anew, a value computed): what the user typed stays.
    if (editor->property(FilledProperty).toBool())
        return;
    const TNodeData *data = NodeDataOf(index);
    if (!data)
        return;
    editor->setProperty(FilledProperty, true);
    const auto column = std::size_t(index.column());
    const QString text = data->Texts[column];
    if (auto *picture = dynamic_cast<PictureComboBox *>(editor)) {
        // The picture list shows the value's integer part, clamped to -1 through count - 1. For
        // example, a rating of 4,7 selects entry 4, a value of 12 selects entry 9, and a negative
        // value selects none.
        picture->setCurrentIndex(std::clamp(int(std::trunc(data->Values[column])), -1, picture->count() - 1));
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
            combo->lineEdit()->selectAll();
        } else if (data->FieldCodes[column] == UnitFieldCode) {
            // The unit is looked up by its text and selected through the unit index stored as item
            // data. An unknown text selects no entry.
            const int unit = m_source ? m_source->IndexOfUnit(text) : -1;
            combo->setCurrentIndex(unit >= 0 ? combo->findData(unit) : -1);
        } else {
            // A fixed list matches the text exactly and case-sensitively; no match leaves no entry
            // selected.
            combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        }
    } else if (auto *number = qobject_cast<TEnhancedEdit *>(editor)) {
        number->ShowValue(data->Values[column], text);
        number->selectAll();
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setText(text);
        line->selectAll();
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
        memo->setPlainText(text);
        memo->selectAll();
    }
    watchTyping(editor, index);
}

TPropertyEditLink::Result TPropertyEditLink::editorResult(QWidget *editor, int fieldCode) const
{
    Result result;
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // A picture list is also a QComboBox. It is kept out of the unit branch and falls to the
        // index branch below, where its index is its number.
        const bool picture = dynamic_cast<PictureComboBox *>(editor) != nullptr;
        if (fieldCode == UnitFieldCode && !picture) {
            // A typed text that names no entry stays as typed.
            const int entry = combo->isEditable()
                                  ? combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive)
                                  : combo->currentIndex();
            // Entry 0, the no-unit entry, leaves the text empty. A later entry stores the unit's
            // name from the source, or the shown text when the source gives none.
            if (entry < 0)
                result.Text = combo->isEditable() ? combo->currentText() : QString();
            else if (entry > 0) {
                const int unit = combo->itemData(entry).toInt();
                const QString name = m_source ? m_source->UnitName(unit) : QString();
                result.Text = name.isEmpty() ? combo->itemText(entry) : name;
            }
        } else if (combo->isEditable()) {
            // An editable list keeps the typed text and no number.
            result.Text = combo->currentText();
        } else if (combo->currentIndex() >= 0) {
            result.Text = combo->currentText();
            // A fixed list records its index as the number, which for a picture list is the rating
            // or difficulty.
            result.Number = combo->currentIndex();
        }
    } else if (auto *number = qobject_cast<TEnhancedEdit *>(editor)) {
        result.Text = number->text();
        result.Number = number->Value();
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        result.Text = line->text();
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
        result.Text = memo->toPlainText();
    }
    return result;
}

void TPropertyEditLink::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    TNodeData *data = NodeDataOf(index);
    if (!data)
        return;
    const auto column = std::size_t(index.column());
    Result result = editorResult(editor, data->FieldCodes[column]);
    if (auto *typed = qobject_cast<TEnhancedEdit *>(editor)) {
        // A value the field refuses writes nothing back, and OnEdited is not sent.
        if (!typed->CheckTypedValue())
            return;
        // A number confirmed as its cell showed it keeps the value behind the
        // text: "1,3" shown for 1,25 stays 1,25.
        if (result.Text == data->Texts[column])
            result.Number = data->Values[column];
        // A changed time or duration shows what it stores once left: "90" is
        // "90:00"; a number keeps the text typed.
        else if (typed->InputFormat() == TInputFormat::ifTime || typed->InputFormat() == TInputFormat::ifDuration)
            result.Text = typed->TextWhenLeft();
    }
    bool changed = false;
    if (result.Text != data->Texts[column]) {
        data->Texts[column] = result.Text;
        changed = true;
    }
    if (result.Number != data->Values[column]) {
        data->Values[column] = result.Number;
        changed = true;
    }
    if (changed) {
        // Any change to text or value sets Tag to 1, and a node tree model is told which index
        // changed.
        data->Tag = 1;
        if (auto *tree = qobject_cast<TNodeTreeModel *>(model))
            tree->NodeChanged(index);
    }
    // Sent after every write-back, changed or not. The const_cast is needed because setModelData
    // is const.
    Q_EMIT const_cast<TPropertyEditLink *>(this)->OnEdited(index);
}

void TPropertyEditLink::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                             const QModelIndex &) const
{
    QRect place = option.rect;
    // A list box is as wide as its entries, so a narrow column cuts none of them.
    if (const auto *combo = qobject_cast<const QComboBox *>(editor))
        place.setWidth(std::max(place.width(), combo->sizeHint().width()));
    editor->setGeometry(place);
}

// Keys

bool TPropertyEditLink::leavesCell(QWidget *editor, int key, Qt::KeyboardModifiers modifiers) const
{
    const bool left = key == Qt::Key_Left;
    if (QLineEdit *line = lineEditOf(editor)) {
        if (line->hasSelectedText())
            return false;
        // A line edit leaves only from its edge: Left at position 0 or Right at the end of the
        // text, never while text is selected. For example, Right in "abc" with the cursor at 3
        // moves to the next column.
        return left ? line->cursorPosition() == 0 : line->cursorPosition() == line->text().size();
    }
    if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
        const QTextCursor cursor = memo->textCursor();
        if (cursor.hasSelection())
            return false;
        return left ? cursor.atStart() : cursor.atEnd();
    }
    // Other editors, such as a fixed or picture list, leave on any arrow without modifiers.
    return plain(modifiers);
}

bool TPropertyEditLink::passesRowKey(QWidget *editor, int key, Qt::KeyboardModifiers modifiers) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        return plain(modifiers) && !combo->view()->isVisible();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
        QTextCursor probe = memo->textCursor();
        // The probe is a copy, so the memo's own cursor stays put. The key passes on only when the
        // cursor cannot move that way, as on the first line for Up.
        return !probe.movePosition(key == Qt::Key_Up ? QTextCursor::Up : QTextCursor::Down);
    }
    return true;
}

bool TPropertyEditLink::refusesTyped(QWidget *editor)
{
    auto *typed = qobject_cast<TEnhancedEdit *>(editor);
    // Only a number field can refuse; every other editor lets the edit end.
    return typed && !typed->CheckTypedValue();
}

void TPropertyEditLink::endEdit(QWidget *editor)
{
    // A command the written-back edit sets off does not end it a second time.
    const QScopedValueRollback ending(m_ending, true);
    // The commit comes before the close, so setModelData reads the editor before the view discards
    // it.
    Q_EMIT commitData(editor);
    Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool TPropertyEditLink::EndOpenEdit()
{
    // An editor the view already closed waits for its deletion; it has nothing more to write.
    if (m_ending || !m_editor || !m_editIndex.isValid() || m_view->indexWidget(m_editIndex) != m_editor)
        return true;
    // A refused number keeps its cell open for mending, told as a key leaving it tells it.
    if (refusesTyped(m_editor))
        return false;
    endEdit(m_editor);
    return true;
}

bool EndOpenCellEdit(QAbstractItemView &view)
{
    // A view whose delegate is not a TCellEditDoor has no edit to end and counts as ended.
    auto *cells = dynamic_cast<TCellEditDoor *>(view.itemDelegate());
    return !cells || cells->EndOpenEdit();
}

bool EndOpenCellEdits(QWidget &window)
{
    bool taken = true;
    // The lists of the window's own (it may be one), not those of the windows it opened.
    QList<QAbstractItemView *> views = window.findChildren<QAbstractItemView *>();
    if (auto *list = qobject_cast<QAbstractItemView *>(&window))
        views.prepend(list);
    // Every view is tried even after one refuses, so each open edit gets its chance to end.
    for (QAbstractItemView *view : std::as_const(views))
        if (view->window() == &window && !EndOpenCellEdit(*view))
            taken = false;
    // Its number fields as its OK checks them; a box that follows its number
    // as it is typed takes a slip back. A hidden window has nothing typed.
    if (taken && window.isVisible() && !TypedValuesInRange(window))
        taken = false;
    // A slip among them, or one found as a field was left, is told before the command goes on.
    if (TellWaitingRefusal())
        taken = false;
    return taken;
}

TCellTypingOffer::TCellTypingOffer(QObject *parent, std::function<bool()> modified,
                                   std::function<void(bool)> setModified)
    : QObject(parent)
    , m_modified(std::move(modified))
    , m_setModified(std::move(setModified))
{
}

void TCellTypingOffer::Watch(TPropertyEditLink &cells)
{
    connect(&cells, &TPropertyEditLink::OnTyped, this, [this] {
        // The modified flag is set once per edit and only when it was clear, so closing can take
        // back exactly what typing set.
        if (m_offered || m_modified())
            return;
        m_offered = true;
        m_setModified(true);
    });
    // After the edit was written back, which calls Changed when it changed the row.
    connect(&cells, &QAbstractItemDelegate::closeEditor, this, [this] {
        if (!m_offered)
            return;
        // Only an offer this watcher made is taken back; a flag that was already set before the
        // typing stays.
        m_offered = false;
        m_setModified(false);
    });
}

void KeepCellEditOpenFor(QAction &action)
{
    action.setProperty(KeepsCellEditProperty, true);
}

void LeaveCellEditsToTheClose(QAction &action)
{
    action.setProperty(KeepsCellEditProperty, true);
}

bool EndsCellEdits(const QAction &action)
{
    // An action ends open cell edits unless it was marked.
    return !action.property(KeepsCellEditProperty).toBool();
}

void TPropertyEditLink::watchTyping(QWidget *editor, const QModelIndex &index) const
{
    const QPersistentModelIndex cell(index);
    auto *self = const_cast<TPropertyEditLink *>(this);
    // The persistent index becomes invalid when its row is removed, and then nothing is sent.
    const auto typed = [self, cell] {
        if (cell.isValid())
            Q_EMIT self->OnTyped(cell);
    };
    // Connected once the editor shows the cell's value, so only the user's changes count.
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        if (combo->isEditable())
            connect(combo, &QComboBox::editTextChanged, self, typed);
        else
            connect(combo, &QComboBox::currentIndexChanged, self, typed);
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        // textEdited fires for the user's edits only, not for setText.
        connect(line, &QLineEdit::textEdited, self, typed);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
        connect(memo, &QPlainTextEdit::textChanged, self, typed);
    }
}

void TPropertyEditLink::moveToColumn(QWidget *editor, int step)
{
    if (refusesTyped(editor))
        return;
    // Taken as a persistent index before endEdit, so a row removed by the write-back makes it
    // invalid and the move stops.
    const QPersistentModelIndex index = m_editIndex;
    endEdit(editor);
    if (!index.isValid())
        return;
    const int column = index.column() + step;
    // A move past the first or last column only ends the edit.
    if (column < 0 || column >= index.model()->columnCount(index.parent()))
        return;
    const QModelIndex next = index.sibling(index.row(), column);
    m_view->setCurrentIndex(next);
    // The next cell becomes current either way, but opens an editor only when it is editable.
    if (next.flags().testFlag(Qt::ItemIsEditable))
        m_view->edit(next);
}

void TPropertyEditLink::moveToRow(QWidget *editor, int key)
{
    if (refusesTyped(editor))
        return;
    endEdit(editor);
    // The arrow is replayed to the view as a plain key press, so the view moves its current row as
    // it would without an editor.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view, &press);
}

bool TPropertyEditLink::eventFilter(QObject *object, QEvent *event)
{
    if (object == m_viewport) {
        const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        if (press && m_editor && m_editIndex.isValid()) {
            const QModelIndex hit = m_view->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            // A press or double click anywhere in the edited row is swallowed, so the view neither
            // moves the current cell nor closes the editor; clicks in other rows pass.
            return hit.isValid() && hit.row() == m_editIndex.row() && hit.parent() == m_editIndex.parent();
        }
        return false;
    }
    auto *editor = qobject_cast<QWidget *>(object);
    if (FocusLossKeepsCellOpen(editor, *event))
        return false;
    // A slip keeps its cell open wherever the focus went (a button, a field):
    // the view would write it back refused and close the cell on its old value.
    if (FocusLeavesWithinWindow(*event) && refusesTyped(editor))
        return false;
    // Non-key events and events for non-widgets go to the base filter, which commits and closes
    // the editor when it loses the focus.
    if (!editor || event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    const int key = keyEvent->key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!refusesTyped(editor))
            endEdit(editor);
        // Return is consumed even when the number is refused, so the view never sees it and the
        // cell stays open.
        return true;
    case Qt::Key_Escape:
        // Escape closes without committing, so the node data keeps its old values.
        Q_EMIT closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        return true;
    case Qt::Key_Tab:
        // Tab and Backtab always end the edit; at a row's first or last column they move nowhere.
        moveToColumn(editor, 1);
        return true;
    case Qt::Key_Backtab:
        moveToColumn(editor, -1);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (leavesCell(editor, key, keyEvent->modifiers())) {
            moveToColumn(editor, key == Qt::Key_Left ? -1 : 1);
            return true;
        }
        // An arrow that does not leave the cell returns false, so it moves the cursor inside the
        // editor.
        return false;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (passesRowKey(editor, key, keyEvent->modifiers())) {
            moveToRow(editor, key);
            return true;
        }
        return false;
    default:
        return QStyledItemDelegate::eventFilter(object, event);
    }
}
