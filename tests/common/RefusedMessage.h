#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <new>

// A message whose handler is refused memory, as a repaint can be.
class TRefusedMessage : public QObject {
public:
    void Post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    // Whether a loop handled it.
    [[nodiscard]] bool Handled() const { return m_handled; }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        m_handled = true;
        throw std::bad_alloc();
    }

private:
    bool m_handled = false;
};
