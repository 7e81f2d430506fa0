/*
 * Shows the wait pointer as an override cursor while the object lives, only when a GUI application
 * exists.
 */
#include "BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

TBusyCursor::TBusyCursor()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_shown = true;
    }
}

TBusyCursor::~TBusyCursor()
{
    if (m_shown)
        QGuiApplication::restoreOverrideCursor();
}
