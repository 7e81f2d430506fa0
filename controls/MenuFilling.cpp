#include "MenuFilling.h"

#include "PropertyEditLink.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QMap>
#include <QMenu>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace {

// A menu's style that gives its pictures their own size: a menu draws every
// picture in a square of the small icon size, which squeezes a row of rating
// bars into lines.
class TPictureMenuStyle : public QProxyStyle {
public:
    TPictureMenuStyle(QStyle *base, QSize picture)
        : QProxyStyle(base), m_picture(picture)
    {
    }
    void SetPictureSize(QSize picture) { m_picture = picture; }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        const int size = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_SmallIconSize ? std::max(size, m_picture.width()) : size;
    }
    // The menu makes an entry with a picture as high as the square; the picture's own height does.
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (type != CT_MenuItem || !item || item->icon.isNull())
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        const int height = std::max(item->fontMetrics.height(), m_picture.height());
        return QProxyStyle::sizeFromContents(type, option, QSize(size.width(), height), widget);
    }

private:
    QSize m_picture;
};

// The largest picture the entries show.
QSize pictureSize(const TMenuEntries &entries)
{
    QSize size;
    if (!entries.Images)
        return size;
    for (const TMenuEntry &entry : entries.Items)
        if (entry.ImageIndex >= 0 && entry.ImageIndex < entries.Images->size())
            size = size.expandedTo(entries.Images->at(entry.ImageIndex).size());
    return size;
}

// Pictures larger than the menu's icons get a style that shows them whole.
void fitPictures(QMenu &menu, QSize picture)
{
    auto *own = menu.findChild<TPictureMenuStyle *>(QString(), Qt::FindDirectChildrenOnly);
    const int iconSize = (own ? own->baseStyle() : menu.style())->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &menu);
    if (picture.width() <= iconSize && picture.height() <= iconSize) {
        if (own) {
            menu.setStyle(nullptr);
            delete own;
        }
        return;
    }
    if (own) {
        own->SetPictureSize(picture);
        return;
    }
    // The menu's own kind of style underneath, so it looks as the others do.
    own = new TPictureMenuStyle(QStyleFactory::create(menu.style()->name()), picture);
    own->setParent(&menu);
    menu.setStyle(own);
}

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

namespace {

// The window a pop-up belongs to, through the menus it opens from; none for a menu of its own.
QWidget *commandWindow(const QMenu &menu)
{
    QWidget *owner = menu.parentWidget();
    while (qobject_cast<QMenu *>(owner))
        owner = owner->parentWidget();
    return owner ? owner->window() : nullptr;
}

} // namespace

void ApplyMenuEntries(QMenu &menu, const TMenuEntries &entries, const TMenuClickHandler &handler)
{
    removeItems(menu);
    fitPictures(menu, pictureSize(entries));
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
            QObject::connect(action, &QAction::triggered, action, [handler, action, &menu] {
                // An entry is a command of the menu's window and passes its door;
                // a toggle decides nothing and goes on.
                QWidget *window = commandWindow(menu);
                if (window && !EndOpenCellEdits(*window) && !action->isCheckable())
                    return;
                handler(action);
            });
        menu.addAction(action);
    }
}
