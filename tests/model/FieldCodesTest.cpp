/*
 * Checks how numeric field codes map to the key and German title that stored files and menus use,
 * and how a title splits at its first dash into a group title and a short title.
 */
#include "model/FieldCodes.h"

#include <gtest/gtest.h>

TEST(FieldCodes, KeysAndTitlesAsStoredFilesUseThem)
{
    struct Case {
        int code;
        const char *key;
        const char *title;
    };
    // A code may have a key without a title (100, 105) or a title without a key (80, 93); gaps,
    // negative codes and codes past the end give empty strings for both.
    const Case cases[] = {
        {0, "Flags", "Eigenschaften"},
        {11, "AlcoholContent", "Nährwert-Alkohol"},
        {12, "FoodValue.Carbohydrate", "Nährwert-Kohlenhydrate"},
        {23, "FoodValue.VitaminD", "Vitamine-Vitamin D"},
        {36, "FoodValue.Sulphur", "Mineralstoffe-Sulfat"},
        {37, "FoodValue.Zinc", "Mineralstoffe-Zink"},
        {42, "Ingredients.Group", "Zutaten-Guppe"},
        {48, "Operations.Time", "Zubereitung-Dauer"},
        {58, "Dealer", "Händler"},
        {63, "Origin", "Land/Region"},
        {78, "Timestamp", "Änderungsdatum"},
        {80, "", "Ort"},
        {93, "", "Gewichte"},
        {100, "UserData1", ""},
        {105, "UserData6", ""},
        // Codes without an entry
        {-1, "", ""},
        {5, "", ""},
        {39, "", ""},
        {49, "", ""},
        {70, "", ""},
        {79, "", ""},
        {94, "", ""},
        {201, "", ""},
        {203, "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FieldCodeKey(c.code), QString::fromUtf8(c.key)) << c.code;
        EXPECT_EQ(FieldCodeTitle(c.code), QString::fromUtf8(c.title)) << c.code;
    }
}

TEST(FieldCodes, MenusSplitTheTitleAtItsFirstDash)
{
    EXPECT_EQ(FieldCodeShortTitle(12), QStringLiteral("Kohlenhydrate"));
    EXPECT_EQ(FieldCodeGroupTitle(12), QStringLiteral("Nährwert"));
    EXPECT_EQ(FieldCodeShortTitle(17), QStringLiteral("Vitamin A"));
    EXPECT_EQ(FieldCodeGroupTitle(17), QStringLiteral("Vitamine"));
    // A title with no dash is its own short title and has an empty group title.
    EXPECT_EQ(FieldCodeShortTitle(50), QStringLiteral("Name"));
    EXPECT_EQ(FieldCodeGroupTitle(50), QString());
    EXPECT_EQ(FieldCodeShortTitle(81), QStringLiteral("Mail"));
}
