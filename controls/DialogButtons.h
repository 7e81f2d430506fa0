#pragma once

#include <functional>

class QAbstractButton;
class QPushButton;
class QWidget;
class TDialogFrame;

// The buttons the dialogs share, with their usual texts, names and hints:
// "&OK" accepts, "&Abbruch" rejects, "S&chließen" closes with the result given;
// OK and Schließen first refuse a typed number beyond its range (TypedValuesInRange).
QPushButton *AddOkButton(TDialogFrame &dialog);
QPushButton *AddCancelButton(TDialogFrame &dialog);
QPushButton *AddCloseButton(TDialogFrame &dialog, int result);
// OK and Abbruch, for a dialog that needs neither button again.
void AddOkAndCancelButtons(TDialogFrame &dialog);
// The one way a window connects a button to its command: the command passes
// the door of the window the owner is in (EndOpenCellEdits), so a refused typed
// number is told before the command asks anything, a file name first of all,
// and the command stops there; and it runs behind a command door (CommandSlot),
// so a refusal met while it waits in a box, a file dialog or a transfer stops
// it. Only a close or discard, a toggle and a button that triggers an action
// (whose own door it passes) connect otherwise. The owner receives the click.
void ConnectCheckedCommand(QAbstractButton &button, QWidget &owner, std::function<void()> command);
