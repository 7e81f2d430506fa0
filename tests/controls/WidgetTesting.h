#pragma once

#include "controls/ColorRoutines.h"

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QWidget>

// Helpers shared by the control tests.
namespace WidgetTesting {

// The widget as it paints itself, as a plain RGB image.
inline QImage render(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline TColor pixel(const QImage &image, int x, int y)
{
    return fromQColor(image.pixelColor(x, y));
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

}
