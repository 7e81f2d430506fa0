/*
 * Checks ApplySetAction, which turns a held flag set into a new one by adding, removing or
 * replacing chosen flags. It runs case tables on allergen and food-property sets, compared by raw
 * bits, and a compile-time check on recipe flags.
 */
#include "model/FoodTypes.h"
#include "model/RecipeTypes.h"
#include "model/SetAction.h"

#include <gtest/gtest.h>

TEST(SetAction, AllergensAddRemoveOrReplace)
{
    using A = TAllergen;
    // Each row gives the set before, the chosen flags, the action and the set expected. The rows
    // also show that adding a flag already there, or removing one that is absent, leaves the set
    // unchanged, and that replacing with nothing empties it.
    const struct {
        TAllergens items;
        TAllergens chosen;
        TSetAction action;
        TAllergens expected;
    } cases[] = {
        {{A::alGluten, A::alEgg}, {A::alGluten}, TSetAction::Remove, {A::alEgg}},
        {{A::alEgg}, {A::alSoya}, TSetAction::Add, {A::alEgg, A::alSoya}},
        {{A::alEgg, A::alGluten}, {A::alSoya, A::alSulfite}, TSetAction::Replace, {A::alSoya, A::alSulfite}},
        {{A::alEgg}, {A::alEgg}, TSetAction::Add, {A::alEgg}},
        {{A::alEgg}, {A::alSulfite}, TSetAction::Remove, {A::alEgg}},
        {{A::alSulfite, A::alCrustacean}, {A::alSulfite, A::alCrustacean}, TSetAction::Remove, {}},
        {{A::alEgg}, {}, TSetAction::Replace, {}},
    };
    // The action is printed as an integer so a failing row shows which action it ran.
    for (const auto &c : cases)
        EXPECT_EQ(ApplySetAction(c.items, c.chosen, c.action).bits(), c.expected.bits()) << int(c.action);
}

TEST(SetAction, FoodPropertiesAddRemoveOrReplace)
{
    using F = TFoodFlag;
    const struct {
        TFoodFlags items;
        TFoodFlags chosen;
        TSetAction action;
        TFoodFlags expected;
    } cases[] = {
        {{F::ffVegetarian, F::ffVegan}, {F::ffVegan}, TSetAction::Remove, {F::ffVegetarian}},
        {{F::ffVegetarian}, {F::ffKosher}, TSetAction::Add, {F::ffVegetarian, F::ffKosher}},
        {{F::ffPork, F::ffKosher}, {F::ffVegan}, TSetAction::Replace, {F::ffVegan}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ApplySetAction(c.items, c.chosen, c.action).bits(), c.expected.bits()) << int(c.action);
}

// The action is one template; the recipe flags take it as they are.
static_assert(ApplySetAction(TRecipeFlags::fromBits(0x05), TRecipeFlags::fromBits(0x04), TSetAction::Remove).bits()
              == 0x01);
