#pragma once

#include "model/FoodValues.h"
#include "store/ProductPageReaders.h"

class TFood;

// A nutrient value of a food as the page readers set it: its getter and setter,
// and whether the page gives it as salt for the sodium field.
struct TNutrientField
{
    double (TFoodValues::*get)() const;
    void (TFoodValues::*set)(double);
    bool salt = false;
};

inline constexpr TNutrientField FatField{&TFoodValues::Fat, &TFoodValues::SetFat};
inline constexpr TNutrientField CarbohydrateField{&TFoodValues::Carbohydrate, &TFoodValues::SetCarbohydrate};
inline constexpr TNutrientField SugarField{&TFoodValues::Sugar, &TFoodValues::SetSugar};
inline constexpr TNutrientField ProteinField{&TFoodValues::Protein, &TFoodValues::SetProtein};
inline constexpr TNutrientField RoughageField{&TFoodValues::Roughage, &TFoodValues::SetRoughage};
inline constexpr TNutrientField SaltField{&TFoodValues::Sodium, &TFoodValues::SetSodium, true};

// Sets the value (mg per 100 g, salt for a salt field) when it differs from the
// food's; a value that is no finite number is none and leaves the food's.
void SetFoodNutrient(TFood &food, const TNutrientField &field, double milligrams);

// Loads the picture at the address and gives it to the food; true when it did.
bool TakePicture(TFood &food, const TPictureLoader &loadPicture, const QString &address, TPictureFormat format);
