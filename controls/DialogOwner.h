#pragma once

class QWidget;

// The window a dialog belongs to: the window that asked for it, else the main
// window. Never the active window: for the first seconds that is the start's
// info window, which frees its children, running dialogs among them, as it closes.
[[nodiscard]] QWidget *DialogOwner(QWidget *opener = nullptr);

// A command of the window runs (every action made by MakeAction says so as it
// triggers): until the event loop it was triggered from waits again, the window
// asked for what the command shows.
void NoteCommandOf(QWidget &window);
// From then on a click or key given to a window notes a command of it, as its
// actions do (every window's MakeAction calls it).
void WatchCommands();

// The window a dialog belongs to whose caller cannot name it (a message or file
// dialog through the prompt service, a dialog the data module has made, a slot
// without opener): the dialog the user works in, else the window whose command
// runs, else the main window.
[[nodiscard]] QWidget *PromptOwner();
