#pragma once

// Results of the recipe's value computations, from complete to nothing
// computed; a later result outweighs an earlier one, so the order counts.
// A caller that drops one has not looked whether the value is whole.
enum class [[nodiscard]] TComputeResult : int {
    Complete = 0,
    // An ingredient without a usable weight.
    UnclearAmount = 1,
    // A food without a price or energy.
    MissingValue = 2,
    // No portion count, so a value per portion is the whole recipe's.
    NoPortions = 3,
    // A linked food or sub-recipe is missing.
    LinkMissing = 4,
    NoIngredients = 5,
};
