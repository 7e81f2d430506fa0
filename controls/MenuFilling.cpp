#include "MenuFilling.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QMap>
#include <QMenu>
#include <QPixmap>

namespace {

// The old items may be the one whose click led here, so they go once the
// click is over.
void removeItems(QMenu &menu)
{
    const QList<QAction *> old = menu.actions();
    for (QAction *action : old) {
        menu.removeAction(action);
        if (action->parent() == &menu)
            action->deleteLater();
    }
    for (QActionGroup *group : menu.findChildren<QActionGroup *>(Qt::FindDirectChildrenOnly))
        group->deleteLater();
}

}

void ApplyMenuEntries(QMenu &menu, const TMenuEntries &entries, const TMenuClickHandler &handler)
{
    removeItems(menu);
    menu.menuAction()->setEnabled(entries.Enabled);
    QMap<int, QActionGroup *> radioGroups;
    for (const TMenuEntry &entry : entries.Items) {
        if (entry.Separator) {
            menu.addSeparator();
            continue;
        }
        auto *action = new QAction(entry.Caption, &menu);
        action->setData(entry.Tag);
        action->setStatusTip(entry.Hint);
        if (entries.Images && entry.ImageIndex >= 0 && entry.ImageIndex < entries.Images->size())
            action->setIcon(QIcon(QPixmap::fromImage(entries.Images->at(entry.ImageIndex))));
        if (entry.RadioGroup > 0) {
            QActionGroup *&group = radioGroups[entry.RadioGroup];
            if (!group)
                group = new QActionGroup(&menu);
            action->setCheckable(true);
            group->addAction(action);
        }
        if (handler)
            QObject::connect(action, &QAction::triggered, action, [handler, action] { handler(action); });
        menu.addAction(action);
    }
}
