/*
 * Tests the food-stocks command that FoodSlots().ShowFoodStocks offers while a food table window
 * exists. Calling it shows the window, turns any earlier filter into an active stock-only filter,
 * leaves search mode and expands the tree. The fixture installs one data set with stock keeping
 * switched on and adds four foods. Birne (3) and Karotte (0) keep a stock; Apfel and Zitrone are
 * at -1. shownRows walks the tree model recursively to collect the leaf rows and the expanded
 * state of their parents. Each test builds its TFoodTableWindow on the fixture's data after SetUp
 * has registered it.
 */
#include "ControlLookup.h"
#include "FoodDialogFixture.h"
#include "StoreTestSupport.h"

#include "foods/FoodListDlg.h"
#include "foods/FoodTableWindow.h"
#include "foods/FoodTreeView.h"
#include "model/Food.h"
#include "model/FoodFilter.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "store/Data.h"
#include "store/ResultList.h"
#include "util/Settings.h"
#include "util/slots/FoodSlots.h"

#include <QCheckBox>
#include <QToolButton>

namespace {

// The other windows' command that shows the foods keeping a stock in the food table.
struct FoodStocksViewTest : FoodDialogFixture {
    // Settings.ManageFoodStocks is changed in SetUp; the guard is declared before data, so it is
    // destroyed after data.
    SettingsGuard guard;
    // The single store that the window, the slots and the filter all work on; it is handed over
    // through SetData.
    TData data;
    TFoodGroup *fruit = nullptr;

    void SetUp() override
    {
        FoodDialogFixture::SetUp();
        // Registered before any window is built on it; TearDown sets it back to nullptr because
        // data dies with the fixture.
        SetData(&data);
        Settings.ManageFoodStocks = true;
        fruit = data.FoodGroups().Add();
        fruit->SetName(QStringLiteral("Obst"));
        // A stock of 0 still counts as kept, so the stock view should show Birne and Karotte but
        // not the two foods at -1; Karotte and Zitrone have no group.
        addFood("Birne", fruit, "Kernobst", 3);
        addFood("Apfel", fruit, "Kernobst", -1);
        addFood("Karotte", nullptr, "", 0);
        addFood("Zitrone", nullptr, "", -1);
    }
    void TearDown() override
    {
        // The search-result test fills the result list; it is emptied while the data is still
        // registered.
        data.ResultList().Clear();
        SetData(nullptr);
        FoodDialogFixture::TearDown();
    }
    TFood *addFood(const char *name, TFoodGroup *group, const char *kind, double stock)
    {
        TFood *food = data.Foods().Add();
        food->SetName(QString::fromUtf8(name));
        if (group)
            food->SetGroup(group);
        food->SetKind(QString::fromUtf8(kind));
        food->SetStock(stock);
        return food;
    }
    // Looks the food up by exact name in the fixture's list.
    TFood *food(const char *name) const { return data.Foods().FindByName(QString::fromUtf8(name)); }
    // The food rows shown, and whether every row with children is expanded.
    static void shownRows(const TFoodListDlg &window, QStringList &foods, bool &allExpanded,
                          const QModelIndex &parent = {})
    {
        // A row without children is taken as a food row and its first text is collected; every
        // other row must be expanded in "vtFoods". allExpanded is only ever ANDed, so the caller
        // must start it at true.
        const TFoodTreeModel &tree = window.Tree();
        for (int row = 0; row < tree.rowCount(parent); ++row) {
            const QModelIndex child = tree.index(row, 0, parent);
            if (tree.rowCount(child) == 0)
                foods << NodeDataOf(child)->Texts[0];
            else {
                allExpanded = allExpanded && ControlNamed<TFoodTreeView>(window, "vtFoods").isExpanded(child);
                // Recursion follows the nesting of group, kind and food rows to any depth.
                shownRows(window, foods, allExpanded, child);
            }
        }
    }
};

TEST_F(FoodStocksViewTest, AHiddenTableShowsOnlyTheFoodsKeepingAStockExpanded)
{
    TFoodTableWindow table(data);
    TFoodListDlg &window = *table.Window();
    // An earlier filter goes.
    data.Foods().Filter().SetName(QStringLiteral("Karotte"));
    data.Foods().Filter().SetActive(true);
    // The slot is filled by building the table window; calling an empty slot would fail.
    ASSERT_TRUE(FoodSlots().ShowFoodStocks);
    FoodSlots().ShowFoodStocks();

    EXPECT_TRUE(window.isVisible());
    const TFoodFilter &filter = data.Foods().Filter();
    EXPECT_TRUE(filter.Active());
    // The command keeps the filter active but swaps its name condition for the stock condition,
    // checked on the next line.
    EXPECT_TRUE(filter.StockOnly());
    EXPECT_TRUE(filter.Name().isEmpty());
    // Reset is offered because a filter is now active.
    EXPECT_TRUE(ControlNamed<QToolButton>(window, "sbResetFilter").isEnabled());
    QStringList foods;
    bool allExpanded = true;
    shownRows(window, foods, allExpanded);
    // Sorted because the tree lists grouped rows first, so Birne (in Obst) and Karotte (no group)
    // arrive in tree order, not by name.
    foods.sort();
    EXPECT_EQ(foods, (QStringList{QStringLiteral("Birne"), QStringLiteral("Karotte")}));
    EXPECT_TRUE(allExpanded);

    // The reset button brings every food back.
    ControlNamed<QToolButton>(window, "sbResetFilter").click();
    // allExpanded is not reset here and is not checked again; only the row count matters after the
    // reset.
    foods.clear();
    shownRows(window, foods, allExpanded);
    EXPECT_EQ(foods.size(), 4);
}

TEST_F(FoodStocksViewTest, AShownSearchResultGivesWayToTheStocksKeepingTheFocus)
{
    TFoodTableWindow table(data);
    TFoodListDlg &window = *table.Window();
    // The search result holds Zitrone, which keeps no stock, and Birne, which does.
    data.ResultList().Add(food("Zitrone"));
    data.ResultList().Add(food("Birne"));
    FoodSlots().ShowFoodSearchResult();
    window.FocusFood(food("Birne"));
    ASSERT_TRUE(window.SearchMode());

    FoodSlots().ShowFoodStocks();
    EXPECT_FALSE(window.SearchMode());
    QStringList foods;
    bool allExpanded = true;
    shownRows(window, foods, allExpanded);
    foods.sort();
    EXPECT_EQ(foods, (QStringList{QStringLiteral("Birne"), QStringLiteral("Karotte")}));
    // Focus survives the switch because Birne is also among the stock rows.
    EXPECT_EQ(window.GetFocusedFood(), food("Birne"));
}

TEST_F(FoodStocksViewTest, TheSlotLeavesWithTheWindow)
{
    {
        TFoodTableWindow table(data);
        EXPECT_TRUE(FoodSlots().ShowFoodStocks);
    }
    // Destroying the window empties the slot again, so other windows can test it before calling.
    EXPECT_FALSE(FoodSlots().ShowFoodStocks);
}

} // namespace
