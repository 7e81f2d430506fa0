#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

// Finds a window's control by object name; a missing or misnamed control fails
// the test with its name instead of crashing it on a null pointer.
template <typename Control>
Control &ControlNamed(const QObject &root, const char *name)
{
    if (auto *control = root.findChild<Control *>(QString::fromLatin1(name)))
        return *control;
    throw std::runtime_error(std::string("no control of the asked type is named ") + name + " in "
                             + root.objectName().toStdString());
}
