#pragma once

class QPushButton;
class TDialogFrame;

// The buttons the dialogs share, with their usual texts, names and hints:
// "&OK" accepts, "&Abbruch" rejects, "S&chließen" closes with the result given.
QPushButton *AddOkButton(TDialogFrame &dialog);
QPushButton *AddCancelButton(TDialogFrame &dialog);
QPushButton *AddCloseButton(TDialogFrame &dialog, int result);
