/*
 * Round-trips ingredient amounts through the recipe exchange formats CookML, Meal-Master and
 * RezKonv. The parameterised fixtures build a recipe from a table of amounts and export it to text
 * lines or to a file. They then import it into data's import list and compare each ingredient's
 * amount, unit and name with the table. Other tests check the exact text of the seven-character
 * amount columns and of CookML's qty attribute. The last test feeds hand-made CookML and RezKonv
 * text with numbers too large for a double, and checks that infinite or NaN amounts are never
 * written.
 */
#include "model/Ingredient.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "store/ExchangeText.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QRegularExpression>

#include <limits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

// What the program writes into its exchange texts, its readers read back as
// the same amount: a small amount too, which fewer digits would write as 0.

namespace {

// One row per ingredient: the amount set, the unit and name written, and the amount expected back.
struct TWrittenAmount {
    double Amount;
    const char *Unit;
    const char *Name;
    // As the format's digits give it back.
    double Read;
};

// 0.0035 reads back as 0.004 and 0.3333 as 0.33, so a format's rounding is part of the
// expectation. The small amounts 0.001 to 0.004 must come back unchanged.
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

    // Every test needs the scale units, and the fixture stops at once if they fail to load.
    void SetUp() override { ASSERT_TRUE(data.LoadScaleUnits()); }

    // Exports the given recipes in the test's format with no options. A failed export is recorded
    // without stopping the test, and the lines made so far are still returned.
    QStringList written(const std::vector<TRecipe *> &recipes)
    {
        QStringList lines;
        EXPECT_TRUE(data.ExportRecipesToText(lines, recipes, GetParam(), {}));
        return lines;
    }

    // Adds a new recipe to data.Recipes() with four portions and one ingredient per row, in row
    // order, which the checks rely on when they index ingredients.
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
    // The lines go straight back into the importer in the same format, with no file in between.
    ASSERT_EQ(data.ImportRecipesFromText(lines, GetParam(), data.ImpRecipes(), QString(), QString(), {}, nullptr),
              TFileResult::Success);
    ASSERT_EQ(data.ImpRecipes().Count(), 1);
    const TRecipe &read = *data.ImpRecipes().Items(0);
    // The joined lines are printed on failure so the text that was written can be seen.
    ASSERT_EQ(read.IngredientCount(), int(WrittenAmounts.size())) << lines.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < read.IngredientCount(); ++i) {
        const TWrittenAmount &amount = WrittenAmounts.at(std::size_t(i));
        const TIngredient &ingredient = *read.GetIngredient(i);
        SCOPED_TRACE(amount.Name);
        // The 1e-12 tolerance only absorbs floating-point error; any rounding by the format must
        // already be in Read.
        EXPECT_NEAR(ingredient.Amount(), amount.Read, 1e-12) << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(ingredient.Unit(), QString::fromUtf8(amount.Unit));
        EXPECT_EQ(ingredient.Name(), QString::fromUtf8(amount.Name));
    }
}

// The amount columns of Meal-Master and RezKonv hold seven characters, and
// the readers of both read no more of a column.
TEST_P(ExchangeAmounts, SmallAmountsFitTheAmountColumn)
{
    // CookML writes amounts as an attribute, not a column, so only Meal-Master and RezKonv are
    // checked.
    if (GetParam() == TRecipeFormat::CookML)
        GTEST_SKIP() << "CookML has no columns";
    // The Read values are unused here; only the written text is checked.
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

// Each test above runs once per format under the format's name; any other value would fall into
// the RezKonv name.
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
    // CookML's qty uses a comma as decimal separator and writes whole numbers without decimals.
    // Other amounts get two decimals unless more are needed, as 0.003 shows. A zero amount leaves
    // qty out entirely.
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
    // There is one ingredient line per case, in the order added, so line i belongs to cases[i].
    ASSERT_EQ(ingredients.size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < ingredients.size(); ++i)
        EXPECT_EQ(ingredients.at(i), QString::fromLatin1(cases[i].line));
}

// Amounts wider than the seven columns of Meal-Master and RezKonv, exported to
// a file and imported again: each line still reads back as its ingredient,
// the amount as the column holds it, or in the item text where no seven
// characters hold it.

