/*
 * Switches the energy unit between kCal and kJ in the settings, the label text and both lists,
 * then signals the change.
 */
#include "store/Data.h"

#include "model/FoodList.h"
#include "model/RecipeList.h"
#include "util/Settings.h"

void TData::SetEnergyUnit(TCaloricScale scale)
{
    Settings.CaloricScale = std::uint8_t(scale);
    EnergyUnitText = scale == TCaloricScale::csCalories ? QStringLiteral("kCal") : QStringLiteral("kJ");
    Recipes().SetCaloricScale(scale);
    Foods().SetCaloricScale(scale);
    Q_EMIT EnergyUnitChanged();
}
