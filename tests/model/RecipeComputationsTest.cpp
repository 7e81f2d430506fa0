/*
 * Tests a recipe's derived values, namely energy, cost, weight, alcohol, nutrients, flags,
 * allergens, stock booking and unit recognition, using a kitchen fixture of foods and recipes.
 * Each Compute call writes its value through a reference and returns a TComputeResult. The cases
 * show that a single missing value, weight or link lowers the code while the rest of the sum is
 * still delivered. Recipes are added to the fixture's list and can be linked into one another as
 * ingredients, which is how the sub-recipe and cycle cases are built.
 */
#include "model/Recipe.h"

#include "RecipeTestSupport.h"

#include <limits>

namespace {

using enum TSubstanceCharacter;

class RecipeComputations : public RecipeKitchen
{
protected:
    TRecipe *recipe(std::uint8_t portions)
    {
        TRecipe *added = recipes.Add();
        added->SetPortions(portions);
        return added;
    }
    // With no unit, the amount counts portions of the linked recipe, as the sauce case shows.
    TIngredient *subRecipe(TRecipe &into, const TRecipe &sub, double amount, const QString &unit = {})
    {
        TIngredient *item = into.AddIngredient();
        item->SetRecipe(sub);
        item->SetAmount(amount);
        item->SetUnit(unit);
        return item;
    }
};

TEST_F(RecipeComputations, EnergyPerPortionAndWhole)
{
    struct Case {
        std::uint8_t portions;
        bool perPortion;
        double kilojoules;
        TComputeResult code;
    };
    // With flour at 100 per 100 g, 500 g gives 500 in all and 250 per portion. Zero portions make
    // a per-portion request return NoPortions, but the whole 500 is still written.
    const Case cases[] = {{2, true, 250, TComputeResult::Complete},
                          {2, false, 500, TComputeResult::Complete},
                          {0, true, 500, TComputeResult::NoPortions},
                          {0, false, 500, TComputeResult::Complete}};
    TFood *flour = food(QStringLiteral("Mehl"), 100);
    for (const Case &c : cases) {
        TRecipe *r = recipe(c.portions);
        ingredient(*r, *flour, 500, QStringLiteral("Gramm"));
        double value = -1;
        EXPECT_EQ(r->ComputeCaloricValue(value, c.perPortion), c.code);
        EXPECT_DOUBLE_EQ(value, c.kilojoules);
    }
}

TEST_F(RecipeComputations, ProblemsOfSingleIngredients)
{
    TFood *flour = food(QStringLiteral("Mehl"), 100);
    TFood *water = food(QStringLiteral("Wasser"), 0, chFluid);
    TRecipe *r = recipe(2);
    ingredient(*r, *flour, 500, QStringLiteral("Gramm"));
    ingredient(*r, *water, 1, QStringLiteral("Tasse"));
    double value = 0;
    EXPECT_EQ(r->ComputeCaloricValue(value, true), TComputeResult::MissingValue); // no energy: nothing added
    EXPECT_DOUBLE_EQ(value, 250);

    // The code moves from MissingValue to UnclearAmount, while the sum stays at 250.
    ingredient(*r, *flour, 2, QStringLiteral("Prise")); // no weight
    EXPECT_EQ(r->ComputeCaloricValue(value, true), TComputeResult::UnclearAmount);
    EXPECT_DOUBLE_EQ(value, 250);

    TIngredient *gone = ingredient(*r, *flour, 100, QStringLiteral("Gramm"));
    gone->SetName(QStringLiteral("Dinkel"));
    EXPECT_EQ(gone->LinkID(), NoID);
    // Per portion, a missing link leaves 0, yet the whole-recipe call still sums the linked flour
    // to 500.
    EXPECT_EQ(r->ComputeCaloricValue(value, true), TComputeResult::LinkMissing);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(r->ComputeCaloricValue(value, false), TComputeResult::LinkMissing);
    EXPECT_DOUBLE_EQ(value, 500);

    TRecipe *empty = recipe(2);
    EXPECT_EQ(empty->ComputeCaloricValue(value, true), TComputeResult::NoIngredients);
    EXPECT_EQ(empty->TotalWeight(value, true), TComputeResult::NoIngredients);
    empty->AddIngredient()->SetName(QStringLiteral("Liebe"));
    empty->GetIngredient(0)->SetType(TIngredientType::Text);
    // A text-only ingredient needs no food, so the recipe counts as complete.
    EXPECT_EQ(empty->ComputeCaloricValue(value, true), TComputeResult::Complete);
}

TEST_F(RecipeComputations, CostFromPricesPerKilogram)
{
    TFood *flour = food(QStringLiteral("Mehl"));
    flour->SetCostPerUnit(1.2);
    TFood *salt = food(QStringLiteral("Salz"));
    TRecipe *r = recipe(4);
    ingredient(*r, *flour, 500, QStringLiteral("Gramm"));
    double euros = 0;
    // 500 g at 1.2 per kilogram costs 0.6, which over 4 portions is 0.15.
    EXPECT_EQ(r->ComputeCost(euros, true), TComputeResult::Complete);
    EXPECT_DOUBLE_EQ(euros, 0.15);
    ingredient(*r, *salt, 5, QStringLiteral("Gramm"));
    EXPECT_EQ(r->ComputeCost(euros, false), TComputeResult::MissingValue);
    EXPECT_DOUBLE_EQ(euros, 0.6);
    r->SetCostPerPortion(0.15);
    r->SetWeightPerPortion(125);
    // 0.15 per portion of 125 g gives 1.2 per 1000 g.
    EXPECT_DOUBLE_EQ(r->CostPerKilogram(), 1.2);
}

// Values near the largest number: a weight, sum or product past it is no
// value, never infinity or NaN, as a missing value or weight is.
TEST_F(RecipeComputations, SumsPastTheLargestNumberGiveNoValue)
{
    constexpr double Largest = std::numeric_limits<double>::max();
    TFood *flour = food(QStringLiteral("Mehl"), Largest);
    flour->SetCostPerUnit(Largest);
    flour->SetAlcoholContent(Largest);
    flour->FoodValues().SetSodium(Largest);
    flour->FoodValues().SetFat(10);
    TFood *rolls = food(QStringLiteral("Brötchen"), 1000);
    rolls->SetWeightPerUnit(Largest);
    TRecipe *r = recipe(4);
    ingredient(*r, *flour, 700, QStringLiteral("Gramm"));
    ingredient(*r, *rolls, 3);

    double value = -1;
    // 700 g at the largest price overflows, so the cost becomes 0 with MissingValue.
    EXPECT_EQ(r->ComputeCost(value, true), TComputeResult::MissingValue);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(r->ComputeCaloricValue(value, true), TComputeResult::MissingValue);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(r->ComputeAlcoholContent(value), TComputeResult::UnclearAmount);
    EXPECT_EQ(value, 0);
    // The three rolls at the largest unit weight overflow and are dropped, which leaves the 700 g
    // of flour.
    EXPECT_EQ(r->TotalWeight(value, false), TComputeResult::UnclearAmount);
    EXPECT_EQ(value, 700);
    TFoodValues values;
    EXPECT_EQ(r->ComputeAllFoodValues(values, true), TComputeResult::UnclearAmount);
    EXPECT_EQ(values.Sodium(), 0);
    // Fat is still summed: 10 per 100 g × 700 g gives 70, which over 4 portions is 17.5.
    EXPECT_DOUBLE_EQ(values.Fat(), 17.5);
}

TEST_F(RecipeComputations, WeightsRoundPerIngredientAndDoNotWrap)
{
    TFood *spice = food(QStringLiteral("Gewürz"));
    TRecipe *r = recipe(1);
    for (int i = 0; i < 3; ++i)
        ingredient(*r, *spice, 0.4, QStringLiteral("Gramm"));
    double grams = -1;
    EXPECT_EQ(r->TotalWeight(grams, false), TComputeResult::Complete);
    // Each 0.4 g rounds to 0 on its own, so the total is 0 and not the rounded 1.2.
    EXPECT_EQ(grams, 0);

    TFood *potatoes = food(QStringLiteral("Kartoffeln"));
    TRecipe *big = recipe(2);
    ingredient(*big, *potatoes, 50000, QStringLiteral("Gramm"));
    ingredient(*big, *potatoes, 30000, QStringLiteral("Gramm"));
    EXPECT_EQ(big->TotalWeight(grams, false), TComputeResult::Complete);
    // 80000 g does not wrap, and halving it for 2 portions gives 40000.
    EXPECT_EQ(grams, 80000);
    EXPECT_EQ(big->TotalWeight(grams, true), TComputeResult::Complete);
    EXPECT_EQ(grams, 40000);
}

TEST_F(RecipeComputations, AlcoholByWeight)
{
    TFood *wine = food(QStringLiteral("Wein"), 300, chFluid);
    wine->SetAlcoholContent(12);
    TRecipe *punch = recipe(2);
    punch->SetWeightPerPortion(250);
    ingredient(*punch, *wine, 500, QStringLiteral("Gramm"));
    double percent = 0;
    EXPECT_EQ(punch->ComputeAlcoholContent(percent), TComputeResult::Complete);
    // 12% of 500 g is 60 g, which in a recipe weighing 2 × 250 g is 12%.
    EXPECT_DOUBLE_EQ(percent, 12);

    // Without a portion weight the recipe's own weight per portion stands in.
    TRecipe *unweighed = recipe(2);
    ingredient(*unweighed, *wine, 500, QStringLiteral("Gramm"));
    EXPECT_EQ(unweighed->ComputeAlcoholContent(percent), TComputeResult::Complete);
    EXPECT_DOUBLE_EQ(percent, 12);

    TRecipe *nothing = recipe(2);
    ingredient(*nothing, *wine, 2, QStringLiteral("Prise"));
    EXPECT_EQ(nothing->ComputeAlcoholContent(percent), TComputeResult::UnclearAmount);
    // A pinch has no weight, so no percentage can be formed and 0 is written.
    EXPECT_EQ(percent, 0);
}

TEST_F(RecipeComputations, SubRecipesCountPer100GramsAndCyclesEnd)
{
    TFood *wine = food(QStringLiteral("Wein"), 300, chFluid);
    wine->SetAlcoholContent(10);
    TRecipe *sauce = recipe(1);
    sauce->SetName(QStringLiteral("Soße"));
    sauce->SetWeightPerPortion(200);
    sauce->SetCaloricValue(400); // per portion of 200 g: 200 kJ per 100 g
    sauce->SetAlcoholContent(5);
    sauce->Values().SetFat(1000);
    TRecipe *dish = recipe(1);
    subRecipe(*dish, *sauce, 1); // one portion of 200 g
    double value = 0;
    EXPECT_EQ(dish->ComputeCaloricValue(value, true), TComputeResult::Complete);
    // One portion of the sauce carries its 400 kJ and its fat of 1000 over unchanged.
    EXPECT_DOUBLE_EQ(value, 400);
    TFoodValues values;
    EXPECT_EQ(dish->ComputeAllFoodValues(values, true), TComputeResult::Complete);
    EXPECT_DOUBLE_EQ(values.Fat(), 1000);
    dish->SetWeightPerPortion(200);
    EXPECT_EQ(dish->ComputeAlcoholContent(value), TComputeResult::Complete);
    // 5% of the sauce's 200 g is 10 g of alcohol in a dish of 200 g.
    EXPECT_DOUBLE_EQ(value, 5);

    // A recipe inside itself is a missing link, never an endless walk.
    TRecipe *loop = recipe(1);
    ingredient(*loop, *wine, 100, QStringLiteral("Gramm"));
    subRecipe(*loop, *loop, 100, QStringLiteral("Gramm"));
    loop->SetWeightPerPortion(200);
    EXPECT_EQ(loop->ComputeAlcoholContent(value), TComputeResult::LinkMissing);
    EXPECT_EQ(loop->ComputeCaloricValue(value, false), TComputeResult::LinkMissing);
    EXPECT_EQ(loop->ComputeCost(value, false), TComputeResult::LinkMissing);
    EXPECT_EQ(loop->ComputeAllFoodValues(values, false), TComputeResult::LinkMissing);
    // Without a stored weight the link is still what is missing, not an amount.
    loop->SetWeightPerPortion(0);
    EXPECT_EQ(loop->ComputeAlcoholContent(value), TComputeResult::LinkMissing);
    EXPECT_EQ(value, 0);

    // Two recipes that use each other: the inner walk stops where it began.
    TRecipe *a = recipe(1);
    TRecipe *b = recipe(1);
    ingredient(*a, *wine, 100, QStringLiteral("Gramm"));
    subRecipe(*a, *b, 100, QStringLiteral("Gramm"));
    subRecipe(*b, *a, 100, QStringLiteral("Gramm"));
    EXPECT_EQ(a->ComputeCaloricValue(value, false), TComputeResult::MissingValue); // b yields nothing
    EXPECT_DOUBLE_EQ(value, 300);
    // b contributes its 100 g of weight but no alcohol: the wine gives 10 g of alcohol in 200 g in
    // all.
    EXPECT_EQ(a->ComputeAlcoholContent(value), TComputeResult::Complete);
    EXPECT_DOUBLE_EQ(value, 5); // 10 g of alcohol in 200 g
}

TEST_F(RecipeComputations, OneNutrientLeavesTheOthers)
{
    TFood *cheese = food(QStringLiteral("Käse"));
    cheese->FoodValues().SetCalcium(700);
    cheese->FoodValues().SetFat(30000);
    TRecipe *r = recipe(2);
    ingredient(*r, *cheese, 200, QStringLiteral("Gramm"));
    TFoodValues values;
    values.SetFat(5);
    values.SetVitaminB6(9);
    EXPECT_EQ(r->ComputeFoodValues(values, 25, true), TComputeResult::Complete);
    // 700 per 100 g × 200 g over 2 portions gives 700. Only this one nutrient is written, so the
    // preset Fat and VitaminB6 keep 5 and 9.
    EXPECT_DOUBLE_EQ(values.Calcium(), 700);
    EXPECT_EQ(values.Fat(), 5);
    EXPECT_EQ(values.VitaminB6(), 9);
    EXPECT_EQ(r->ComputeAllFoodValues(values, false), TComputeResult::NoPortions);
    // ComputeAllFoodValues rewrites every value, so VitaminB6 falls to 0 and fat is the whole
    // 30000 × 2.
    EXPECT_DOUBLE_EQ(values.Fat(), 60000);
    EXPECT_EQ(values.VitaminB6(), 0);
}

TEST_F(RecipeComputations, FlagsFromFoods)
{
    TFood *pork = food(QStringLiteral("Speck"));
    pork->SetFlags({TFoodFlag::ffPork});
    TFood *leek = food(QStringLiteral("Lauch"));
    leek->SetFlags({TFoodFlag::ffVegetarian, TFoodFlag::ffVegan});
    TRecipe *r = recipe(1);
    r->SetFlags({TRecipeFlag::rfVegetarian, TRecipeFlag::rfLowFat});
    ingredient(*r, *pork, 100, QStringLiteral("Gramm"));
    ingredient(*r, *leek, 100, QStringLiteral("Gramm"));
    EXPECT_EQ(r->ComputeFlags({}), TComputeResult::Complete);
    // The pork removes rfVegetarian and adds rfPork, while rfLowFat stays untouched.
    EXPECT_EQ(r->Flags(), TRecipeFlags({TRecipeFlag::rfPork, TRecipeFlag::rfLowFat}));
    EXPECT_EQ(r->ComputeFlags({}), TComputeResult::NoIngredients); // nothing changed the second time

    TRecipe *missing = recipe(1);
    ingredient(*missing, *leek, 1, QStringLiteral("Gramm"))->SetName(QStringLiteral("Porree"));
    EXPECT_EQ(missing->ComputeFlags({}), TComputeResult::LinkMissing);
    // On a missing link no flags are set at all.
    EXPECT_TRUE(missing->Flags().isEmpty());
    EXPECT_EQ(recipe(1)->ComputeFlags({}), TComputeResult::NoIngredients);
}

TEST_F(RecipeComputations, AllergensAreOnlyAdded)
{
    TFood *bread = food(QStringLiteral("Brot"));
    bread->SetAllergens({TAllergen::alGluten});
    TRecipe *r = recipe(1);
    r->SetAllergens({TAllergen::alEgg});
    r->SetValuesSet(false);
    ingredient(*r, *bread, 50, QStringLiteral("Gramm"));
    EXPECT_EQ(r->ComputeAllergens({}), TComputeResult::Complete);
    EXPECT_EQ(r->Allergens(), TAllergens({TAllergen::alEgg, TAllergen::alGluten}));
    // Computing allergens leaves the ValuesSet mark alone.
    EXPECT_FALSE(r->ValuesSet());
    EXPECT_EQ(r->ComputeAllergens({}), TComputeResult::NoIngredients);
    EXPECT_EQ(r->ComputeAllergens({TAllergen::alFish}), TComputeResult::NoIngredients);
}

TEST_F(RecipeComputations, StockIsBookedInTheFoodsUnit)
{
    TFood *flour = food(QStringLiteral("Mehl"));
    flour->SetStockUnit(TStockUnit::Kilogram);
    flour->SetStock(2);
    TFood *eggs = food(QStringLiteral("Eier"));
    eggs->SetWeightPerUnit(60);
    eggs->SetStockUnit(TStockUnit::Pieces);
    eggs->SetStock(3);
    TFood *salt = food(QStringLiteral("Salz")); // keeps no stock
    TRecipe *r = recipe(4);
    ingredient(*r, *flour, 500, QStringLiteral("Gramm"));
    ingredient(*r, *eggs, 4);
    ingredient(*r, *salt, 5, QStringLiteral("Gramm"));
    EXPECT_TRUE(r->ConsumeStock(2)); // half the recipe
    // Half of 500 g is 0.25 kg, so 2 − 0.25 leaves 1.75. Half of 4 eggs, counted in pieces, takes
    // 3 down to 1.
    EXPECT_DOUBLE_EQ(flour->Stock(), 1.75);
    EXPECT_DOUBLE_EQ(eggs->Stock(), 1);
    EXPECT_EQ(salt->Stock(), -1);
    EXPECT_TRUE(r->ConsumeStock(0)); // the recipe's own portions
    EXPECT_DOUBLE_EQ(flour->Stock(), 1.25);
    // The full 4 eggs would take the stock below zero, so the test expects it to end at 0.
    EXPECT_EQ(eggs->Stock(), 0);
}

TEST_F(RecipeComputations, UnitsKnown)
{
    TRecipe *r = recipe(1);
    r->AddIngredient()->SetUnit(QStringLiteral("Tasse"));
    // An ingredient with no unit still counts as known.
    r->AddIngredient();
    // Name, plural or German abbreviation, whatever the letter case; an English one is none.
    for (const char *unit : {"Tassen", "EL", "g", "Sch.", "gramm"})
        r->AddIngredient()->SetUnit(QString::fromUtf8(unit));
    EXPECT_TRUE(r->AllUnitsKnown());
    TIngredient *flour = r->AddIngredient();
    flour->SetUnit(QStringLiteral("g"));
    flour->SetAmount(250);
    EXPECT_EQ(flour->WeightInGrams(), 250.0) << "a known unit weighs";
    TRecipe *english = recipe(1);
    english->AddIngredient()->SetUnit(QStringLiteral("cup"));
    EXPECT_FALSE(english->AllUnitsKnown());
    r->AddIngredient()->SetUnit(QStringLiteral("Handvoll"));
    // One unknown unit is enough to make AllUnitsKnown false.
    EXPECT_FALSE(r->AllUnitsKnown());
}

} // namespace
