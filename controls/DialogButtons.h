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
// A button whose command reads the window's numbers or cells (saving, printing,
// copying, asking): it passes the window's door (EndOpenCellEdits), so a
// refused typed number is told before the command asks anything, a file name
// first of all, and the command stops there.
void ConnectCheckedCommand(QAbstractButton &button, QWidget &window, std::function<void()> command);
