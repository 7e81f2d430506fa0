#pragma once

#include <QLabel>
#include <QMouseEvent>

#include <functional>

// A label that reports left clicks: the food table's preview and status signs.
class TClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> Clicked;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && Clicked)
            Clicked();
        QLabel::mousePressEvent(event);
    }
};
