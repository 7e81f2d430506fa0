/*
 * Checks one showing of a kept window: whether memory ran out while it was built, and if so
 * deletes it. It also ticks the window's toggle to match whether the window shows.
 */
#include "controls/KeptWindow.h"

#include "util/SlotToggle.h"

#include <QAction>

bool TWindowBuilding::Ends(QPointer<QWidget> window, bool made) const
{
    if (!window)
        return false;
    // A window this showing did not make stands, as does one for which no refusal was counted
    // since the showing began.
    if (!made || RefusedEventCount() == m_refusedBefore)
        return true;
    Stopped(window, made);
    return false;
}

void TWindowBuilding::Stopped(QPointer<QWidget> window, bool made)
{
    if (!window || !made)
        return;
    // What its first showing began is not finished: it goes unseen, and a
    // window that never stood whole writes no settings.
    window->hide();
    // Deleted at once, so every QPointer to it turns empty.
    delete window.data();
}

void TickAsShown(QAction *toggle, const QWidget *window)
{
    if (toggle)
        toggle->setChecked(window && window->isVisible());
}

void TickMadeWindow(QAction *toggle, QWidget &window)
{
    if (toggle)
        TickWhileShown(*toggle, window);
}

void ShowKept(QWidget &window, TKeptShowing showing)
{
    if (showing == TKeptShowing::InFront)
        ShowInFront(window);
    else if (!window.isVisible())
        window.show();
}

bool RestoreMinimized(QAction &toggle, QWidget *window)
{
    if (!window || WindowGoing(*window) || !window->isVisible() || !window->isMinimized())
        return false;
    ShowInFront(*window);
    toggle.setChecked(window->isVisible());
    return true;
}
