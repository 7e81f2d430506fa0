/*
 * Shared fixture for meal-plan window tests: it extends MealPlanTest with a TMenuListDlg on the
 * fixture's data and a clock fixed at 10.03.2025 14:00, so date defaults repeat from run to run.
 * The helpers address the tree model as top-level day rows with entry rows under them, select rows
 * through the view's selection model, and count plan entries per date. open() must run before any
 * helper that touches window, and TearDown destroys the window before it resets the clock and the
 * base fixture.
 */
#pragma once

#include "ControlLookup.h"
#include "MealPlanTestSupport.h"
#include "ModalTesting.h"

#include "plans/MenuListDlg.h"
#include "platform/Clock.h"

#include <QAction>
#include <QMenu>
#include <QDateTime>
#include <QTest>

#include <memory>

// The meal-plan window on a plan of its own, the clock at 10.03.2025 14:00.
struct MenuListWindowTest : MealPlanTest {
    std::unique_ptr<TMenuListDlg> window;

    void SetUp() override
    {
        MealPlanTest::SetUp();
        Clock::setTimeSource([] { return QDateTime(QDate(2025, 3, 10), QTime(14, 0)); });
    }
    void TearDown() override
    {
        // The window is built on the base fixture's data, so it goes before the base TearDown
        // runs.
        window.reset();
        // An empty time source keeps the fixed clock from reaching later tests.
        Clock::setTimeSource({});
        MealPlanTest::TearDown();
    }
    void open()
    {
        window = std::make_unique<TMenuListDlg>(data);
        window->resize(900, 600);
        window->show();
        // Waits until the window is exposed. A failed ASSERT here returns only from open, not from
        // the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Shortcuts reach only the active window.
    void activate()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ControlNamed<TMenuTreeView>(*window, "vtMenus").setFocus();
    }
    [[nodiscard]] TMenuTreeModel &tree() const { return window->Tree(); }
    [[nodiscard]] QModelIndex dayRow(int row) const { return tree().index(row, 0); }
    // Child row number row under the top-level row of day number day.
    [[nodiscard]] QModelIndex entryRow(int day, int row) const { return tree().index(row, 0, dayRow(day)); }
    [[nodiscard]] QString dish(const QModelIndex &row) const { return NodeDataOf(row)->Texts[ColDish]; }
    // Opens and closes the menu as the user does.
    static void showMenu(QMenu *menu)
    {
        menu->popup(QPoint());
        menu->hide();
    }
    // Rows is always added so whole rows get selected. ClearAndSelect replaces the selection,
    // while Select extends it for multi-row tests.
    void select(const QModelIndex &index, QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect)
    {
        ControlNamed<TMenuTreeView>(*window, "vtMenus")
            .selectionModel()
            ->setCurrentIndex(index, how | QItemSelectionModel::Rows);
    }
    // Counts plan entries on a date directly in the plan, independent of the tree.
    [[nodiscard]] int entriesOn(std::int32_t date) const
    {
        int count = 0;
        for (int i = 0; i < data.MenuList().Count(); ++i)
            count += data.MenuList().Items(i)->Date() == date ? 1 : 0;
        return count;
    }
    [[nodiscard]] QAction *action(const char *name) const
    {
        return window->findChild<QAction *>(QString::fromLatin1(name));
    }
};
