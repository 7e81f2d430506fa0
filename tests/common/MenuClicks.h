#pragma once

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <vector>

// Choosing an entry of a pop-up menu as a user does: the menu opens where it
// would (running its aboutToShow), each sub-menu on the way opens from its
// entry, and a click on the entry closes them all (running their aboutToHide)
// before Qt triggers it, which it does only while the entry is still enabled.
namespace MenuClicks {

// The menus from top down to the one that holds the entry; empty when it is not below top.
inline std::vector<QMenu *> pathTo(QMenu &top, const QAction &entry)
{
    if (top.actions().contains(const_cast<QAction *>(&entry)))
        return {&top};
    for (QAction *item : top.actions())
        if (QMenu *sub = item->menu())
            if (std::vector<QMenu *> below = pathTo(*sub, entry); !below.empty()) {
                below.insert(below.begin(), &top);
                return below;
            }
    return {};
}

enum class TChoice { NotShown, Disabled, Clicked };

// Opens the pop-up at the point and clicks the entry: NotShown when the entry
// is not in it or a menu on the way did not open, Disabled when it showed
// disabled (the menus are closed again).
inline TChoice Choose(QMenu &popup, QAction &entry, const QPoint &globalAt)
{
    const std::vector<QMenu *> path = pathTo(popup, entry);
    if (path.empty())
        return TChoice::NotShown;
    popup.popup(globalAt);
    for (std::size_t level = 0; level < path.size(); ++level) {
        QMenu &menu = *path[level];
        if (!QTest::qWaitFor([&menu] { return menu.isVisible(); }, 1000)) {
            popup.hide();
            return TChoice::NotShown;
        }
        if (level + 1 < path.size()) {
            if (!path[level + 1]->menuAction()->isEnabled() || !path[level + 1]->menuAction()->isVisible()) {
                popup.hide();
                return path[level + 1]->menuAction()->isVisible() ? TChoice::Disabled : TChoice::NotShown;
            }
            // The keyboard opens the sub-menu at once, as a child of this menu.
            menu.setActiveAction(path[level + 1]->menuAction());
            QTest::keyClick(&menu, Qt::Key_Right);
        }
    }
    QMenu &holder = *path.back();
    const QRect where = holder.actionGeometry(&entry);
    if (where.isEmpty() || !entry.isVisible() || !entry.isEnabled()) {
        popup.hide();
        return where.isEmpty() || !entry.isVisible() ? TChoice::NotShown : TChoice::Disabled;
    }
    QTest::mouseMove(&holder, where.center());
    // The command may close and free the window that owns the pop-up.
    const QPointer<QMenu> open(&popup);
    QTest::mouseClick(&holder, Qt::LeftButton, {}, where.center());
    if (open && open->isVisible())
        open->hide();
    return TChoice::Clicked;
}

// The same, true when the entry was clicked enabled.
inline bool ChooseFromPopup(QMenu &popup, QAction &entry, const QPoint &globalAt)
{
    return Choose(popup, entry, globalAt) == TChoice::Clicked;
}

// A click as the window system delivers it, so that modality applies.
inline void ClickInWindow(QWidget &window, const QWidget &target, const QPoint &at)
{
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, target.mapTo(&window, at));
}

// The same on the middle of the target, in the window it is in.
inline void ClickInItsWindow(QWidget &target)
{
    ClickInWindow(*target.window(), target, target.rect().center());
}

// Opens the menu of the bar that holds the entry with a click on its title and
// chooses the entry; false when the menu did not open (the window is blocked).
inline bool ChooseInMenuBar(QWidget &window, QMenuBar &bar, QAction &entry)
{
    for (QAction *title : bar.actions()) {
        QMenu *menu = title->menu();
        if (!menu || pathTo(*menu, entry).empty())
            continue;
        ClickInWindow(window, bar, bar.actionGeometry(title).center());
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 500))
            return false;
        const QPoint where = menu->pos();
        menu->hide();
        return ChooseFromPopup(*menu, entry, where);
    }
    return false;
}

// The titles the bar shows, without their "&".
inline QStringList ShownTitles(const QMenuBar &bar)
{
    QStringList titles;
    for (const QAction *title : bar.actions())
        if (title->isVisible() && !title->isSeparator())
            titles << QString(title->text()).remove(QLatin1Char('&'));
    return titles;
}

inline bool ChooseInMenuBar(QMainWindow &window, QAction &entry)
{
    return ChooseInMenuBar(window, *window.menuBar(), entry);
}

} // namespace MenuClicks
