/*
 * Turns the amounts typed in the consumption and intake dialogs into whole kJ. Each formula works
 * in double and ends in RoundedEnergy, which maps non-finite results to 0 and clamps to the int
 * range before rounding. A caloricScale of 1 means kcal; any other value means kJ.
 */
#include "diet/IntakeArithmetic.h"

#include "diet/ConsumptionArithmetic.h"
#include "model/PersonEnergy.h"
#include "platform/GermanFormat.h"

#include <cmath>
#include <limits>

int RoundedEnergy(double kilojoules)
{
    // The edits stop at 64000, but weights and rates multiply.
    constexpr double limit = std::numeric_limits<int>::max();
    // NaN or infinity gives 0. Clamping first keeps the conversion to int defined, since
    // converting a double beyond int's range is undefined behaviour.
    if (!std::isfinite(kilojoules))
        return 0;
    // nearbyint follows the current rounding mode; in the default mode halves go to the even
    // neighbour, e.g. 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(std::clamp(kilojoules, -limit, limit)));
}

int IndividualEnergy(int value, std::uint8_t caloricScale)
{
    return caloricScale == 1 ? RoundedEnergy(KCalToKJ(value)) : value;
}

int IndividualValueOf(int kilojoules, std::uint8_t caloricScale)
{
    return caloricScale == 1 ? RoundedEnergy(KJToKCal(kilojoules)) : kilojoules;
}

int ActivityDayEnergy(int minutes, int weightGrams, double kilojoulesPerKgHour)
{
    // E.g. 30 minutes at 70000 g and 10 kJ per kg and hour: 0.5 × 70 × 10 = 350 kJ.
    return RoundedEnergy(double(minutes) / 60.0 * (double(weightGrams) / 1000.0 * kilojoulesPerKgHour));
}

int ActivityMinutes(int kilojoules, int weightGrams, double kilojoulesPerKgHour)
{
    // Guards both divisions; e.g. 1000 kJ at 80000 g and 10 kJ per kg and hour gives 1000 / 10 /
    // 80 × 60 = 75 minutes.
    if (weightGrams <= 0 || kilojoulesPerKgHour <= 0)
        return 0;
    return RoundedEnergy(double(kilojoules) / kilojoulesPerKgHour / (double(weightGrams) / 1000.0) * 60.0);
}

int PresetDayEnergy(double totalKilojoulesPerKg, int weightGrams)
{
    return RoundedEnergy(totalKilojoulesPerKg * double(weightGrams) / 1000.0);
}

int RecipePortionsEnergy(int portions, double kilojoulesPerPortion)
{
    return RoundedEnergy(double(portions) * kilojoulesPerPortion);
}

int RecipeGramsEnergy(int grams, double gramsPerPortion, double kilojoulesPerPortion)
{
    // E.g. 250 g at 500 g and 2000 kJ per portion gives 250 / 500 × 2000 = 1000 kJ.
    return gramsPerPortion > 0 ? RoundedEnergy(double(grams) / gramsPerPortion * kilojoulesPerPortion) : 0;
}

int FoodPiecesEnergy(int pieces, double gramsPerPiece, double kilojoulesPer100g)
{
    // E.g. 3 pieces of 50 g at 1000 kJ per 100 g: 3 × 50 × 1000 / 100 = 1500 kJ.
    return RoundedEnergy(double(pieces) * gramsPerPiece * kilojoulesPer100g / 100.0);
}

int FoodGramsEnergy(int grams, double kilojoulesPer100g)
{
    return RoundedEnergy(double(grams) * kilojoulesPer100g / 100.0);
}

QString EntryEnergyText(int kilojoules, std::uint8_t caloricScale)
{
    return GermanFormat::numberGrouped(EnergyInScale(kilojoules, caloricScale), 0);
}

bool EntryCanBeConfirmed(const QString &description, int energy, int dayCount)
{
    // The energy need only be non-zero, so negative values pass.
    return !description.isEmpty() && energy != 0 && dayCount > 0;
}
