/*
 * Calls a window slot only when it holds a callback; a null window counts as not shown.
 */
#include "util/SlotWindow.h"

#include <QWidget>

QWidget *SlotWindow(const std::function<QWidget *()> &slot)
{
    return slot ? slot() : nullptr;
}

bool SlotWindowShown(const std::function<QWidget *()> &slot)
{
    const QWidget *window = SlotWindow(slot);
    return window && window->isVisible();
}
