#include "ControlLookup.h"
#include "ProgramScope.h"

#include "foods/FoodListDlg.h"
#include "model/FoodList.h"
#include "plans/MenuListDlg.h"
#include "plans/ShoppingListDlg.h"

#include <QItemSelectionModel>
#include <QTreeView>

namespace {

// The sample started with its meal plan and its shopping list beside it, as a
// new user gets it; each journey minimizes a side window and has the program
// show it again.
struct SideWindowsInFrontJourney : ::testing::Test, TSampleJourney {
    void SetUp() override
    {
        startOn(QStringLiteral("journey-side-windows-front"), {QStringLiteral("Beispiel.men"),
                                                               QStringLiteral("Beispiel.shp")});
    }
    static void minimize(QWidget &window)
    {
        window.showMinimized();
        ASSERT_TRUE(window.windowState() & Qt::WindowMinimized);
    }
    // The window came back as it stood and is the one the keys go to.
    static void expectInFront(QWidget &window)
    {
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
        EXPECT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }))
            << "the active window is " << (QApplication::activeWindow()
                                               ? QApplication::activeWindow()->metaObject()->className()
                                               : "none");
    }
    TFoodListDlg &openFoodTable()
    {
        action("mItemAnsLebensmitteltabelle")->trigger();
        TFoodListDlg *foods = openWindow<TFoodListDlg>();
        EXPECT_NE(foods, nullptr);
        return *foods;
    }
};

} // namespace

// "Zur Einkaufsliste hinzufügen" in the plan, "Ja" to showing the list now.
TEST_F(SideWindowsInFrontJourney, TheMealPlansShoppingCommandBringsBackAMinimizedList)
{
    TShoppingListDlg *shopping = openWindow<TShoppingListDlg>();
    TMenuListDlg *plan = openWindow<TMenuListDlg>();
    ASSERT_NE(shopping, nullptr);
    ASSERT_NE(plan, nullptr);
    minimize(*shopping);
    auto &menus = ControlNamed<QTreeView>(*plan, "vtMenus");
    const QModelIndex firstDay = menus.model()->index(0, 0);
    ASSERT_GT(menus.model()->rowCount(firstDay), 0);
    menus.selectionModel()->setCurrentIndex(menus.model()->index(0, 0, firstDay),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    prompts.Answer(TModalResult::mrYes);
    ASSERT_TRUE(plan->Action(TMenuListAction::SBAddToShoppingList)->isEnabled());
    plan->Action(TMenuListAction::SBAddToShoppingList)->trigger();
    ASSERT_EQ(openWindow<TShoppingListDlg>(), shopping);
    expectInFront(*shopping);
}

// F5 on a food of the food table, "Ja" to showing the list now.
TEST_F(SideWindowsInFrontJourney, TheFoodTablesF5BringsBackAMinimizedList)
{
    TShoppingListDlg *shopping = openWindow<TShoppingListDlg>();
    ASSERT_NE(shopping, nullptr);
    minimize(*shopping);
    TFoodListDlg &foods = openFoodTable();
    ASSERT_TRUE(QTest::qWaitFor([&foods] { return QApplication::activeWindow() == &foods; }));
    foods.FocusFood(data().Foods().Items(0));
    prompts.Answer(TModalResult::mrYes);
    QTest::keyClick(foods.windowHandle(), Qt::Key_F5);
    ASSERT_EQ(openWindow<TShoppingListDlg>(), shopping);
    expectInFront(*shopping);
}

// Its toggle brings a minimized window back in front, still ticked; a window
// that keeps living while closed shows as it stood again, not as the
// minimized window it was when it closed.
TEST_F(SideWindowsInFrontJourney, AToggleShowsAMinimizedWindowAndOneClosedMinimizedInFront)
{
    TFoodListDlg &foods = openFoodTable();
    QAction &toggle = *action("mItemAnsLebensmitteltabelle");
    minimize(foods);
    toggle.trigger();
    expectInFront(foods);
    EXPECT_TRUE(toggle.isChecked());

    minimize(foods);
    foods.close();
    ASSERT_FALSE(foods.isVisible());
    EXPECT_FALSE(toggle.isChecked());
    toggle.trigger();
    expectInFront(foods);
}
