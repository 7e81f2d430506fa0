#include "model/IngredientWords.h"
#include "model/ScaleUnitList.h"
#include "util/ProgramFolders.h"

#include <gtest/gtest.h>

// A name whose first word is an amount, written apart from its unit or glued
// to it, is a line whose amount was not read; a name that only begins with a
// digit ("7-Up") names a food.
TEST(IngredientWords, OnlyANameWithoutALeadingAmountNamesAFood)
{
    TScaleUnitList units;
    ASSERT_EQ(units.LoadFromFile(FindBesideProgram(QStringLiteral("kulinaro.unt"))), TFileResult::Success);
    const struct {
        const char *name;
        bool namesAFood;
    } cases[] = {
        {"200g Mehl", false},       {"500ml Milch", false},       {"2EL Öl", false},
        {"1/2l Sahne", false},      {"1½kg Kartoffeln", false},   {"0,5l Wasser", false},
        {"3Dosen Tomaten", false},  {"2-3 Eier", false},          {"200 g Mehl", false},
        {"", false},                {"5-Korn-Brot", true},        {"7-Up", true},
        {"7Up", true},              {"Mehl", true},               {"Zitronen 2g", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NamesAFood(QString::fromUtf8(c.name), units), c.namesAFood) << c.name;
}
