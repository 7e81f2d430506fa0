#pragma once

#include <functional>

class QWidget;

// The window a window slot gives (util/slots/*), none while the slot is empty
// or the window is not open.
[[nodiscard]] QWidget *SlotWindow(const std::function<QWidget *()> &slot);
// Whether that window is open and shown.
[[nodiscard]] bool SlotWindowShown(const std::function<QWidget *()> &slot);
