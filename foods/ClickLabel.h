#pragma once

#include "controls/PlainText.h"

#include <QMouseEvent>

#include <functional>

// A label that reports left clicks: the food table's preview and status signs.
class TClickLabel : public TPlainLabel {
public:
    using TPlainLabel::TPlainLabel;
    std::function<void()> Clicked;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && Clicked)
            Clicked();
        TPlainLabel::mousePressEvent(event);
    }
};
