#pragma once

class QWidget;

// The window a dialog belongs to: the window that asked for it, else the main
// window. Never the active window: for the first seconds that is the start's
// info window, which frees its children, running dialogs among them, as it closes.
[[nodiscard]] QWidget *DialogOwner(QWidget *opener = nullptr);
