/*
 * Checks the free helper functions of FoodRoutines against fixed inputs. They cover German amount
 * and milligram texts, conversion between stock units, and names of allergens, flags and substance
 * characters. They also cover the translation of bit sets stored by older file versions, the foods
 * file header test and the letter filter. Each test compares returned texts or values only, so the
 * tests share no state and can run in any order.
 */
#include "model/FileHeader.h"
#include "model/FoodRoutines.h"

#include <QStringList>

#include <gtest/gtest.h>

using enum TStockUnit;
using enum TSubstanceCharacter;

TEST(FoodRoutines, AmountsInStockUnitsAreGermanTexts)
{
    // One amount to format. The stock unit and the substance character together pick the unit
    // text, so grams of a fluid are written as ml and kilograms of a gas as l.
    struct Case {
        TStockUnit unit;
        TSubstanceCharacter character;
        double amount;
        const char *text;
    };
    // German formatting shows in the expected texts: a comma for decimals and a dot for thousands
    // ("1.500 mg"). Pieces are shown as a whole number (2.4 gives "2"). Microlitres keep one
    // decimal, so 0.25 gives "0,3". The cast value 7 lies outside the named units and yields the
    // bare number without a unit.
    const Case cases[] = {
        {Gram, chFluid, 250, "250 ml"},
        {Gram, chSolid, 250, "250 g"},
        {Kilogram, chSolid, 1.2, "1,2 kg"},
        {Kilogram, chGas, 2, "2 l"},
        {Milligram, chFluid, 0.25, "0,3 µl"},
        {Milligram, chUnknown, 1500, "1.500 mg"},
        {Pieces, chSolid, 2.4, "2"},
        {TStockUnit(7), chSolid, 2.5, "2,5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatAmount(c.unit, c.character, c.amount), QString::fromUtf8(c.text)) << c.text;
}

TEST(FoodRoutines, ConvertsBetweenStockUnits)
{
    struct Case {
        TStockUnit from, to;
        double amount, weightPerPiece, result;
    };
    // With a weight per piece of 0, an amount converted to pieces passes through unchanged (500 g
    // stays 500). Otherwise pieces are scaled by it: 3 × 125 = 375 g, 1000 g / 250 = 4 pieces, and
    // 250000 mg / 125000 mg = 2 pieces. The unknown unit 9 returns the amount as it is.
    const Case cases[] = {
        {Gram, Pieces, 500, 0, 500},
        {Gram, Pieces, 500, 125, 4},
        {Pieces, Gram, 3, 125, 375},
        {Pieces, Kilogram, 4, 250, 1},
        {Kilogram, Pieces, 1, 250, 4},
        {Milligram, Pieces, 250000, 125, 2},
        {Pieces, Milligram, 2, 125, 250000},
        {Kilogram, Milligram, 2, 0, 2000000},
        {Milligram, Kilogram, 2000000, 0, 2},
        {Gram, Kilogram, 1500, 0, 1.5},
        {Pieces, Pieces, 3, 0, 3},
        {TStockUnit(9), Gram, 3, 1, 3},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(ConvertAmount(c.from, c.to, c.amount, c.weightPerPiece), c.result);
}

// From 1000 mg upward the text switches to grams with one decimal (1234567 mg gives "1.234,6 g",
// 2000 mg gives "2 g"). Below that it stays in mg, and 999.5 keeps three decimals.
TEST(FoodRoutines, MilligramTexts)
{
    EXPECT_EQ(FormatMilligrams(999.5), QStringLiteral("999,500 mg"));
    EXPECT_EQ(FormatMilligrams(1500), QStringLiteral("1,5 g"));
    EXPECT_EQ(FormatMilligrams(2000), QStringLiteral("2 g"));
    EXPECT_EQ(FormatMilligrams(0), QStringLiteral("0 mg"));
    EXPECT_EQ(FormatMilligrams(1234567), QStringLiteral("1.234,6 g"));
}

TEST(FoodRoutines, AllergenAndPropertyNames)
{
    const TAllergens eggAndGluten{TAllergen::alEgg, TAllergen::alGluten};
    EXPECT_EQ(AllergenText(eggAndGluten, true), QStringLiteral("Eier, Gluten"));
    EXPECT_EQ(AllergenText(eggAndGluten, false), QStringLiteral("Eier, Gluten (Klebereiweiß)"));
    EXPECT_EQ(AllergenText({}, false), QString());
    // A set with all 16 low bits on yields sixteen names joined by ", ".
    EXPECT_EQ(AllergenText(TAllergens::fromBits(0xFFFF), true).split(QStringLiteral(", ")).size(), 16);
    EXPECT_EQ(AllergenName(TAllergen::alNuts, true), QStringLiteral("Schalenfrüchte"));
    EXPECT_EQ(AllergenName(TAllergen::alSulfite), QStringLiteral("Sulfite"));
    EXPECT_EQ(FoodFlagName(TFoodFlag::ffPork), QStringLiteral("enthält Schweinefleisch"));
    EXPECT_EQ(FoodFlagName(TFoodFlag::ffKosher), QStringLiteral("koscher"));
    EXPECT_EQ(SubstanceCharacterName(chUnknown), QString());
    EXPECT_EQ(SubstanceCharacterName(chFluid), QStringLiteral("flüssig"));
    EXPECT_EQ(SubstanceCharacterName(chSolid), QStringLiteral("fest"));
}

TEST(FoodRoutines, OldSetsOfEarlierVersions)
{
    // Bit 15 of an old set maps to nothing, and no old bit at all yields alSaddlery.
    EXPECT_EQ(ConvertOldAllergens(1u << 12), TAllergens{TAllergen::alSesame});
    EXPECT_EQ(ConvertOldAllergens(1u << 15), TAllergens{});
    EXPECT_EQ(ConvertOldAllergens((1u << 13) | (1u << 14) | 0x0801),
              (TAllergens{TAllergen::alSoya, TAllergen::alSulfite, TAllergen::alCrustacean, TAllergen::alProtein}));
    EXPECT_FALSE(ConvertOldAllergens(0xFFFF).contains(TAllergen::alSaddlery));

    // Old flag bit 8 brings vegan and vegetarian together; the other bits in that case add
    // nothing.
    EXPECT_EQ(ConvertOldFoodFlags(2 | 4), (TFoodFlags{TFoodFlag::ffKosher, TFoodFlag::ffPork}));
    EXPECT_EQ(ConvertOldFoodFlags(8 | 16 | 1 | 32), (TFoodFlags{TFoodFlag::ffVegan, TFoodFlag::ffVegetarian}));
    EXPECT_EQ(ConvertFoodFlagsV430(0xF5).bits(), 0x05);
}

TEST(FoodRoutines, FoodFileHeaderAndLettersOnly)
{
    // A header of the foods kind with version and padding is accepted; another prefix of the same
    // length is rejected.
    EXPECT_TRUE(IsFoodFileHeader(QByteArray("Lebensmittel4.9.1    ")));
    EXPECT_FALSE(IsFoodFileHeader(QByteArray("Lebensm-liste4.9.1   ")));
    // Digits, punctuation and hyphens are dropped while spaces and umlauts stay, so "2x, " becomes
    // "x " and " & " leaves two spaces.
    EXPECT_EQ(LettersOnly(QStringLiteral("Weiß-Kohl 2x, Äpfel & Öl!")), QStringLiteral("WeißKohl x Äpfel  Öl"));
    EXPECT_EQ(LettersOnly(QString()), QString());
}
