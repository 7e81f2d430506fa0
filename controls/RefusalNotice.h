#pragma once

#include <QString>

class QEvent;
class QObject;
class QWidget;

// The one way a field or cell tells that the text typed into it was refused.
//
// A refusal is found inside a key, focus or commit event, where a message box
// must not run: the box takes the activation, the view commits and frees the
// cell editor while the box's loop runs, and the handler then returns to an
// editor that is gone. So the message is told after that event has returned,
// once: while it waits or shows, further refusals (the same text committed
// again as the box takes the focus) stay silent. Afterwards the field, if it
// still exists and shows, takes the focus with its text selected for mending.
// Out of memory the refusal is not noted; the field keeps its slip for its
// next check, and nothing waits that would silence later refusals.
void TellRefusal(QWidget &field, const QString &message);

// Tells a refusal still waiting now, for a command that ended the open edits
// and is about to decide or ask something: the refusal comes first. True when
// one was told (or is being told): the command stops there. A message that
// runs out of memory ends with the memory message, and the field takes the
// keyboard back all the same.
bool TellWaitingRefusal();

// Whether a refusal waits to be told or is being told.
[[nodiscard]] bool RefusalBeingTold();

// Whether the event is a cell editor losing the focus where it stays open and
// is neither written back nor refused: to a modal box opened while it is open
// (a refusal, a question asked as the edit is written back), as the user has
// not left it; one holding a refused text whose window another window
// activated; and one left for a button that closes its dialog without OK
// (Abbruch, Schließen), whose click decides: a discard drops what was typed
// without a word, a close that takes the values passes its window's door.
[[nodiscard]] bool FocusLossKeepsCellOpen(const QObject *editor, const QEvent &event);

// Whether the event is a cell editor losing the focus to another widget of its
// window (a button, a field, its list): a refused text keeps the cell open.
[[nodiscard]] bool FocusLeavesWithinWindow(const QEvent &event);
