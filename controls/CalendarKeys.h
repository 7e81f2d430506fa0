#pragma once

#include <Qt>

// Days an arrow key moves a calendar's date: a day sideways, a week up or down; 0 for other keys.
[[nodiscard]] inline int ArrowKeyDayStep(int key)
{
    switch (key) {
    case Qt::Key_Left: return -1;
    case Qt::Key_Right: return 1;
    case Qt::Key_Up: return -7;
    case Qt::Key_Down: return 7;
    default: return 0;
    }
}
