/*
 * Checks the energy formulas for each kind of diet entry, the kcal and kJ round trip and its
 * display text, and the rule that enables OK for an entry. It also checks the inverse that turns
 * an activity's energy back into minutes.
 */
#include "diet/IntakeArithmetic.h"

#include <gtest/gtest.h>

TEST(IntakeArithmetic, EnergyOfEachKindOfEntry)
{
    struct Case {
        const char *What;
        int Energy;
        int Expected;
    };
    // Weights are in grams. 30 min is 0.5 h, and 0.5 x 70 kg x 20 gives 700. 150 x 70.5 gives
    // 10575, and 500 x 4.1868 = 2093.4 is kept as 2093. 600 g of 400 g portions is 1.5 x 2000, and
    // 2 pieces of 60 g at 250 per 100 g give 300. A zero weight yields 0, and a value past int's
    // range clamps to 2147483647.
    const Case cases[] = {
        {"30 min at 70 kg and 20 kJ/kg/h", ActivityDayEnergy(30, 70000, 20), 700},
        {"activity without a weight", ActivityDayEnergy(30, 0, 20), 0},
        {"preset of 150 kJ/kg at 70,5 kg", PresetDayEnergy(150, 70500), 10575},
        {"preset without a weight", PresetDayEnergy(150, 0), 0},
        {"500 kcal", IndividualEnergy(500, 1), 2093},
        {"500 kJ", IndividualEnergy(500, 0), 500},
        {"1 portion of 2000 kJ", RecipePortionsEnergy(1, 2000), 2000},
        {"600 g of 400 g portions", RecipeGramsEnergy(600, 400, 2000), 3000},
        {"grams without a portion weight", RecipeGramsEnergy(600, 0, 2000), 0},
        {"2 pieces of 60 g at 250 kJ/100 g", FoodPiecesEnergy(2, 60, 250), 300},
        {"150 g at 250 kJ/100 g", FoodGramsEnergy(150, 250), 375},
        // Halves go to the even neighbour.
        {"2,5 kJ", RoundedEnergy(2.5), 2},
        {"3,5 kJ", RoundedEnergy(3.5), 4},
        {"far too much", RoundedEnergy(1e12), 2147483647},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.Energy, c.Expected) << c.What;
}

TEST(IntakeArithmetic, AnEditedKcalValueStoresTheSameKilojoules)
{
    // 2093 / 4.1868 is 499.9, shown as 500, and 500 kcal converts back to the same 2093 kJ, so
    // confirming an unchanged entry keeps its energy. Unit 0 leaves the kJ as they are, and the
    // text groups thousands with a dot.
    const int shown = IndividualValueOf(2093, 1);
    EXPECT_EQ(shown, 500);
    EXPECT_EQ(IndividualEnergy(shown, 1), 2093);
    EXPECT_EQ(IndividualValueOf(2093, 0), 2093);
    EXPECT_EQ(EntryEnergyText(2093, 1).toStdString(), "500");
    EXPECT_EQ(EntryEnergyText(10575, 0).toStdString(), "10.575");
}

TEST(IntakeArithmetic, OkNeedsADescriptionEnergyAndADay)
{
    const QString text = QStringLiteral("Laufen");
    // A negative energy is accepted. An empty description, zero energy or day 0 each block OK.
    EXPECT_TRUE(EntryCanBeConfirmed(text, 700, 1));
    EXPECT_TRUE(EntryCanBeConfirmed(text, -1, 1));
    EXPECT_FALSE(EntryCanBeConfirmed(QString(), 700, 1));
    EXPECT_FALSE(EntryCanBeConfirmed(text, 0, 1));
    EXPECT_FALSE(EntryCanBeConfirmed(text, 700, 0));
}

TEST(IntakeArithmetic, ActivityMinutesFollowFromTheEnergy)
{
    // The rate is 3 times the kcal-to-kJ factor. A zero weight or a zero rate gives 0 minutes.
    const double laufen = 3 * 4.1868;
    EXPECT_EQ(ActivityMinutes(ActivityDayEnergy(30, 70500, laufen), 70500, laufen), 30);
    EXPECT_EQ(ActivityMinutes(ActivityDayEnergy(95, 82000, laufen), 82000, laufen), 95);
    EXPECT_EQ(ActivityMinutes(443, 0, laufen), 0);
    EXPECT_EQ(ActivityMinutes(443, 70500, 0), 0);
}
