/*
 * Tests the calorie calculator's per-row arithmetic and its texts. The fixture loads the scale
 * units and sets up three solid foods: flour with a value, eggs with a weight per piece, and salt
 * marked as having no value. Weight tests pass the loaded unit list to CalculatorRowWeight, and
 * energy tests feed grams to CalculatorRowEnergy. The text tests need no fixture: row texts round
 * half to even, sums and amount texts cut the fraction, and only row and sum texts group thousands
 * with dots.
 */
#include "foods/CalValCalcRows.h"
#include "model/Food.h"
#include "model/ScaleUnitList.h"
#include "store/Data.h"

#include <gtest/gtest.h>

namespace {

struct CalValCalcRows : ::testing::Test {
    TData data;
    TFood flour;
    TFood eggs;
    TFood salt;

    void SetUp() override
    {
        // The weight cases look unit names up in this list, so a failed load would turn every unit
        // case into 0 grams.
        ASSERT_TRUE(data.LoadScaleUnits());
        flour.SetCharacter(TSubstanceCharacter::chSolid);
        // The energy test reads this value per 100 g: 200 g of flour gives 200 / 100 × 1500 =
        // 3000.
        flour.SetCaloricValue(1500);
        eggs.SetCharacter(TSubstanceCharacter::chSolid);
        // Lets a piece count become grams: 3 eggs × 60 g = 180 g, with or without the "Stück"
        // unit.
        eggs.SetWeightPerUnit(60);
        eggs.SetCaloricValue(640);
        // Stored without values.
        salt.SetCharacter(TSubstanceCharacter::chSolid);
        // A negative value makes CalculatorFoodCounts false, so 200 g of salt adds no energy.
        salt.SetCaloricValue(-1);
    }
};

} // namespace

TEST_F(CalValCalcRows, WeightComesFromTheUnitOrTheWeightPerPiece)
{
    const struct {
        const char *what;
        double amount;
        const char *unit;
        const TFood *food;
        double grams;
    } cases[] = {
        {"grams", 200, "Gramm", &flour, 200},
        {"kilograms by plural", 1.5, "kilogramm", &flour, 1500},
        {"spoons of a solid", 2, "Esslöffel", &flour, 24},
        {"pieces without unit", 3, "", &eggs, 180},
        {"piece unit without weight", 2, "Stück", &eggs, 120},
        {"piece unit, no weight per piece", 2, "Stück", &flour, 0},
        {"abbreviation is no name", 200, "g", &flour, 0},
        {"unknown unit", 200, "Schachtel", &flour, 0},
        {"no amount", 0, "Gramm", &flour, 0},
        {"no food", 200, "Gramm", nullptr, 0},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_DOUBLE_EQ(
            CalculatorRowWeight(test.amount, QString::fromUtf8(test.unit), test.food, data.ScaleUnits()), test.grams);
    }
}

TEST_F(CalValCalcRows, EnergyCountsOnlyFoodsWithValues)
{
    EXPECT_DOUBLE_EQ(CalculatorRowEnergy(200, &flour), 3000);
    EXPECT_DOUBLE_EQ(CalculatorRowEnergy(0, &flour), 0);
    EXPECT_DOUBLE_EQ(CalculatorRowEnergy(200, &salt), 0);
    EXPECT_DOUBLE_EQ(CalculatorRowEnergy(200, nullptr), 0);
    EXPECT_TRUE(CalculatorFoodCounts(&flour));
    EXPECT_FALSE(CalculatorFoodCounts(&salt));
    EXPECT_FALSE(CalculatorFoodCounts(nullptr));
}

TEST(CalValCalcTexts, RowsRoundHalfToEvenSumsCut)
{
    EXPECT_EQ(CalculatorEnergyText(3000, false), QStringLiteral("3.000 kJ"));
    EXPECT_EQ(CalculatorEnergyText(3000, true), QStringLiteral("717 kCal"));
    // Half to even: 2.5 goes down to 2, while 3.5 on the next line goes up to 4.
    EXPECT_EQ(CalculatorEnergyText(2.5, false), QStringLiteral("2 kJ"));
    EXPECT_EQ(CalculatorEnergyText(3.5, false), QStringLiteral("4 kJ"));
    EXPECT_EQ(CalculatorEnergyText(1234567.4, false), QStringLiteral("1.234.567 kJ"));
    EXPECT_EQ(CalculatorSumText(3000, false), QStringLiteral("3.000 kJ"));
    EXPECT_EQ(CalculatorSumText(3000, true), QStringLiteral("716 kCal"));
    EXPECT_EQ(CalculatorSumText(0, false), QStringLiteral("0 kJ"));
}

TEST(CalValCalcTexts, AmountOfTheListInPlainDigits)
{
    const struct {
        int energy, weight, amount;
        bool kcal;
        const char *text;
    } cases[] = {
        {3000, 200, 100, false, "1500 kJ"},
        {3000, 200, 200, false, "3000 kJ"},
        {3000, 200, 1000, false, "15000 kJ"},
        {3000, 200, 200, true, "716 kCal"},
        {3000, 300, 100, false, "1000 kJ"},
        {1001, 3, 1, false, "333 kJ"},
        {3000, 0, 100, false, "0 kJ"},
        {3000, 200, 0, true, "0 kCal"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.text);
        // The expected value is energy / weight × amount with the fraction cut: 1001 / 3 × 1 =
        // 333.67 gives "333". A weight or amount of 0 gives 0, and no thousands dot is written, as
        // in "15000 kJ".
        EXPECT_EQ(CalculatorAmountEnergyText(test.energy, test.weight, test.amount, test.kcal),
                  QString::fromLatin1(test.text));
    }
}