namespace {

struct TColumnAmount {
    // Rows are matched to ingredients by position, named Zutat 1, Zutat 2 and so on.
    double Amount;
    // The column's text; empty where the amount leads the item text.
    const char *Column;
    // As the column gives it back; RezKonv reads an amount that leads the item too.
    double Read;
    // The text leading the item where the column cannot hold the amount.
    const char *Lead;
};

// Amounts longer than seven characters lose decimals to fit: 12345.67 becomes "12345,7" and
// 10000.125 becomes "10000,1". 999.875 fits as the mixed number "999 7/8".
const std::vector<TColumnAmount> WideAmounts{
    {1000.25, "1000,25", 1000.25, ""},
    {1500.5, "1500,5", 1500.5, ""},
    {12345.67, "12345,7", 12345.7, ""},
    {10000.125, "10000,1", 10000.1, ""},
    {999.875, "999 7/8", 999.875, ""},
    {2, "2", 2, ""},
};

// Amounts with a simple fraction are written as one ("1/2", "1 3/4", "1/8"), and 0.3333 as "0,33".
// 1234567.25 keeps only its whole part. 9999999.6 fits no seven characters, so its column stays
// empty and it leads the item text as "9999999,6".
const std::vector<TColumnAmount> FifteenAmounts{
    {250, "250", 250, ""},
    {0.5, "1/2", 0.5, ""},
    {1.5, "1 1/2", 1.5, ""},
    {100.5, "100 1/2", 100.5, ""},
    {3, "3", 3, ""},
    {0.3333, "0,33", 0.33, ""},
    {1234567.25, "1234567", 1234567, ""},
    {75, "75", 75, ""},
    // An ingredient holds no amount from 10.000.000 on, so none is written.
    {12345678, "", 0, ""},
    {1e9, "", 0, ""},
    {12345678.5, "", 0, ""},
    {9999999.6, "", 9999999.6, "9999999,6"},
    {0.125, "1/8", 0.125, ""},
    {4, "4", 4, ""},
    {1.75, "1 3/4", 1.75, ""},
};

// A mixed number that fills the column opens the ingredients.
const std::vector<TColumnAmount> FullColumnFirst{
    {100.5, "100 1/2", 100.5, ""},
    {2, "2", 2, ""},
};

// Reuses ExchangeAmounts with its prompts and loaded units, but writes through a real file in a
// fresh temporary folder. Its recipeOf hides the base version and uses unit g and numbered names.
struct WideExchangeAmounts : ExchangeAmounts {
    QString file = TestEnvironment::makeTempFolder(QStringLiteral("wide-amounts")) + QStringLiteral("/rezepte.txt");

    // The lines of the file the export wrote.
    QStringList exported(TRecipe *recipe)
    {
        // The export result is only expected, not asserted, so after a failed export the test
        // still reads whatever the file holds.
        EXPECT_EQ(data.ExportRecipesToFile(file, {recipe}, GetParam(), {}), TFileResult::Success);
        QFile written(file);
        EXPECT_TRUE(written.open(QIODevice::ReadOnly));
        // The file's bytes are read whole and split into lines, so the checks see exactly what was
        // written to disk.
        return ExchangeBytesToLines(written.readAll());
    }

    TRecipe *recipeOf(const std::vector<TColumnAmount> &amounts)
    {
        TRecipe *recipe = data.Recipes().Add();
        recipe->SetName(QStringLiteral("Großküche"));
        for (std::size_t i = 0; i < amounts.size(); ++i) {
            TIngredient *ingredient = recipe->AddIngredient();
            ingredient->SetAmount(amounts[i].Amount);
            ingredient->SetUnit(QStringLiteral("g"));
            ingredient->SetName(QStringLiteral("Zutat %1").arg(i + 1));
        }
        return recipe;
    }
};

}

