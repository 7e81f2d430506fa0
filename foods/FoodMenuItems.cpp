/*
 * Builds and empties the sub-menus of the food table that are made from the data. Each item
 * carries an int tag in its data, so one handler can tell the items apart. Clearing frees the
 * items from the last one backwards and also deletes the menu's direct radio groups.
 */
#include "foods/FoodMenuItems.h"

#include "model/FieldCodes.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

QString NutrientMenuCaption(int code)
{
    const QString title = FieldCodeTitle(code);
    const qsizetype dash = title.indexOf(QLatin1Char('-'));
    // With no "-" the whole title is returned; "A-B-C" gives "B-C", because only the first dash
    // counts.
    return dash < 0 ? title : title.mid(dash + 1);
}

void ClearFoodMenu(QMenu &menu)
{
    const QList<QAction *> items = menu.actions();
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        menu.removeAction(items[i]);
        delete items[i];
    }
    qDeleteAll(menu.findChildren<QActionGroup *>(Qt::FindDirectChildrenOnly));
}

QAction *AddFoodMenuItem(QMenu &menu, const QString &caption, int tag, const QString &hint)
{
    QAction *item = menu.addAction(caption);
    item->setData(tag);
    item->setStatusTip(hint);
    return item;
}
