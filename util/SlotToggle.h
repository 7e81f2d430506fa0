#pragma once

#include <functional>

class QAction;
class QWidget;

// The show-or-close command of a window beside the main window (a toggle slot
// of util/slots/*), checked while that window shows; none while its slot is empty.
[[nodiscard]] QAction *SlotToggle(const std::function<QAction *()> &slot);
// Whether that window shows.
[[nodiscard]] bool SlotToggleChecked(const std::function<QAction *()> &slot);
// Another window's button for that window: ticked as the toggle is, from now on,
// also after a click of its own that changed nothing (its command triggers the
// toggle or shows the window; it never ticks the button by hand).
void FollowSlotToggle(QAction &button, const std::function<QAction *()> &slot);
// Triggers the toggle: closes the shown window, shows a closed one.
void TriggerSlotToggle(const std::function<QAction *()> &slot);
// The provider's side, the one way a toggle is ticked: ticked while the window
// shows, unticked when it hides or goes, whoever closes it.
void TickWhileShown(QAction &toggle, QWidget &window);
