#pragma once

class QWidget;

// The window a dialog belongs to: the window that asked for it, else the main
// window. Never the active window: for the first seconds that is the start's
// info window, which frees its children, running dialogs among them, as it closes.
[[nodiscard]] QWidget *DialogOwner(QWidget *opener = nullptr);

// The window a dialog belongs to whose caller cannot name it (a message or file
// dialog through the prompt service, a dialog the data module has made, a slot
// without opener): the dialog the user works in, else the window beside the
// main window the user works in (the viewer, food table, meal plan, shopping
// list or diet calendar), else the main window. The start's info window is
// none of these.
[[nodiscard]] QWidget *PromptOwner();
