/*
 * Holds a food's numbers taken from outside its editor against the ranges its fields take, and
 * keeps the earlier food's value wherever a new one would not fit. Nutrient values go through the
 * same check one field code at a time.
 */
#include "FoodFieldRanges.h"

#include "EnhancedEdit.h"

#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/PersonEnergy.h"
#include "util/Settings.h"

#include <algorithm>

namespace {

double shownEnergy(double kilojoules)
{
    // The value is checked in the unit the user sees, kilocalories when CaloricScale is 1.
    return Settings.CaloricScale == 1 ? KJToKCal(kilojoules) : kilojoules;
}

} // namespace

void KeepWhatFoodFieldsCannotHold(TFood &taken, const TFood &kept)
{
    if (!TypedNumberFits(taken.CostPerUnit(), FoodFieldRange::Cost))
        taken.SetCostPerUnit(kept.CostPerUnit());
    if (!TypedNumberFits(taken.WeightPerUnit(), FoodFieldRange::WeightPerUnit))
        taken.SetWeightPerUnit(kept.WeightPerUnit());
    if (!TypedNumberFits(taken.AlcoholContent(), FoodFieldRange::AlcoholContent))
        taken.SetAlcoholContent(kept.AlcoholContent());
    // Only a food with an energy of 0 or more is checked; a kept energy below 0 becomes 0, so the
    // food still has one.
    if (taken.CaloricValue() >= 0 && !TypedNumberFits(shownEnergy(taken.CaloricValue()), FoodFieldRange::CaloricValue))
        taken.SetCaloricValue(std::max(0.0, kept.CaloricValue()));
    KeepWhatNutrientFieldsCannotHold(taken.FoodValues(), kept.FoodValues(), FoodFieldRange::Nutrient);
}

void KeepWhatNutrientFieldsCannotHold(TFoodValues &taken, const TFoodValues &kept, TNumberRange milligrams)
{
    bool changed = false;
    for (int code = FieldCode::FirstNutrient; code <= FieldCode::LastNutrient; ++code) {
        if (TypedNumberFits(taken.GetValue(code), milligrams))
            continue;
        taken.SetValue(code, kept.GetValue(code));
        changed = true;
    }
    // Changed runs once, after all codes, and only when a value was replaced.
    if (changed)
        taken.Changed();
}
