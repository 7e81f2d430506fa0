/*
 * Checks how nutrient values turn into settings-style text and back. It covers the exact copied
 * layout, the number format, a lossless round trip, what pasted settings text may change, the
 * fallback to the nutrient text parser, and input that changes nothing. Each reading test starts
 * from distinctValues, so a nutrient that is left alone, or one written to the wrong key, shows as
 * a mismatch.
 */
#include "foods/FoodValuesText.h"
#include "model/FieldCodes.h"
#include "model/FoodValues.h"

#include <gtest/gtest.h>

namespace {

// Every nutrient set to a different value, so a swapped key shows.
TFoodValues distinctValues()
{
    // Each nutrient code gets 1000 plus its code, so no two nutrients share a value and every
    // value is nonzero.
    TFoodValues values;
    for (int code = FieldCode::FirstNutrient; code <= FieldCode::LastNutrient; ++code)
        values.SetValue(code, 1000.0 + code);
    return values;
}

void expectSameValues(const TFoodValues &actual, const TFoodValues &expected)
{
    // A failure message names the nutrient by its settings key rather than by its number.
    for (int code = FieldCode::FirstNutrient; code <= FieldCode::LastNutrient; ++code)
        EXPECT_EQ(actual.GetValue(code), expected.GetValue(code)) << TFoodValues::SettingsKey(code).toStdString();
}

} // namespace

TEST(FoodValuesText, CopiedTextIsTheSettingsSectionWithCrLf)
{
    // Only Fat is nonzero, so the expected text shows the key order and that zero values are still
    // written out.
    TFoodValues values;
    values.SetFat(2500);
    // The text uses CRLF throughout: a title comment line, a blank line, the section header, then
    // one key per nutrient with no blank line at the end.
    const QString expected = QStringLiteral(
        "; Kulinaro Naehrwerte\r\n\r\n[FoodValues]\r\n"
        "Carbohydrate=0\r\nFat=2500\r\nProtein=0\r\nRoughage=0\r\nSugar=0\r\nVitaminA=0\r\nVitaminB1=0\r\n"
        "VitaminB2=0\r\nVitaminB6=0\r\nVitaminB12=0\r\nVitaminC=0\r\nVitaminD3=0\r\nVitaminE=0\r\nCalcium=0\r\n"
        "Chloride=0\r\nCopper=0\r\nFluoride=0\r\nIodine=0\r\nIron=0\r\nMagnesium=0\r\nMangan=0\r\n"
        "Phosphorus=0\r\nPotassium=0\r\nSodium=0\r\nSulphur=0\r\nZinc=0\r\n");
    EXPECT_EQ(FoodValuesToText(values), expected);
}

TEST(FoodValuesText, NumbersInTheSettingsForm)
{
    TFoodValues values;
    // A very small value is written with a comma as decimal mark and an upper-case E exponent, and
    // 0.25 keeps its leading zero.
    values.SetFat(1.5e-7);
    values.SetProtein(0.25);
    const QString text = FoodValuesToText(values);
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nFat=1,5E-7\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nProtein=0,25\r\n")));
}

// Values of up to 15 significant digits, as the text keeps them.
TEST(FoodValuesText, CopyThenPasteGivesTheSameValues)
{
    // Each sample belongs to one nutrient in code order, and the mix covers zero, tiny, huge and
    // 15-digit values.
    const double samples[TFoodValues::ValueCount] = {
        0.25,   1e-7,     123456.789, 0,       2500,    0.001,  7e20,    12.5,   1.5e-7,
        99999.9, 0.333333333333333, 42, 1e-5, 3.14159, 1000000, 0.1, 0.7, 58700,
        2.4e-3, 65535.5, 8,       1e15,      123456789012345, 0.05, 4.2, 0.0024,
    };
    TFoodValues values;
    for (int code = FieldCode::FirstNutrient; code <= FieldCode::LastNutrient; ++code)
        values.SetValue(code, samples[code - FieldCode::FirstNutrient]);
    // The target starts with distinct values, so a nutrient the paste skipped keeps a value that
    // no sample has and the comparison fails.
    TFoodValues pasted = distinctValues();
    ASSERT_TRUE(FoodValuesFromText(FoodValuesToText(values), pasted));
    expectSameValues(pasted, values);
}

// A settings text changes only the nutrients it names in a readable number;
// keys and section match without regard to case; comma and point both read.
TEST(FoodValuesText, SettingsTextChangesOnlyWhatItHolds)
{
    // Each row is a pasted text and the Fat it should leave; 1013 is the value distinctValues
    // gives Fat, meaning Fat stays unchanged.
    const struct {
        const char *text;
        double fat;
    } cases[] = {
        {"; Kulinaro Naehrwerte\r\n\r\n[FoodValues]\r\nfat=2500,5\r\n", 2500.5},
        {"; Kulinaro Naehrwerte\n[foodvalues]\nFAT=2500.5", 2500.5},
        {"; Kulinaro Naehrwerte\r\n\r\n[FoodValues]\r\nFat=viel\r\n", 1013},
        {"; Kulinaro Naehrwerte\r\n\r\n[Andere]\r\nFat=1\r\n", 1013},
        {"; Kulinaro Naehrwerte", 1013},
    };
    for (const auto &c : cases) {
        TFoodValues values = distinctValues();
        // Every row must report success, even when it changes nothing: an unreadable number, a
        // foreign section, or only the title line.
        EXPECT_TRUE(FoodValuesFromText(QString::fromUtf8(c.text), values)) << c.text;
        TFoodValues expected = distinctValues();
        expected.SetFat(c.fat);
        // All other nutrients must keep their distinct values, which shows a row touches Fat at
        // most.
        expectSameValues(values, expected);
    }
}

TEST(FoodValuesText, OtherTextGoesToTheNutrientTextParser)
{
    // The title line with a trailing blank is no settings text.
    const QString page = QStringLiteral("; Kulinaro Naehrwerte \r\n\r\n[FoodValues]\r\nFat=2500\r\n"
                                        "N\u00E4hrwerte f\u00FCr 100 g\r\nFett\r\n12,5 g\r\nProtein\r\n3 g\r\n");
    // Because the title line does not match exactly, the settings line Fat=2500 is ignored and
    // only the German nutrient list below it is read.
    TFoodValues values = distinctValues();
    ASSERT_TRUE(FoodValuesFromText(page, values));
    TFoodValues expected = distinctValues();
    // The parser's "12,5 g" lands as 12500 and "3 g" as 3000, a factor of 1000 over the gram
    // figure.
    expected.SetFat(12500);
    expected.SetProtein(3000);
    expectSameValues(values, expected);
}

TEST(FoodValuesText, TextWithoutNutrientsChangesNothing)
{
    // The three inputs are an empty string, a settings text whose title has a trailing blank, and
    // text with no nutrient words; each must return false.
    for (const QString &text : {QString(), QStringLiteral("; Kulinaro Naehrwerte \r\n[FoodValues]\r\nFat=2500\r\n"),
                                QStringLiteral("Einkaufsliste\r\nMilch\r\n")}) {
        TFoodValues values = distinctValues();
        EXPECT_FALSE(FoodValuesFromText(text, values)) << text.toStdString();
        // A false result must also leave every value as it was, not half-applied.
        expectSameValues(values, distinctValues());
    }
}
