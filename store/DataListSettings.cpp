/*
 * Keeps the list-wide display settings: each setter stores the value in Settings and passes it on
 * to the lists that use it. TakeListSettings applies the stored values again through the same
 * setters.
 */
#include "store/Data.h"

#include "model/FoodList.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "util/Settings.h"

void TData::SetEnergyUnit(TCaloricScale scale)
{
    Settings.CaloricScale = std::uint8_t(scale);
    // Every scale other than csCalories gets the "kJ" text.
    EnergyUnitText = scale == TCaloricScale::csCalories ? QStringLiteral("kCal") : QStringLiteral("kJ");
    Recipes().SetCaloricScale(scale);
    Foods().SetCaloricScale(scale);
    // Emitted after the lists are updated, so listeners read the new scale.
    Q_EMIT EnergyUnitChanged();
}

void TData::SetUsePNGImageFormat(bool value)
{
    Settings.UsePNGImageFormat = value;
    RecipeGroups().SetUsePNGImageFormat(value);
    Recipes().SetUsePNGImageFormat(value);
    Foods().SetUsePNGImageFormat(value);
}

void TData::TakeListSettings()
{
    SetUsePNGImageFormat(Settings.UsePNGImageFormat);
    // Any stored number other than csCalories's value falls back to joules.
    SetEnergyUnit(Settings.CaloricScale == std::uint8_t(TCaloricScale::csCalories) ? TCaloricScale::csCalories
                                                                                    : TCaloricScale::csJoule);
}
