#pragma once

#include "controls/PlainText.h"

#include <QLatin1String>
#include <QString>

// Gives a control the object name tests and the program find it by, and its
// hint as the status tip the main window's status bar shows.
template <typename Control>
Control *named(Control *control, const char *name, const QString &hint = QString())
{
    control->setObjectName(QLatin1String(name));
    if (!hint.isEmpty())
        control->setStatusTip(hint);
    return control;
}

// The same for dialogs that also show the hint beside the pointer.
template <typename Control>
Control *namedWithTip(Control *control, const char *name, const QString &hint = QString())
{
    named(control, name, hint);
    if (!hint.isEmpty())
        control->setToolTip(PlainToolTip(hint));
    return control;
}
