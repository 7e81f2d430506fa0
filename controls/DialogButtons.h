#pragma once

#include <functional>

class QAbstractButton;
class QCloseEvent;
class QDialog;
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
// The doors of a dialog's own OK and Abbruch, the one way a dialog connects
// them (a Schließen that takes nothing is an Abbruch): OK passes its window's
// door and runs behind a command door, as ConnectCheckedCommand does; Abbruch
// runs behind a command door alone, dropping what a cell holds without a word.
// So a refused OK or Abbruch is told once, at once, and the dialog stays, also
// while it waits inside a command; the dialog's own accept or reject decides
// the rest (CodeRules.DialogsWaitThroughTheCommandDoor).
void ConnectOkCommand(QAbstractButton &button, QDialog &dialog);
void ConnectCancelCommand(QAbstractButton &button, QDialog &dialog);
// Escape and the title bar's close box pass the Abbruch's door as well:
// CancelThroughTheDoor rejects as the button does; CloseThroughTheDoor
// answers the dialog's close event as QDialog does, the event ignored while
// the dialog stays.
void CancelThroughTheDoor(QDialog &dialog);
void CloseThroughTheDoor(QDialog &dialog, QCloseEvent &event);
// The one way a window connects a button to its command: the command passes
// the door of the window the owner is in (EndOpenCellEdits), so a refused typed
// number is told before the command asks anything, a file name first of all,
// and the command stops there; check and command run behind one command door
// (CommandSlot), so a refusal met while it checks, or waits in a box, a file
// dialog or a transfer, stops it and is told at once. Only a close or discard,
// a toggle and a button that triggers an action (whose own door it passes)
// connect otherwise. The owner receives the click.
void ConnectCheckedCommand(QAbstractButton &button, QWidget &owner, std::function<void()> command);
