#pragma once

#include "MainWindowScope.h"
#include "TestEnvironment.h"

#include "app/RecipeListView.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "model/ScaleUnitList.h"
#include "platform/Clock.h"

#include <QItemSelectionModel>
#include <QMenu>

#include <vector>

// The main window with a food table and recipes made of its foods, on a fixed
// clock; the tests mark recipes and run the recipe menu's commands.
struct TMarkedRecipesScope : ::testing::Test, TMainWindowScope {
    static inline const QDateTime FixedTime{QDate(2026, 12, 12), QTime(12, 0)};

    void SetUp() override
    {
        Clock::setTimeSource([] { return FixedTime; });
        start();
        if (data.ScaleUnits().Count() == 0) {
            ASSERT_EQ(data.ScaleUnits().ImportFromCSV(TestEnvironment::dataFile(QStringLiteral("recipes/units.csv")), 1),
                      TFileResult::Success);
        }
    }
    void TearDown() override { Clock::setTimeSource({}); }

    TFood *food(const QString &name)
    {
        TFood *item = data.Foods().Add();
        item->SetName(name);
        return item;
    }
    // A recipe of four portions with 500 g of each food.
    TRecipe *recipe(const QString &name, std::initializer_list<const TFood *> foods)
    {
        TRecipe *added = data.Recipes().Add();
        added->SetName(name);
        added->SetPortions(4);
        for (const TFood *linked : foods) {
            TIngredient *item = added->AddIngredient();
            item->SetFood(*linked);
            item->SetAmount(500);
            item->SetUnit(QStringLiteral("Gramm"));
        }
        return added;
    }
    // Shows the recipes made so far, leaving a search result, and marks these.
    void mark(const std::vector<TRecipe *> &recipes)
    {
        window->SetSearchMode(false);
        window->FillRecipeList(false);
        list().expandAll();
        list().clearSelection();
        for (const TRecipe *marked : recipes) {
            TRecipeListView::Node *row = list().Model().FindRecipeNode(marked);
            ASSERT_NE(row, nullptr);
            if (marked == recipes.front())
                list().FocusNode(row);
            list().selectionModel()->select(list().Model().IndexOf(row),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Runs a command as its menu would; its state follows the selection made.
    void run(const char *name)
    {
        QAction *command = action(name);
        ASSERT_NE(command, nullptr) << name;
        ASSERT_TRUE(command->isEnabled()) << name;
        command->trigger();
    }
    // The texts the prompt service was asked, in order.
    [[nodiscard]] QStringList asked() const
    {
        QStringList texts;
        for (const TPromptRecord &record : prompts.Asked())
            texts << record.Text;
        return texts;
    }
};
