#pragma once

#include "controls/ActionMaker.h"
#include "controls/OutOfMemoryGuard.h"
#include "controls/WindowLifetime.h"
#include "controls/WindowPlacement.h"

#include <QPointer>
#include <QWidget>

#include <new>
#include <utility>

class QAction;

// The windows kept beside the main window (recipe viewer, food table, meal
// plan, shopping list, diet calendar) are built and shown through here. One
// whose building ran out of memory, as it was made, prepared or as it showed
// for the first time, is not kept half built: its showing ended with the
// memory message, it goes at once, its toggle is unticked, and the next show
// builds it anew.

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
    // The showing left by a refusal of its own: a window it made goes.
    static void Stopped(QPointer<QWidget> window, bool made);

private:
    int m_refusedBefore;
};

// How a kept window comes up: in front with the focus, or beside the window
// whose command shows it, which keeps the focus.
enum class TKeptShowing { InFront, Beside };

// After a showing the toggle is ticked exactly while the window shows.
void TickAsShown(QAction *toggle, const QWidget *window);
// A window made for this showing ticks its toggle while it shows.
void TickMadeWindow(QAction *toggle, QWidget &window);
// Shows the window as showing says; a shown window beside stays where it is.
void ShowKept(QWidget &window, TKeptShowing showing);

// A toggle's command that meets its window minimized brings it back in front
// and keeps the toggle ticked: the window shows, as the tick said. False for a
// window that is not minimized (none, hidden or standing open).
bool RestoreMinimized(QAction &toggle, QWidget *window);

// Connects a kept window's show-or-close toggle: the window window() gives,
// met minimized, comes back (RestoreMinimized); otherwise command shows or
// closes it as its own.
template <typename Find, typename Command>
void ConnectKeptToggle(QAction &toggle, Find window, Command command)
{
    ConnectActionCommand(&toggle, &toggle, [&toggle, window, command] {
        if (!RestoreMinimized(toggle, window()))
            command();
    });
}

// Shows the window, made by make (which gives a new window, ready but for its
// first showing) when none is open. prepare(window, made) runs on the window
// before it shows. The toggle (may be none) is the window's show-or-close
// command. The window, or none when its building stopped; the memory message
// was shown then.
template <typename Window, typename Make, typename Prepare>
Window *ShowKeptWindow(QPointer<Window> &window, QAction *toggle, Make &&make, Prepare &&prepare,
                       TKeptShowing showing = TKeptShowing::InFront)
{
    const TWindowBuilding building;
    const bool made = !OpenWindow(window);
    try {
        if (made) {
            window = std::forward<Make>(make)();
            TickMadeWindow(toggle, *window);
        }
        std::forward<Prepare>(prepare)(*window, made);
        ShowKept(*window, showing);
    } catch (const std::bad_alloc &) {
        // Ended here, not by unwinding through Qt's frames, which hold on to
        // what they had.
        TWindowBuilding::Stopped(window.data(), made);
        TickAsShown(toggle, window.data());
        ReportCommandOutOfMemory();
        return nullptr;
    }
    if (building.Ends(window.data(), made))
        return window.data();
    TickAsShown(toggle, nullptr);
    return nullptr;
}

template <typename Window, typename Make>
Window *ShowKeptWindow(QPointer<Window> &window, QAction *toggle, Make &&make)
{
    return ShowKeptWindow(window, toggle, std::forward<Make>(make), [](Window &, bool) {});
}
