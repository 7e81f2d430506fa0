/*
 * Checks how a recipe list ties ingredient rows to foods. RelinkFoods links rows by exact name,
 * and UpdateFoodNames passes a food's name to the rows already linked to it by identifier. The
 * fixture owns one food list and one recipe list. food() appends a named food, and ingredient()
 * puts every row into the same recipe, so each test reads its rows back through the pointers it
 * was handed.
 */
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"

#include <gtest/gtest.h>

namespace {

struct RecipeListFoodIndexTest : ::testing::Test {
    TFoodList foods;
    TRecipeList recipes;

    TFood *food(const char *name)
    {
        TFood *added = foods.Add();
        added->SetName(QString::fromUtf8(name));
        return added;
    }
    TIngredient *ingredient(const char *name, TIngredientType type = TIngredientType::None, TItemID link = NoID)
    {
        // The first call adds the recipe and every later call reuses Items(0), so all rows of a
        // test share one recipe.
        TRecipe *recipe = recipes.Count() > 0 ? recipes.Items(0) : recipes.Add();
        TIngredient *item = recipe->AddIngredient();
        item->SetName(QString::fromUtf8(name));
        item->SetType(type);
        item->SetLinkID(link);
        return item;
    }
};

TEST_F(RecipeListFoodIndexTest, RelinkTakesExactNamesAndTheFirstFoodOfAName)
{
    TFood *first = food("Birne");
    TFood *second = food("Birne");
    TFood *other = food("Apfel");
    other->SetID(first->ID() + 5);
    second->SetID(first->ID() + 9);
    TIngredient *plain = ingredient("Birne");
    TIngredient *otherCase = ingredient("birne");
    TIngredient *linked = ingredient("Apfel", TIngredientType::Food, first->ID());
    TIngredient *recipeLink = ingredient("Apfel", TIngredientType::Recipe, other->ID() + 100);

    // The expected count is 1 because only the plain "Birne" row gains a link. It goes to second,
    // which comes before first in the list passed in.
    EXPECT_EQ(recipes.RelinkFoods({second, first, other}), 1);

    // The same as one UpdateFoodLinks per food in the order given.
    EXPECT_TRUE(SameID(plain->LinkID(), second->ID()));
    EXPECT_EQ(plain->Type(), TIngredientType::Food);
    EXPECT_EQ(otherCase->LinkID(), NoID);
    // This row was already linked to first, so it keeps that link even though its name is Apfel.
    EXPECT_TRUE(SameID(linked->LinkID(), first->ID()));
    EXPECT_EQ(recipeLink->Type(), TIngredientType::Recipe);
    EXPECT_TRUE(recipes.Modified());
}

TEST_F(RecipeListFoodIndexTest, NamesGoToTheIngredientsLinkedByIdentifier)
{
    TFood *pear = food("Birne");
    TFood *apple = food("Apfel");
    // Apple's identifier lies a whole unit above pear's, far outside the tolerance that lets near
    // count as pear.
    apple->SetID(pear->ID() + 1);
    TIngredient *linked = ingredient("alte Birne", TIngredientType::Food, pear->ID());
    // Within the identifiers' tolerance.
    TIngredient *near = ingredient("Birne alt", TIngredientType::None, pear->ID() + 1e-11);
    TIngredient *notShown = ingredient("alter Apfel", TIngredientType::Food, apple->ID());
    TIngredient *recipeLink = ingredient("Birnenkuchen", TIngredientType::Recipe, pear->ID());

    recipes.UpdateFoodNames({pear});

    EXPECT_EQ(linked->Name(), QStringLiteral("Birne"));
    EXPECT_EQ(near->Name(), QStringLiteral("Birne"));
    EXPECT_EQ(near->Type(), TIngredientType::Food);
    EXPECT_EQ(notShown->Name(), QStringLiteral("alter Apfel"));
    EXPECT_EQ(recipeLink->Name(), QStringLiteral("Birnenkuchen"));
}

} // namespace
