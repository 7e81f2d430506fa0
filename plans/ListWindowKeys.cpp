/*
 * Esc closes the given window and F1 opens the given help topic when help exists; any other key
 * returns false, so the caller handles it.
 */
#include "plans/ListWindowKeys.h"

#include "controls/HelpRouter.h"

#include <QKeyEvent>
#include <QWidget>

bool HandleListWindowKey(QWidget &window, const QKeyEvent &event, const QString &helpTopic)
{
    if (event.key() == Qt::Key_Escape) {
        window.close();
        return true;
    }
    if (event.key() == Qt::Key_F1 && HelpAvailable()) {
        HelpRouter().ShowTopic(helpTopic);
        return true;
    }
    return false;
}
