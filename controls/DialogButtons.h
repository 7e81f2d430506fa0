#pragma once

#include <functional>

class QPushButton;
class TDialogFrame;

// The buttons the dialogs share, with their usual texts, names and hints:
// "&OK" accepts, "&Abbruch" rejects, "S&chließen" closes with the result given;
// OK and Schließen first refuse a typed number beyond its range (TypedValuesInRange).
QPushButton *AddOkButton(TDialogFrame &dialog);
QPushButton *AddCancelButton(TDialogFrame &dialog);
QPushButton *AddCloseButton(TDialogFrame &dialog, int result);
// OK and Abbruch, for a dialog that needs neither button again.
void AddOkAndCancelButtons(TDialogFrame &dialog);
// A button whose command reads the dialog's numbers (saving, printing, copying):
// a refused typed number is told before the command asks anything, a file name first of all.
void ConnectCheckedCommand(QPushButton &button, TDialogFrame &dialog, std::function<void()> command);
