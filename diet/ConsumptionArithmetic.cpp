/*
 * Stateless helpers that turn per-kg energies and durations into the numbers and German-formatted
 * texts of the consumption presets and activities. Every energy text passes through EnergyInScale
 * before formatting, so a caloric scale of 1 shows kcal and any other value shows kJ.
 */
#include "diet/ConsumptionArithmetic.h"

#include "model/PersonEnergy.h"
#include "platform/GermanFormat.h"

#include <cmath>

bool PresetFitsDay(std::int64_t minutes)
{
    // A full day of 1440 minutes still fits; 1441 does not.
    return minutes <= MinutesPerDay;
}

bool PresetCanBeConfirmed(const QString &name, std::int64_t minutes)
{
    return !name.isEmpty() && PresetFitsDay(minutes);
}

QString DurationHoursText(std::int64_t minutes)
{
    return GermanFormat::numberGrouped(double(minutes) / 60.0, 1);
}

double EnergyInScale(double kilojoules, std::uint8_t caloricScale)
{
    // Only the value 1 converts to kcal; every other scale, not only 0, is taken as kJ.
    return caloricScale == 1 ? KJToKCal(kilojoules) : kilojoules;
}

double EnergyFromScale(double value, std::uint8_t caloricScale)
{
    return caloricScale == 1 ? KCalToKJ(value) : value;
}

QString EnergyText(double kilojoules, std::uint8_t caloricScale)
{
    return GermanFormat::numberGrouped(EnergyInScale(kilojoules, caloricScale), 1);
}

QString CalculatorText(double weightKg, double kilojoulesPerKg, std::uint8_t caloricScale)
{
    // A negative weight counts as 0, so the text never shows a negative energy; 70 kg at 4,5 kJ/kg
    // gives 315,0.
    const double energy = std::max(weightKg, 0.0) * EnergyInScale(kilojoulesPerKg, caloricScale);
    return GermanFormat::numberGrouped(energy, 1);
}

double ActivityEnergy(int minutes, double kilojoulesPerHour)
{
    // The rate is divided first: 90 minutes at 240 kJ/h gives 90 * 4 = 360 kJ.
    return double(minutes) * (kilojoulesPerHour / 60.0);
}

double HourlyRate(double kilojoules, int minutes)
{
    // This is the inverse of ActivityEnergy: 360 kJ over 90 minutes gives 240 per hour. Zero or
    // negative minutes give 0 instead of a division by zero.
    return minutes > 0 ? kilojoules / double(minutes) * 60.0 : 0.0;
}

QString PerKgText(double kilojoulesPerKg, std::uint8_t caloricScale, const QString &unit)
{
    return EnergyText(kilojoulesPerKg, caloricScale) + QLatin1Char(' ') + unit + QStringLiteral("/kg");
}

QString MinutesText(int minutes)
{
    return QString::number(minutes) + QStringLiteral(" min");
}

TPresetRowTexts PresetRowTexts(double kilojoulesPerKg, double weightKg, std::uint8_t caloricScale,
                               const QString &unit)
{
    TPresetRowTexts texts{PerKgText(kilojoulesPerKg, caloricScale, unit), QString()};
    // While the weight is 0 or below, the day column stays empty.
    if (weightKg > 0) {
        // Halves go to the even neighbour.
        const double day = std::nearbyint(weightKg * EnergyInScale(kilojoulesPerKg, caloricScale));
        // Zero decimals: 70 kg at 40,5 kJ/kg is 2835, shown grouped as "2.835" with the unit.
        texts.Day = GermanFormat::numberGrouped(day, 0) + QLatin1Char(' ') + unit;
    }
    return texts;
}