TEST_P(WideExchangeAmounts, EveryIngredientReadsBack)
{
    // RezKonv also reads an amount that leads the item text, so for it every row is checked for
    // amount, unit and name.
    const bool rezKonv = GetParam() == TRecipeFormat::RezKonv;
    const std::vector<const std::vector<TColumnAmount> *> recipes{&WideAmounts, &FifteenAmounts, &FullColumnFirst};
    for (const std::vector<TColumnAmount> *amounts : recipes) {
        // The import list is cleared each round, so Items(0) is the recipe just imported.
        data.ImpRecipes().Clear();
        const QStringList lines = exported(recipeOf(*amounts));
        const std::string text = lines.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(data.ImportRecipesFromFile(file, GetParam(), nullptr, {}, QString(), QString(), data.ImpRecipes()),
                  TFileResult::Success);
        ASSERT_EQ(data.ImpRecipes().Count(), 1);
        const TRecipe &read = *data.ImpRecipes().Items(0);
        ASSERT_EQ(read.IngredientCount(), int(amounts->size())) << text;
        // Every line must come back as an ingredient, none as an operation.
        EXPECT_EQ(read.OperationCount(), 0) << text;
        for (int i = 0; i < read.IngredientCount(); ++i) {
            const TColumnAmount &amount = amounts->at(std::size_t(i));
            const TIngredient &ingredient = *read.GetIngredient(i);
            const QString name = QStringLiteral("Zutat %1").arg(i + 1);
            SCOPED_TRACE(name.toStdString());
            // The end anchor keeps "Zutat 1" from matching the lines of "Zutat 10" to "Zutat 15".
            const QStringList found = lines.filter(QRegularExpression(QStringLiteral("\\b%1$").arg(name)));
            ASSERT_EQ(found.size(), 1) << text;
            // The expected column is the Column text right-justified to seven characters plus a
            // space; an empty Column gives eight spaces.
            EXPECT_EQ(found.first().left(8), QString::fromLatin1(amount.Column).rightJustified(7) + QLatin1Char(' '));
            const QString lead = QString::fromLatin1(amount.Lead);
            // Meal-Master reads an amount that leads the item as no amount and no unit, keeping
            // number, unit and name together as the name, e.g. "9999999,6 g Zutat 12". Rows with
            // an empty Column and empty Lead, such as 12345678, still keep unit g.
            if (lead.isEmpty() || rezKonv) {
                EXPECT_NEAR(ingredient.Amount(), amount.Read, 1e-9) << text;
                EXPECT_EQ(ingredient.Unit(), QStringLiteral("g"));
                EXPECT_EQ(ingredient.Name(), name);
            } else {
                EXPECT_EQ(ingredient.Amount(), 0);
                EXPECT_EQ(ingredient.Unit(), QString());
                EXPECT_EQ(ingredient.Name(), lead + QStringLiteral(" g ") + name);
            }
            if (!lead.isEmpty()) {
                EXPECT_TRUE(found.first().contains(lead + QStringLiteral(" g ") + name)) << found.first().toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ColumnFormats, WideExchangeAmounts,
                         ::testing::Values(TRecipeFormat::MealMaster, TRecipeFormat::RezKonv),
                         [](const ::testing::TestParamInfo<TRecipeFormat> &info) {
                             return std::string(info.param == TRecipeFormat::MealMaster ? "MealMaster" : "RezKonv");
                         });

// A quantity written in more digits than a double holds reads as no amount,
// never as infinity or NaN, and stays in the ingredient's text; the writers
// write no "inf" or "nan", not even for such a value set directly.
TEST(UnholdableAmounts, ReadAsNoAmountAndAreNeverWritten)
{
    TData data;
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    ASSERT_TRUE(data.LoadScaleUnits());
    // huge is 10^400, past the largest double of about 1.8e308; nearLargest is 1.7e308, still
    // inside that range.
    const QString huge = QLatin1Char('1') + QString(400, QLatin1Char('0'));
    const QString nearLargest = QStringLiteral("17") + QString(307, QLatin1Char('0'));
    // Each quantity combines huge with a mixed number, a fraction, a decimal, the ½ sign or a
    // range. Only "2-" followed by huge has a readable start, which reads as 2.
    const struct {
        QString quantity;
        double read;
    } cases[] = {
        {huge, 0},
        {huge + QStringLiteral(" 1/2"), 0},
        {huge + QLatin1Char('/') + huge, 0},
        {huge + QStringLiteral(",5"), 0},
        {huge + QStringLiteral("½"), 0},
        {huge + QStringLiteral("-2"), 0},
        // The range's end is dropped, its start kept.
        {QStringLiteral("2-") + huge, 2},
    };
    // A minimal CookML document whose head gives costs of nearLargest €, which must read as a cost
    // per portion of 0.
    QStringList cookML{QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" ?>)"),
                       QStringLiteral(R"(<!DOCTYPE cookml SYSTEM "cookml.dtd">)"),
                       QStringLiteral(R"(<cookml version="1.0.11">)"), QStringLiteral(R"(  <recipe lang="DE">)"),
                       QStringLiteral(R"(    <head title="Brot" costs="%1 €">)").arg(nearLargest),
                       QStringLiteral("    </head>"), QStringLiteral("    <part>")};
    // A minimal RezKonv text: the header line and a title, to which the loop adds one ingredient
    // line per case and the closing line.
    QStringList rezKonv{QStringLiteral("========== REZKONV"), QString(), QStringLiteral("      Titel: Brot"),
                        QString()};
    for (const auto &c : cases) {
        cookML.append(QStringLiteral(R"(      <ingredient qty="%1" unit="g" item="Mehl"/>)").arg(c.quantity));
        rezKonv.append(QStringLiteral("    %1 g Mehl").arg(c.quantity));
    }
    cookML << QStringLiteral("    </part>") << QStringLiteral("  </recipe>") << QStringLiteral("</cookml>");
    rezKonv << QString() << QStringLiteral("=====");

    // The same lines go through both readers, and the import list is cleared after each so
    // Items(0) is the recipe just read.
    for (const auto &[format, lines] : {std::pair{TRecipeFormat::CookML, cookML}, {TRecipeFormat::RezKonv, rezKonv}}) {
        SCOPED_TRACE(int(format));
        ASSERT_EQ(data.ImportRecipesFromText(lines, format, data.ImpRecipes(), QString(), QString(), {}, nullptr),
                  TFileResult::Success);
        ASSERT_EQ(data.ImpRecipes().Count(), 1);
        const TRecipe &read = *data.ImpRecipes().Items(0);
        EXPECT_EQ(read.CostPerPortion(), 0);
        ASSERT_EQ(read.IngredientCount(), int(std::size(cases)));
        for (int i = 0; i < read.IngredientCount(); ++i) {
            const TIngredient &ingredient = *read.GetIngredient(i);
            EXPECT_EQ(ingredient.Amount(), cases[i].read) << cases[i].quantity.left(12).toStdString();
            // Where no amount was read, the name keeps the number.
            if (cases[i].read == 0) {
                // Only the first 12 characters are compared, enough to show that the number stayed
                // at the start of the name.
                EXPECT_TRUE(ingredient.Name().startsWith(cases[i].quantity.left(12)));
            } else {
                EXPECT_EQ(ingredient.Name(), QStringLiteral("Mehl"));
            }
        }
        data.ImpRecipes().Clear();
    }
    // Nor does an amount that the US unit's factor would take past the largest number.
    cookML.insert(7, QStringLiteral(R"(      <ingredient qty="%1" unit="oz" item="Mehl"/>)").arg(nearLargest));
    // The ounce line was inserted at index 7, right after "<part>", so it is the first ingredient.
    // With ConvertUSUnits, 1.7e308 oz times the unit's factor would pass the largest double.
    ASSERT_EQ(data.ImportRecipesFromText(cookML, TRecipeFormat::CookML, data.ImpRecipes(), QString(), QString(),
                                         TImportOption::ConvertUSUnits, nullptr),
              TFileResult::Success);
    ASSERT_EQ(data.ImpRecipes().Count(), 1);
    const TIngredient &ounces = *data.ImpRecipes().Items(0)->GetIngredient(0);
    // An overflowing conversion gives no amount and no unit, and the number stays at the start of
    // the name.
    EXPECT_EQ(ounces.Amount(), 0);
    EXPECT_EQ(ounces.Unit(), QString());
    EXPECT_TRUE(ounces.Name().startsWith(nearLargest.left(12)));

    // This recipe goes into data.Recipes(), not the import list, and gets an infinite and a NaN
    // amount set directly.
    TRecipe *recipe = data.Recipes().Add();
    recipe->SetName(QStringLiteral("Brot"));
    for (const double amount : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        TIngredient *ingredient = recipe->AddIngredient();
        ingredient->SetAmount(amount);
        ingredient->SetUnit(QStringLiteral("g"));
        ingredient->SetName(QStringLiteral("Mehl"));
    }
    // Matches inf or nan as whole words in any case, so words that merely contain those letters do
    // not count.
    const QRegularExpression notANumber(QStringLiteral("\\b(inf|nan)\\b"), QRegularExpression::CaseInsensitiveOption);
    for (const TRecipeFormat format : {TRecipeFormat::CookML, TRecipeFormat::MealMaster, TRecipeFormat::RezKonv}) {
        QStringList lines;
        ASSERT_TRUE(data.ExportRecipesToText(lines, {recipe}, format, {}));
        // Each format must still write two Mehl lines, one per ingredient, just without a
        // non-number in them.
        EXPECT_EQ(lines.filter(QStringLiteral("Mehl")).size(), 2) << int(format);
        EXPECT_TRUE(lines.filter(notANumber).isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
    }
}
