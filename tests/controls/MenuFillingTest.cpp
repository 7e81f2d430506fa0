/*
 * Checks that ApplyMenuEntries rebuilds a QMenu from a TMenuEntries list. Each fill replaces the
 * actions of the one before. An entry list marked disabled leaves the menu empty and its menu
 * action disabled. With pictures, the entries get icons and behave as a radio group that reports
 * the clicked action to the handler. The texts helper flattens a menu to strings, writing "-" for
 * separators, so a whole menu compares in one check.
 */
#include "controls/MenuFilling.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QStringList texts(const QMenu &menu)
{
    QStringList list;
    for (const QAction *action : menu.actions())
        list << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return list;
}

// Builds three entries named "Stufe 0" to "Stufe 2", each carrying its rating as data. Images
// keeps a pointer to the caller's list, so that list must outlive the entries.
TMenuEntries ratings(const QList<QImage> &pictures)
{
    TMenuEntries entries;
    entries.Images = &pictures;
    for (int rating = 0; rating < 3; ++rating)
        entries.Add(QStringLiteral("Stufe %1").arg(rating), QStringLiteral("Bewertung %1 geben").arg(rating), rating,
                    rating, 1);
    return entries;
}

}

TEST(MenuFilling, ASecondFillReplacesTheFirst)
{
    QMenu menu;
    TMenuEntries first;
    first.Add(QStringLiteral("Alle"), QStringLiteral("Alles ändern"), -1);
    first.AddSeparator();
    first.Add(QStringLiteral("Fett"), QStringLiteral("Fett ändern"), 13);
    ApplyMenuEntries(menu, first, {});
    EXPECT_EQ(texts(menu), QStringList({"Alle", "-", "Fett"}));
    // The separator takes index 1, so "Fett" sits at index 2.
    EXPECT_EQ(menu.actions().at(2)->data().toInt(), 13);
    EXPECT_EQ(menu.actions().at(2)->statusTip(), QStringLiteral("Fett ändern"));
    EXPECT_TRUE(menu.menuAction()->isEnabled());

    TMenuEntries second;
    second.Add(QStringLiteral("&1: Familie.rez"), QStringLiteral("/home/a/Familie.rez"), 0);
    ApplyMenuEntries(menu, second, {});
    EXPECT_EQ(texts(menu), QStringList({"&1: Familie.rez"}));

    TMenuEntries none;
    none.Enabled = false;
    ApplyMenuEntries(menu, none, {});
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_FALSE(menu.menuAction()->isEnabled());
}

TEST(MenuFilling, ClickingARadioEntryCallsTheHandlerAndMarksOnlyIt)
{
    QImage bar(20, 8, QImage::Format_RGB32);
    bar.fill(Qt::darkGreen);
    const QList<QImage> pictures{bar, bar, bar};
    QMenu menu;
    QList<int> clicked;
    ApplyMenuEntries(menu, ratings(pictures), [&clicked](QAction *item) { clicked << item->data().toInt(); });
    const QList<QAction *> actions = menu.actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_FALSE(actions[0]->icon().isNull());
    // Checking the first entry beforehand lets the test show that a click on another entry clears
    // it.
    actions[0]->setChecked(true);

    // The menu must be shown and exposed before actionGeometry gives positions a mouse click can
    // hit.
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(actions[2]).center());
    EXPECT_EQ(clicked, QList<int>({2}));
    EXPECT_FALSE(actions[0]->isChecked());
    EXPECT_FALSE(actions[1]->isChecked());
    EXPECT_TRUE(actions[2]->isChecked());
}
