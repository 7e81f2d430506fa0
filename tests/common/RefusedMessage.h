#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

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

// A window's paint refused memory, as where the painting's first allocation
// fails: the first of its widgets to paint next is refused.
class TRefusedPaint : public QObject {
public:
    ~TRefusedPaint() override { QCoreApplication::instance()->removeEventFilter(this); }
    // The window's next paint is refused; it paints at once.
    void Refuse(QWidget &window)
    {
        m_window = &window;
        QCoreApplication::instance()->installEventFilter(this);
        window.repaint();
    }
    // Whether the paint came and was refused.
    [[nodiscard]] bool Handled() const { return m_handled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_handled || event->type() != QEvent::Paint || !watched->isWidgetType()
            || static_cast<QWidget *>(watched)->window() != m_window)
            return false;
        m_handled = true;
        QCoreApplication::instance()->removeEventFilter(this);
        throw std::bad_alloc();
    }

private:
    QPointer<QWidget> m_window;
    bool m_handled = false;
};
