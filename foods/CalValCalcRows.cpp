/*
 * Computes the grams and kilojoules of one calculator row from its amount, unit text and food, and
 * formats row, list and per-amount energies as kJ or kCal text. Row texts round to the nearest
 * whole number, while the list sum and the per-amount text cut toward zero.
 */
#include "foods/CalValCalcRows.h"

#include "model/Food.h"
#include "model/PersonEnergy.h"
#include "model/ScaleUnitList.h"
#include "platform/GermanFormat.h"

#include <cmath>

namespace {

QString unitSuffix(bool kcal)
{
    return kcal ? QStringLiteral(" kCal") : QStringLiteral(" kJ");
}

} // namespace

double CalculatorRowWeight(double amount, const QString &unitText, const TFood *food, const TScaleUnitList &units)
{
    if (!food)
        return 0.0;
    // A blank unit counts pieces: 3 with a weight per unit of 50 gives 150 g. This path skips the
    // amount check below.
    if (unitText.isEmpty() && food->WeightPerUnit() > 0)
        return amount * food->WeightPerUnit();
    const TScaleUnit *unit = units.FindByName(unitText);
    // A non-positive amount or a unit name not in the list weighs nothing.
    if (!(amount > 0) || !unit)
        return 0.0;
    const double grams = unit->ToGrams(food->Character(), amount);
    // A piece unit can give 0 g for the food's consistency. It then falls back to the food's own
    // piece weight.
    if (grams == 0 && food->WeightPerUnit() > 0 && unit->IsPieceUnit())
        return amount * food->WeightPerUnit();
    return grams;
}

bool CalculatorFoodCounts(const TFood *food)
{
    // A negative caloric value marks a food stored without values. Zero still counts.
    return food && food->CaloricValue() >= 0;
}

double CalculatorRowEnergy(double grams, const TFood *food)
{
    if (!(grams > 0) || !CalculatorFoodCounts(food))
        return 0.0;
    // The caloric value is per 100 g: 200 g at 350 gives 700 kJ.
    return grams * food->CaloricValue() / 100.0;
}

QString CalculatorEnergyText(double kilojoules, bool kcal)
{
    // nearbyint rounds halves to the even neighbour.
    const double shown = std::nearbyint(kcal ? KJToKCal(kilojoules) : kilojoules);
    return GermanFormat::numberGrouped(shown, 0) + unitSuffix(kcal);
}

QString CalculatorSumText(int totalEnergy, bool kcal)
{
    // The kCal sum is truncated, so a value that converts to 716.9 shows as 716. A row text would
    // round it to 717.
    const double shown = kcal ? std::trunc(KJToKCal(totalEnergy)) : double(totalEnergy);
    return GermanFormat::numberGrouped(shown, 0) + unitSuffix(kcal);
}

QString CalculatorAmountEnergyText(int totalEnergy, int totalWeight, int amount, bool kcal)
{
    double energy = 0.0;
    // A zero weight or amount would divide by zero, so the energy stays 0.
    if (totalWeight != 0 && amount != 0) {
        // The mix is scaled by weight. 3000 kJ over 600 g with amount 300 gives factor 2 and 1500
        // kJ. The qint64 cast below cuts any fraction toward zero.
        const double factor = double(totalWeight) / amount;
        energy = totalEnergy / factor;
    }
    return QString::number(qint64(kcal ? KJToKCal(energy) : energy)) + unitSuffix(kcal);
}
