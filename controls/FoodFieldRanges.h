#pragma once

#include "NumberRange.h"

class TFood;
class TFoodValues;

// What a food's number fields take: the food editor builds its fields with
// these ranges, and what comes from outside is held against the same.
namespace FoodFieldRange {

inline constexpr TNumberRange Cost = NumberRange::Price;
inline constexpr TNumberRange WeightPerUnit = NumberRange::PieceWeight;
inline constexpr TNumberRange AlcoholContent = NumberRange::Percent;
// In the energy unit the user chose.
inline constexpr TNumberRange CaloricValue = NumberRange::EnergyPer100g;
// Milligrams of a nutrient in 100 g, whether its row shows milligrams or grams.
inline constexpr TNumberRange Nutrient = NumberRange::MilligramsPer100g;

} // namespace FoodFieldRange

// Outside data (a product page, a pasted text) gives a food only what its
// fields hold: a number beyond its field's range is not taken and the food
// keeps kept's. A food given values (an energy of 0 or more) keeps an energy,
// 0 where kept has none.
void KeepWhatFoodFieldsCannotHold(TFood &taken, const TFood &kept);
// The same for nutrient values in milligrams, each held against the range.
void KeepWhatNutrientFieldsCannotHold(TFoodValues &taken, const TFoodValues &kept, TNumberRange milligrams);
