#pragma once

#include "controls/OutOfMemoryGuard.h"
#include "controls/WindowLifetime.h"
#include "controls/WindowPlacement.h"

#include <QPointer>
#include <QWidget>

#include <utility>

// The windows kept beside the main window (recipe viewer, food table, meal
// plan, shopping list, diet calendar) are built and shown through here. One
// whose building ran out of memory, as it was made or as it showed for the
// first time, is not kept half built: its showing ended with the memory
// message, it goes at once, and the next show builds it anew.

// Watches one showing of a kept window from before the window is made.
class TWindowBuilding {
public:
    TWindowBuilding() noexcept
        : m_refusedBefore(RefusedEventCount())
    {
    }
    // Once the window showed: a window built by this showing (made) that ran
    // out of memory meanwhile goes, leaving the pointer empty. True when the
    // window stands.
    bool Ends(QPointer<QWidget> window, bool made) const;

private:
    int m_refusedBefore;
};

// Shows the window in front, made by make (which gives a new window, ready
// but for its first showing) when none is open. prepare(window, made) runs on
// the window before it shows. The window, or none when its building stopped.
template <typename Window, typename Make, typename Prepare>
Window *ShowKeptWindow(QPointer<Window> &window, Make &&make, Prepare &&prepare)
{
    const TWindowBuilding building;
    const bool made = !OpenWindow(window);
    if (made)
        window = std::forward<Make>(make)();
    std::forward<Prepare>(prepare)(*window, made);
    ShowInFront(*window);
    return building.Ends(window.data(), made) ? window.data() : nullptr;
}

template <typename Window, typename Make>
Window *ShowKeptWindow(QPointer<Window> &window, Make &&make)
{
    return ShowKeptWindow(window, std::forward<Make>(make), [](Window &, bool) {});
}
