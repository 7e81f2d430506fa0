#pragma once

// The range a typed number may take, by what it means. Beyond it a number is a
// typing slip that would spoil every sum it enters.
struct TNumberRange {
    double Min = 0;
    double Max = 0;
};

namespace NumberRange {

// Amounts of ingredients and goods, factors: no household amount comes near the ends.
inline constexpr TNumberRange Amount{-999999.0, 999999.0};
// Euros per kilogram, litre or piece.
inline constexpr TNumberRange Price{0.0, 100000.0};
// Kilojoules in 100 g: pure fat, the richest food, holds about 3.700.
inline constexpr TNumberRange EnergyPer100g{0.0, 4000.0};
// Milligrams of a nutrient in 100 g: at most the whole 100 g.
inline constexpr TNumberRange MilligramsPer100g{0.0, 100000.0};
// Grams of a nutrient in 100 g.
inline constexpr TNumberRange GramsPer100g{0.0, 100.0};
// Percent, such as alcohol by volume.
inline constexpr TNumberRange Percent{0.0, 100.0};
// Grams of one piece, up to a whole pumpkin or ham.
inline constexpr TNumberRange PieceWeight{0.0, 100000.0};
// Kilograms a person weighs.
inline constexpr TNumberRange BodyWeight{1.0, 400.0};
// Minutes of one activity on one day.
inline constexpr TNumberRange MinutesOfADay{0.0, 1440.0};

}
