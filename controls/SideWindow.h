#pragma once

class QWidget;

// The windows kept open beside the main window (recipe viewer, food table,
// meal plan, shopping list, diet calendar) are the program's tool windows:
// the window manager keeps them above the main window, so that activating
// the main window hides none of them, while each is minimized and closed on
// its own and its dialogs block no other window. Each window calls it first
// in its constructor, before it is placed.
void MakeSideWindow(QWidget &window);

// A window standing on its own beside the others: the main window or a side
// window, not a dialog.
[[nodiscard]] bool StandsBeside(const QWidget &window);
