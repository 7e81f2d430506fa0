#pragma once

#include "CellEditDoor.h"
#include "CompactRowDelegate.h"
#include "NumberRange.h"

#include "model/DataList.h"

#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>

#include <functional>
#include <utility>

class QAbstractItemView;
class QAction;
class TPickListSource;

// The editor kinds a row record names per column.
enum class TCellEditKind : int {
    None = 0,
    Number = 1,
    EditableList = 2,
    FixedList = 3,
    Rating = 4,
    Difficulty = 5,
    Text = 6,
    Memo = 7,
    Time = 8,
    Duration = 9,
};

// The field code of the scale units' pick list.
inline constexpr int UnitFieldCode = 45;
// The first entry of the unit pick list, which stands for "no unit".
inline const QString NoUnitEntry = QStringLiteral(" [keine]");

// The in-place cell editor of the tree lists over TNodeTreeModel: each cell
// gets the editor its record's EditKinds names, with the pick list its
// FieldCodes name. Ending the edit writes the text and number back into the
// record and sets its change mark when either differs; a number the cell
// refuses keeps it open with its text, after the form's message, when a key,
// a command or the focus leaving it would end it. Left and Right leave
// a text at its ends for the neighbour cell (Tab and Shift+Tab always), Up and
// Down move to the neighbour row. A click into the edited row keeps the edit.
class TPropertyEditLink : public TCompactRowDelegate, public TCellEditDoor {
    Q_OBJECT
public:
    // The view is the one the delegate edits in; the source may be none.
    TPropertyEditLink(QAbstractItemView *view, const TPickListSource *source);

    // Field pick lists come from the foods instead of the recipes.
    [[nodiscard]] bool ValuesFromFoods() const { return m_valuesFromFoods; }
    void SetValuesFromFoods(bool value) { m_valuesFromFoods = value; }

    // The range a number typed into the column's cells may take; any amount without.
    void SetColumnRange(int column, TNumberRange range) { m_columnRanges.insert(column, range); }
    // How many characters the record behind a text cell holds, which the cell
    // takes at most; a row's text holds its full width unless set.
    void SetTextWidths(std::function<int(const QModelIndex &cell)> widths) { m_textWidths = std::move(widths); }

    // The entries a pick-list cell offers, as shown.
    [[nodiscard]] QStringList PickList(int fieldCode) const;

    // Ends an open edit as Enter does, writing back what was typed; nothing without
    // one, nor while the edit is ending already. False for a refused number,
    // whose cell stays open for mending once the user was told.
    bool EndOpenEdit() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

Q_SIGNALS:
    // An edit ended and was written back; the record's change mark tells
    // whether anything changed.
    void OnEdited(const QModelIndex &index);
    // The user changed the open editor's text or choice; nothing is written back yet.
    void OnTyped(const QModelIndex &index);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    struct Result {
        QString Text;
        double Number = 0.0;
    };
    [[nodiscard]] Result editorResult(QWidget *editor, int fieldCode) const;
    [[nodiscard]] int textWidth(const QModelIndex &cell) const;
    [[nodiscard]] TNameList sortedUnits() const;
    void fillPickList(QWidget *editor, int fieldCode) const;
    [[nodiscard]] bool leavesCell(QWidget *editor, int key, Qt::KeyboardModifiers modifiers) const;
    [[nodiscard]] bool passesRowKey(QWidget *editor, int key, Qt::KeyboardModifiers modifiers) const;
    // Whether the editor holds a number the cell refuses, told with the form's message.
    [[nodiscard]] static bool refusesTyped(QWidget *editor);
    void endEdit(QWidget *editor);
    void watchTyping(QWidget *editor, const QModelIndex &index) const;
    void moveToColumn(QWidget *editor, int step);
    void moveToRow(QWidget *editor, int key);

    QAbstractItemView *m_view;
    QWidget *m_viewport;
    const TPickListSource *m_source;
    bool m_valuesFromFoods = false;
    QHash<int, TNumberRange> m_columnRanges;
    std::function<int(const QModelIndex &)> m_textWidths;
    mutable QPersistentModelIndex m_editIndex;
    mutable QPointer<QWidget> m_editor;
    mutable Qt::FocusPolicy m_viewFocusPolicy = Qt::StrongFocus;
    bool m_ending = false;
};

// Ends the open cell edit of the view, whatever its delegate, as Enter does;
// nothing without one. False for a refused number, whose cell stays open.
bool EndOpenCellEdit(QAbstractItemView &view);

// The door every command of the window passes before it decides anything
// (whether to ask, what to save or change), and so does every close: it ends
// the open cell edits of every list of the window, keeping what was typed, and
// checks the window's number fields as its OK does, so a command works on the
// rows and fields as the user left them. False when a slip was found there or
// left a field before: the user was told, and the cell or field holds it for
// mending. A command that saves, prints, exports, asks or opens a file dialog
// stops then; only a discard goes on.
[[nodiscard]] bool EndOpenCellEdits(QWidget &window);

// What is typed into an open cell is saved with the window, as every command
// and close ends the edit first: the window's save is offered as soon as a
// watched cell is typed into, and taken back when the edit ends having changed
// nothing (Escape, a refused value). A change of the window's own keeps it.
class TCellTypingOffer : public QObject {
public:
    TCellTypingOffer(QObject *parent, std::function<bool()> modified, std::function<void(bool)> setModified);
    void Watch(TPropertyEditLink &cells);
    // The window changed: the save is offered for that.
    void Changed() { m_offered = false; }

private:
    std::function<bool()> m_modified;
    std::function<void(bool)> m_setModified;
    bool m_offered = false;
};

// The action's command works on the focused text field, which may be an open
// cell's own editor (copy or cut its marked text): the edit stays open for it.
void KeepCellEditOpenFor(QAction &action);
// The action closes its window (or discards), whose close ends the open edits
// itself and asks what becomes of the changes: the door leaves them to it, so
// a slip is told once, by the close, and a discard goes on after it.
void LeaveCellEditsToTheClose(QAction &action);
// Whether a command ends the open cell edits of its window before it runs.
[[nodiscard]] bool EndsCellEdits(const QAction &action);
