#include "controls/KeptWindow.h"

bool TWindowBuilding::Ends(QPointer<QWidget> window, bool made) const
{
    if (!window)
        return false;
    if (!made || RefusedEventCount() == m_refusedBefore)
        return true;
    // What its first showing began is not finished: it goes unseen, and a
    // window that never stood whole writes no settings.
    window->hide();
    delete window.data();
    return false;
}
