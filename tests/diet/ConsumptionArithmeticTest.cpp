/*
 * Checks the arithmetic and text helpers behind the consumption dialogs: a preset's total duration
 * against one day, energy per activity and per hour, the kJ/kcal conversion, and German-formatted
 * texts with decimal commas and dot thousands separators. Each case table runs in a loop under a
 * scoped trace, so a failing row names its input.
 */
#include "diet/ConsumptionArithmetic.h"
#include "model/ConsumptionPreset.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Builds a throwaway preset with one activity per duration and returns the preset's own summed
// duration, so the total is reached through the preset rather than summed here.
std::int64_t presetMinutes(std::initializer_list<int> durations)
{
    TConsumptionPreset preset;
    for (const int minutes : durations)
        preset.ActivityList().Add()->SetDuration(std::uint16_t(minutes));
    return preset.TotalDuration();
}

} // namespace

TEST(ConsumptionArithmetic, APresetFillsADayButNoMore)
{
    struct Case {
        std::initializer_list<int> Durations;
        const char *Hours;
        bool Confirmable;
    };
    const Case cases[] = {
        {{480, 600, 360}, "24,0", true},
        {{480, 600, 361}, "24,0", false},
        {{90}, "1,5", true},
        // A 16-bit sum would wrap to 1440 minutes.
        {{64000, 2976}, "1.116,3", false},
    };
    for (const Case &c : cases) {
        // 480+600+360 is 1440 minutes, exactly one day, so it can be confirmed; one more minute
        // tips it over; 64000+2976 is 66976 minutes, about 1116,3 hours.
        const std::int64_t minutes = presetMinutes(c.Durations);
        SCOPED_TRACE(minutes);
        EXPECT_EQ(DurationHoursText(minutes).toStdString(), c.Hours);
        EXPECT_EQ(PresetCanBeConfirmed(QStringLiteral("Bürotag"), minutes), c.Confirmable);
    }
    // A preset without a name cannot be confirmed even at a valid 600 minutes.
    EXPECT_FALSE(PresetCanBeConfirmed(QString(), 600));
}

TEST(ConsumptionArithmetic, ActivityEnergyAndCalculator)
{
    const double energy = ActivityEnergy(90, 3.0);
    // 90 minutes at 3.0 per hour: 3.0 × 90 / 60 = 4.5.
    EXPECT_DOUBLE_EQ(energy, 4.5);
    EXPECT_EQ(EnergyText(energy, 0).toStdString(), "4,5");
    // The calculator multiplies by the weight: 80 × 4.5 = 360; a weight of zero gives zero.
    EXPECT_EQ(CalculatorText(80, energy, 0).toStdString(), "360,0");
    EXPECT_EQ(CalculatorText(0, energy, 0).toStdString(), "0,0");
    // 3 kcal per hour and kg.
    EXPECT_EQ(EnergyText(12.5604, 1).toStdString(), "3,0");
    // Scale 1 is kcal, converted at 4.1868 kJ each: 3.0 × 4.1868 = 12.5604, the reverse of the
    // text check above.
    EXPECT_DOUBLE_EQ(EnergyFromScale(3.0, 1), 12.5604);
    EXPECT_DOUBLE_EQ(HourlyRate(energy, 90), 3.0);
    // Zero minutes yield 0 instead of a division by zero.
    EXPECT_EQ(HourlyRate(energy, 0), 0.0);
}

TEST(ConsumptionArithmetic, PresetRowTexts)
{
    struct Case {
        double PerKg;
        double Weight;
        std::uint8_t Scale;
        const char *Unit;
        const char *PerKgText;
        const char *DayText;
    };
    const Case cases[] = {
        {40.5, 70, 0, "kJ", "40,5 kJ/kg", "2.835 kJ"},
        {40.5, 70, 1, "kCal", "9,7 kCal/kg", "677 kCal"},
        {40.5, 0, 0, "kJ", "40,5 kJ/kg", ""},
        // Halves go to the even neighbour.
        {2.5, 1, 0, "kJ", "2,5 kJ/kg", "2 kJ"},
        {3.5, 1, 0, "kJ", "3,5 kJ/kg", "4 kJ"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.PerKgText);
        // In kJ: 40,5 × 70 = 2835; in kCal: 40,5 / 4.1868 ≈ 9,67 per kg, and 9,67 × 70 ≈ 677; with
        // weight zero the day text stays empty.
        const TPresetRowTexts texts = PresetRowTexts(c.PerKg, c.Weight, c.Scale, QString::fromUtf8(c.Unit));
        EXPECT_EQ(texts.PerKg.toStdString(), c.PerKgText);
        EXPECT_EQ(texts.Day.toStdString(), c.DayText);
    }
    EXPECT_EQ(MinutesText(480).toStdString(), "480 min");
}
