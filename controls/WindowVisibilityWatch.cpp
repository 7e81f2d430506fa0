/*
 * Installs an application-wide event filter that watches Show and Hide events of top-level windows
 * other than pop-ups and tool tips, and runs the callback once from a zero-delay timer, so a burst
 * of such events in one event-loop turn yields one call.
 */
#include "controls/WindowVisibilityWatch.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

TWindowVisibilityWatch::TWindowVisibilityWatch(QObject *owner, std::function<void()> changed)
    : QObject(owner), m_changed(std::move(changed))
{
    qApp->installEventFilter(this);
}

bool TWindowVisibilityWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
        return false;
    const auto *widget = qobject_cast<QWidget *>(watched);
    // Pop-ups and tool tips come and go with every menu.
    if (!widget || !widget->isWindow() || widget->windowType() == Qt::Popup || widget->windowType() == Qt::ToolTip
        || m_pending)
        return false;
    // The flag drops further events until the queued call runs; it is cleared before m_changed, so
    // a window shown by the callback queues the next call.
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        m_changed();
    });
    // Always false, so the watched widget still gets its event.
    return false;
}
