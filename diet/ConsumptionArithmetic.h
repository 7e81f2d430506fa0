#pragma once

#include <QString>

#include <cstdint>

// The sums and texts of the consumption presets and their activities. Energies
// are kJ per kg of body weight; a caloric scale of 1 shows them in kcal.

// A day preset may be shorter than a day, never longer.
inline constexpr std::int64_t MinutesPerDay = 1440;
[[nodiscard]] bool PresetFitsDay(std::int64_t minutes);
// OK of the preset editor: a name and at most a day.
[[nodiscard]] bool PresetCanBeConfirmed(const QString &name, std::int64_t minutes);
// Hours with one decimal ("24,0").
[[nodiscard]] QString DurationHoursText(std::int64_t minutes);

[[nodiscard]] double EnergyInScale(double kilojoules, std::uint8_t caloricScale);
[[nodiscard]] double EnergyFromScale(double value, std::uint8_t caloricScale);
// One decimal in the unit shown ("4,5").
[[nodiscard]] QString EnergyText(double kilojoules, std::uint8_t caloricScale);
// The calculator: the body weight times the energy per kg, one decimal in the unit shown.
[[nodiscard]] QString CalculatorText(double weightKg, double kilojoulesPerKg, std::uint8_t caloricScale);

// An activity of a preset keeps its energy for its whole duration.
[[nodiscard]] double ActivityEnergy(int minutes, double kilojoulesPerHour);
// The hourly rate an activity of a preset was made with; 0 without a duration.
[[nodiscard]] double HourlyRate(double kilojoules, int minutes);

// The columns of a presets row: the energy per kg with its unit ("40,5 kJ/kg")
// and the day energy for the body weight, whole and grouped ("2.835 kJ"),
// empty while the weight is not above 0.
struct TPresetRowTexts {
    QString PerKg;
    QString Day;
};
[[nodiscard]] TPresetRowTexts PresetRowTexts(double kilojoulesPerKg, double weightKg, std::uint8_t caloricScale,
                                             const QString &unit);
// The energy column of an activity row ("4,5 kJ/kg") and its duration ("480 min").
[[nodiscard]] QString PerKgText(double kilojoulesPerKg, std::uint8_t caloricScale, const QString &unit);
[[nodiscard]] QString MinutesText(int minutes);
