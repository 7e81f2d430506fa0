/*
 * Walks a field's parents up to its form or window. One check asks whether anything but an unshown
 * stack page hides the field; the other switches each stack or tab widget on the way to the page
 * that holds it.
 */
#include "HiddenPages.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

bool HiddenOnlyByPages(const QWidget &field, const QWidget &form)
{
    for (const QWidget *widget = &field; widget && widget != &form && !widget->isWindow();
         widget = widget->parentWidget()) {
        // A hidden child of a stacked widget is only an unshown page, which does not count.
        if (widget->isHidden() && !qobject_cast<const QStackedWidget *>(widget->parentWidget()))
            return false;
    }
    return true;
}

void ShowPagesHolding(QWidget &field)
{
    for (QWidget *widget = &field; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(widget->parentWidget());
        if (!stack || stack->currentWidget() == widget)
            continue;
        // A tab widget's own stack follows its tabs, not the other way round.
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()); tabs && tabs->indexOf(widget) >= 0)
            tabs->setCurrentWidget(widget);
        else
            stack->setCurrentWidget(widget);
    }
}
