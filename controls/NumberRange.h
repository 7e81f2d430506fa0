#pragma once

// The range a typed number may take, by what it means. Beyond it a number is a
// typing slip that would spoil every sum it enters.
struct TNumberRange {
    double Min = 0;
    double Max = 0;
};

namespace NumberRange {

// Amounts of ingredients and goods, factors: no household amount comes near
// the end, and a negative amount weighs, costs and feeds nothing.
inline constexpr TNumberRange Amount{0.0, 999999.0};
// Amounts of a shopping list's goods: below 0 an amount means "mehr als" its
// magnitude, which has the same end.
inline constexpr TNumberRange ShoppingAmount{-Amount.Max, Amount.Max};
// Euros per kilogram, litre or piece.
inline constexpr TNumberRange Price{0.0, 100000.0};
// Kilojoules in 100 g: pure fat, the richest food, holds about 3.700.
inline constexpr TNumberRange EnergyPer100g{0.0, 4000.0};
// Milligrams of a nutrient in 100 g: at most the whole 100 g.
inline constexpr TNumberRange MilligramsPer100g{0.0, 100000.0};
// Grams of a nutrient in 100 g.
inline constexpr TNumberRange GramsPer100g{0.0, 100.0};
// Grams of a nutrient in one recipe portion: less than 10 kg, a whole cake
// served as one included, so that the value also shows in milligrams.
inline constexpr TNumberRange GramsPerPortion{0.0, 9999.0};
// Milligrams of a nutrient in one recipe portion, the same bound.
inline constexpr TNumberRange MilligramsPerPortion{0.0, 9999000.0};
// Percent, such as alcohol by volume.
inline constexpr TNumberRange Percent{0.0, 100.0};
// Grams of one piece, up to a whole pumpkin or ham.
inline constexpr TNumberRange PieceWeight{0.0, 100000.0};
// Kilograms a person weighs.
inline constexpr TNumberRange BodyWeight{1.0, 400.0};
// Kilograms a person weighs where 0 stands for not known.
inline constexpr TNumberRange BodyWeightOrNone{0.0, 400.0};
// Metres a person measures, 0 when not known; the tallest measured was 2,72.
inline constexpr TNumberRange BodyHeight{0.0, 3.0};
// Minutes of one activity on one day.
inline constexpr TNumberRange MinutesOfADay{0.0, 1440.0};
// What one diet-calendar entry counts: kilojoules or kilocalories, grams, portions
// or pieces, and the energy of an activity per hour and kilogram.
inline constexpr TNumberRange DietEntry{0.0, 64000.0};
// Kilojoules of one recipe portion: a whole cake served as one stays below.
inline constexpr TNumberRange EnergyPerPortion{0.0, 100000.0};
// Grams of one recipe portion; a complete meal weighs about 500.
inline constexpr TNumberRange PortionWeight{0.0, 5000.0};
// A food's stock in grams, kilograms or pieces.
inline constexpr TNumberRange Stock{0.0, 1000000.0};
// A recipe's stored portions as its portion box shows them: a recipe read with
// none (an import) shows one, as it is saved, instead of a number the box refuses.
[[nodiscard]] inline int ShownPortions(int portions)
{
    return portions < 1 ? 1 : portions > 255 ? 255 : portions;
}
// Points of a document's font.
inline constexpr TNumberRange FontSize{2.0, 50.0};
// Portions of a recipe or of each menu of a meal plan: one byte in the files.
inline constexpr TNumberRange RecipePortions{1.0, 255.0};
// Portions the recipe viewer scales a recipe to.
inline constexpr TNumberRange ViewedPortions{1.0, 99.0};
// The factor prices are changed by: from nothing to a hundredfold.
inline constexpr TNumberRange PriceFactor{0.0, 100.0};

}
