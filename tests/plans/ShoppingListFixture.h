/*
 * Test base that loads a scale-unit table from a CSV test file, with long unit names shown, before
 * each case. A case adds items through item and then calls open, which builds a fresh window from
 * the data and waits until it is on screen; tree gives that window's tree model. TearDown destroys
 * the window before the base class tears down the data it reads.
 */
#pragma once

#include "MealPlanTestSupport.h"
#include "TestEnvironment.h"

#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/ScaleUnitList.h"
#include "plans/ShoppingListDlg.h"

#include <QTest>

#include <memory>

// The shopping-list window on the test units with long unit names; each case
// adds its items and then opens the window.
struct ShoppingListFixture : MealPlanTest {
    std::unique_ptr<TShoppingListDlg> window;

    void SetUp() override
    {
        MealPlanTest::SetUp();
        Settings.ShowShortUnitNames = false;
        // The units must load, or every merge and price check would run without a unit table; the
        // flag is reset in TearDown.
        ASSERT_EQ(data.ScaleUnits().ImportFromCSV(TestEnvironment::dataFile(QStringLiteral("shopping/units.csv")), 1),
                  TFileResult::Success);
        UnitsLoaded = true;
    }
    void TearDown() override
    {
        // Destroyed first, while the data it refers to still exists.
        window.reset();
        UnitsLoaded = false;
        MealPlanTest::TearDown();
    }
    void open()
    {
        // A new window replaces and destroys any earlier one; it reads the list now, so items
        // added afterwards need FillList.
        window = std::make_unique<TShoppingListDlg>(data);
        window->resize(900, 500);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    TIngredient *item(const QString &name, double amount, const QString &unit, const QString &dealer = {},
                      const QString &group = {})
    {
        TIngredient *added = data.ShoppingList().Add();
        added->SetName(name);
        added->SetAmount(amount);
        added->SetUnit(unit);
        added->SetDealer(dealer);
        added->SetGroup(group);
        return added;
    }
    [[nodiscard]] TShoppingTreeModel &tree() const { return window->Tree(); }
};
