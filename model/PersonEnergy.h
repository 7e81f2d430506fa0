#pragma once

#include <QString>

#include <cstdint>

// Energy is kept in kilojoules everywhere and shown in kilocalories when the
// settings ask for it.
inline constexpr double KilojoulesPerKilocalorie = 4.1868;

[[nodiscard]] constexpr double KCalToKJ(double kilocalories)
{
    return kilocalories * KilojoulesPerKilocalorie;
}

[[nodiscard]] constexpr double KJToKCal(double kilojoules)
{
    return kilojoules / KilojoulesPerKilocalorie;
}

// How a person's daily basic energy need is estimated; the setting
// MetabolicCalculationType keeps the number.
enum class TEnergyNeedMethod : std::uint8_t {
    SimpleEstimate = 0,
    HarrisBenedict = 1,
    BrocaIndex = 2,
    MifflinStJeor = 3,
};
inline constexpr int EnergyNeedMethodCount = 4;

// The names of the settings dialog's choice list; empty for other numbers.
[[nodiscard]] inline QString EnergyNeedMethodName(TEnergyNeedMethod method)
{
    switch (method) {
    case TEnergyNeedMethod::SimpleEstimate:
        return QStringLiteral("Einfache Abschätzung");
    case TEnergyNeedMethod::HarrisBenedict:
        return QStringLiteral("Harris-Benedict-Formel");
    case TEnergyNeedMethod::BrocaIndex:
        return QStringLiteral("Broca-Index-Anpassung");
    case TEnergyNeedMethod::MifflinStJeor:
        return QStringLiteral("Mifflin-St.Jeor-Formel");
    }
    return {};
}
