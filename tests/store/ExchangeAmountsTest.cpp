#include "model/Ingredient.h"
#include "model/RecipeList.h"
#include "store/Data.h"

#include <vector>

#include <gtest/gtest.h>

// What the program writes into its exchange texts, its readers read back as
// the same amount: a small amount too, which fewer digits would write as 0.

namespace {

struct TWrittenAmount {
    double Amount;
    const char *Unit;
    const char *Name;
    // As the format's digits give it back.
    double Read;
};

const std::vector<TWrittenAmount> WrittenAmounts{
    {0.003, "kg", "Kümmel", 0.003},
    {0.004, "l", "Essig", 0.004},
    {0.001, "kg", "Salz", 0.001},
    {0.25, "l", "Milch", 0.25},
    {2, "EL", "Öl", 2},
    {0.0035, "kg", "Zimt", 0.004},
    // Needs more digits than the amount column holds.
    {0.0000023, "kg", "Safran", 0.000002},
    {1.5, "kg", "Mehl", 1.5},
    {0.3333, "l", "Sahne", 0.33},
};

struct ExchangeAmounts : ::testing::TestWithParam<TRecipeFormat> {
    TData data;
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};

    void SetUp() override { ASSERT_TRUE(data.LoadScaleUnits()); }

    QStringList written(const std::vector<TRecipe *> &recipes)
    {
        QStringList lines;
        EXPECT_TRUE(data.ExportRecipesToText(lines, recipes, GetParam(), {}));
        return lines;
    }

    TRecipe *recipeOf(const std::vector<TWrittenAmount> &amounts)
    {
        TRecipe *recipe = data.Recipes().Add();
        recipe->SetName(QStringLiteral("Gewürzmischung"));
        recipe->SetPortions(4);
        for (const TWrittenAmount &amount : amounts) {
            TIngredient *ingredient = recipe->AddIngredient();
            ingredient->SetAmount(amount.Amount);
            ingredient->SetUnit(QString::fromUtf8(amount.Unit));
            ingredient->SetName(QString::fromUtf8(amount.Name));
        }
        return recipe;
    }
};

}

TEST_P(ExchangeAmounts, ReadBackAsWritten)
{
    const QStringList lines = written({recipeOf(WrittenAmounts)});
    ASSERT_EQ(data.ImportRecipesFromText(lines, GetParam(), data.ImpRecipes(), QString(), QString(), {}, nullptr),
              TFileResult::Success);
    ASSERT_EQ(data.ImpRecipes().Count(), 1);
    const TRecipe &read = *data.ImpRecipes().Items(0);
    ASSERT_EQ(read.IngredientCount(), int(WrittenAmounts.size())) << lines.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < read.IngredientCount(); ++i) {
        const TWrittenAmount &amount = WrittenAmounts.at(std::size_t(i));
        const TIngredient &ingredient = *read.GetIngredient(i);
        SCOPED_TRACE(amount.Name);
        EXPECT_NEAR(ingredient.Amount(), amount.Read, 1e-12) << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(ingredient.Unit(), QString::fromUtf8(amount.Unit));
        EXPECT_EQ(ingredient.Name(), QString::fromUtf8(amount.Name));
    }
}

// The amount columns of Meal-Master and RezKonv hold seven characters, and
// the readers of both read no more of a column.
TEST_P(ExchangeAmounts, SmallAmountsFitTheAmountColumn)
{
    if (GetParam() == TRecipeFormat::CookML)
        GTEST_SKIP() << "CookML has no columns";
    const QStringList lines = written({recipeOf({{0.0000023, "kg", "Safran", 0}, {0.003, "kg", "Kümmel", 0}})});
    const struct {
        const char *name;
        const char *column;
    } cases[] = {{"Safran", ",000002 "}, {"Kümmel", "  0,003 "}};
    for (const auto &c : cases) {
        const QStringList found = lines.filter(QString::fromUtf8(c.name));
        ASSERT_EQ(found.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(found.first().left(8), QString::fromLatin1(c.column)) << found.first().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, ExchangeAmounts,
                         ::testing::Values(TRecipeFormat::CookML, TRecipeFormat::MealMaster, TRecipeFormat::RezKonv),
                         [](const ::testing::TestParamInfo<TRecipeFormat> &info) {
                             switch (info.param) {
                             case TRecipeFormat::CookML: return std::string("CookML");
                             case TRecipeFormat::MealMaster: return std::string("MealMaster");
                             default: return std::string("RezKonv");
                             }
                         });

// Ordinary amounts are written as they always were.
TEST(ExchangeAmountsCookML, WritesOrdinaryQuantitiesAsBefore)
{
    TData data;
    TRecipe *recipe = data.Recipes().Add();
    recipe->SetName(QStringLiteral("Brot"));
    const struct {
        double amount;
        const char *line;
    } cases[] = {
        {250, R"(      <ingredient qty="250" unit="g" item="Zutat"/>)"},
        {2, R"(      <ingredient qty="2" unit="g" item="Zutat"/>)"},
        {0.5, R"(      <ingredient qty="0,50" unit="g" item="Zutat"/>)"},
        {1.25, R"(      <ingredient qty="1,25" unit="g" item="Zutat"/>)"},
        {0.3333, R"(      <ingredient qty="0,33" unit="g" item="Zutat"/>)"},
        {1234.5, R"(      <ingredient qty="1234,50" unit="g" item="Zutat"/>)"},
        {0, R"(      <ingredient unit="g" item="Zutat"/>)"},
        {0.003, R"(      <ingredient qty="0,003" unit="g" item="Zutat"/>)"},
    };
    for (const auto &c : cases) {
        TIngredient *ingredient = recipe->AddIngredient();
        ingredient->SetAmount(c.amount);
        ingredient->SetUnit(QStringLiteral("g"));
        ingredient->SetName(QStringLiteral("Zutat"));
    }
    QStringList lines;
    ASSERT_TRUE(data.ExportRecipesToText(lines, {recipe}, TRecipeFormat::CookML, {}));
    const QStringList ingredients = lines.filter(QStringLiteral("<ingredient"));
    ASSERT_EQ(ingredients.size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < ingredients.size(); ++i)
        EXPECT_EQ(ingredients.at(i), QString::fromLatin1(cases[i].line));
}
