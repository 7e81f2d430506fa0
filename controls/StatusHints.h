#pragma once

#include <QObject>

class QLabel;
class QWidget;

// Hints are not shown as tool tips: the status tip of whatever the mouse is
// over goes into the hint panel of every visible window that registered one.
// One filter on the application does it for all windows. A glyph button
// without a caption names its command in a tool tip.
class TStatusHints : public QObject {
    Q_OBJECT
public:
    // Installs the filter on the application object.
    static void Install();
    // The panel stays registered until its window is destroyed.
    static void Register(QWidget *window, QLabel *panel);
    // The widget's tool tip shows.
    static void ShowToolTip(QWidget &widget);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
