/*
 * Tests the RezKonv recipe text reader and writer through TData: importing text lines, corpus
 * files and written files into the import list, and exporting recipes to lines and to files. The
 * fixture loads the scale units first, from which the unit list for ingredient lines is built, and
 * routes prompts to a scripted service. Helpers flatten recipes into string lists of steps, step
 * groups, ingredients and recipe groups, so a whole recipe can be compared in a few expectations.
 * The round-trip test writes recipes, reads them back and derives the expected order from how the
 * writer sorts items by group.
 */
#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/Origin.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "platform/DateTimeValue.h"
#include "store/Data.h"
#include "store/RezKonv.h"
#include "util/ProgramVersion.h"

#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Default section set for exports in this file: ingredients and steps are both written under their
// group names.
constexpr TExportSections BothGroups = TExportSection::IngredientGroups | TExportSection::StepGroups;

// One entry per step, empty where a step has no group, so it lines up position by position with
// StepTexts.
QStringList stepGroups(const TRecipe &recipe)
{
    QStringList groups;
    for (int i = 0; i < recipe.OperationCount(); ++i)
        groups.append(recipe.GetOperation(i)->Group());
    return groups;
}

// "amount|unit|name|form|group" of every ingredient.
QStringList ingredientTexts(const TRecipe &recipe, bool withGroups)
{
    // With withGroups false the group field is left empty, so an import without sections can be
    // compared with the original; an amount of 0 prints as "0", as in "0||Salz||".
    QStringList texts;
    for (int i = 0; i < recipe.IngredientCount(); ++i) {
        const TIngredient &item = *recipe.GetIngredient(i);
        texts.append(QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(item.Amount())
                         .arg(item.Unit(), item.Name(), item.Form(), withGroups ? item.Group() : QString()));
    }
    return texts;
}

QStringList groupNames(const TRecipe &recipe)
{
    QStringList names;
    for (int i = 0; i < recipe.GroupCount(); ++i)
        names.append(recipe.GetGroupName(i));
    return names;
}

// Members are built in declaration order, so prompts exists before scopedPrompts takes it for the
// length of a test.
struct RezKonvTest : ::testing::Test {
    TData data;
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    QString folder = TestEnvironment::makeTempFolder(QStringLiteral("rezkonv"));

    // Loading the scale units must succeed before any test; a fatal failure in SetUp keeps the
    // test body from running.
    void SetUp() override { ASSERT_TRUE(data.LoadScaleUnits()); }

    // Imports append to ImpRecipes, so tests that import more than once either clear it first or
    // count the total.
    TFileResult importText(const QStringList &lines, TImportOptions options = GroupsAndSections,
                           TRecipeFormat kind = TRecipeFormat::RezKonv)
    {
        return data.ImportRecipesFromText(lines, kind, data.ImpRecipes(), QString(), QString(), options, nullptr);
    }

    TFileResult importCorpus(const QString &name, TImportOptions options)
    {
        return data.ImportRecipesFromFile(TestEnvironment::corpusFile(QStringLiteral("rezkonv/") + name),
                                          TRecipeFormat::RezKonv, nullptr, options, QString(), QString(),
                                          data.ImpRecipes());
    }

    // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions that
    // return void; a failed export still returns whatever lines were filled.
    QStringList exportLines(const std::vector<TRecipe *> &recipes, TExportSections sections = BothGroups)
    {
        QStringList lines;
        EXPECT_TRUE(data.ExportRecipesToText(lines, recipes, TRecipeFormat::RezKonv, sections));
        return lines;
    }

    // No bounds check here; the tests assert the import count before calling it.
    TRecipe &imported(int index) { return *data.ImpRecipes().Items(index); }

    // Form and group default to empty, and an ingredient with an empty group is written among the
    // ungrouped ones after the named groups.
    TIngredient *addIngredient(TRecipe &recipe, double amount, const QString &unit, const QString &name,
                               const QString &form = {}, const QString &group = {})
    {
        TIngredient *ingredient = recipe.AddIngredient();
        ingredient->SetAmount(amount);
        ingredient->SetUnit(unit);
        ingredient->SetName(name);
        ingredient->SetForm(form);
        ingredient->SetGroup(group);
        return ingredient;
    }
};

}

TEST_F(RezKonvTest, ReadsTheCorpusFilesOfOtherPrograms)
{
    KULINARO_SKIP_WITHOUT_CORPUS();
    // The two files differ in recipe count, in how the source is punctuated, and in step numbers
    // that are kept in the step texts.
    const struct {
        const char *file, *name, *source;
        int count;
        QStringList steps;
    } files[] = {
        {"krecipes-rezkonvtest-rezkonvsuite.txt", "Cookies_Test", "Mona Beamer Colleen Beamer", 2,
         {QStringLiteral("Drop by spoonful on greased cookie sheet."), QStringLiteral("Bake in moderate oven.")}},
        {"krecipes-rezkonvtest-krecipes081.txt", "Cookies Test", "Mona Beamer, Colleen Beamer", 1,
         {QStringLiteral("1. Drop by spoonful on greased cookie sheet."), QStringLiteral("2. Bake in moderate oven.")}},
    };
    // Each file is read twice, once with recipe groups and sections and once with recipe groups
    // only; the import list is cleared before every read because imports append.
    for (const TImportOptions options : {GroupsAndSections, TImportOptions(TImportOption::RecipeGroups)}) {
        const bool sections = options.testFlag(TImportOption::Sections);
        for (const auto &file : files) {
            SCOPED_TRACE(std::string(file.file) + (sections ? " with sections" : ""));
            data.ImpRecipes().Clear();
            ASSERT_EQ(importCorpus(QString::fromUtf8(file.file), options), TFileResult::Success);
            ASSERT_EQ(data.ImpRecipes().Count(), file.count);
            for (int i = 0; i < file.count; ++i) {
                const TRecipe &recipe = imported(i);
                EXPECT_EQ(recipe.Name(), QString::fromUtf8(file.name));
                EXPECT_EQ(recipe.Portions(), 2);
                EXPECT_EQ(groupNames(recipe),
                          (QStringList{QStringLiteral("Snacks"), QStringLiteral("Cookies & Squares")}));
                EXPECT_EQ(recipe.Source(), QString::fromUtf8(file.source));
                EXPECT_EQ(StepTexts(recipe), file.steps);
                ASSERT_EQ(recipe.IngredientCount(), 8);
                EXPECT_EQ(recipe.GetIngredient(0)->Amount(), 0.75);
                // The text after the first amount ends up in the form: the first ingredient reads
                // as 0.75 with form "bis 1".
                EXPECT_EQ(recipe.GetIngredient(0)->Form(), QStringLiteral("bis 1"));
                EXPECT_EQ(recipe.GetIngredient(3)->Unit(), QStringLiteral("tsp."));
                EXPECT_EQ(recipe.GetIngredient(6)->Name(), QStringLiteral("eggs"));
                EXPECT_EQ(recipe.GetIngredient(7)->Name(), QStringLiteral("vanilla extract"));
                // Only the RezKonv-suite file has ingredient sections.
                const bool grouped = sections && file.count == 2;
                for (int k = 0; k < 8; ++k)
                    EXPECT_EQ(recipe.GetIngredient(k)->Group(),
                              !grouped ? QString() : k < 4 ? QStringLiteral("Dry Ingredients") : QStringLiteral("Fat & Liquids"));
            }
        }
    }
}

TEST_F(RezKonvTest, ReadsIngredientLinesWordByWord)
{
    // The unit list built from the scale units decides which words after the amount form a unit,
    // so multi-word units such as "geh. EL" are matched whole.
    const TRezKonvUnits units(&data.ScaleUnits());
    const struct {
        const char *line;
        double amount;
        const char *unit, *name, *form;
    } cases[] = {
        {"    250      Gramm Mehl", 250, "Gramm", "Mehl", ""},
        {"1 Prise Salz (fein)", 1, "Prise", "Salz", "fein"},
        {"250 g Mehl", 250, "g", "Mehl", ""},
        {"2 geh. EL Zucker", 2, "geh. EL", "Zucker", ""},
        {"1 1/2 TL Backpulver", 1.5, "TL", "Backpulver", ""},
        {"1/2 Messerspitze Muskat", 0.5, "Messerspitze", "Muskat", ""},
        {"3 Eier", 3, "", "Eier", ""},
        {"1 Dose", 1, "", "Dose", ""},
        {"Salz und Pfeffer", 0, "", "Salz und Pfeffer", ""},
        {"            Etwas Zimt", 0, "Etwas", "Zimt", ""},
    };
    // Worked cases: "1 1/2" is read as 1.5 and "1/2" as 0.5; "(fein)" goes to the form without its
    // parentheses; with no number the amount is 0, "Etwas" is still taken as unit, and "Salz und
    // Pfeffer" stays whole as the name; in "1 Dose" the only word after the amount becomes the
    // name.
    for (const auto &item : cases) {
        SCOPED_TRACE(item.line);
        const TExchangeIngredient ingredient = ParseRezKonvIngredient(QString::fromUtf8(item.line), units);
        EXPECT_EQ(ingredient.Amount.Value, item.amount);
        EXPECT_EQ(ingredient.Unit, QString::fromUtf8(item.unit));
        EXPECT_EQ(ingredient.Name, QString::fromUtf8(item.name));
        EXPECT_EQ(ingredient.Form, QString::fromUtf8(item.form));
    }
    // A range keeps its start as the value and its end as the text it was written in, "1 1/2", not
    // as a number.
    const TExchangeIngredient range = ParseRezKonvIngredient(u"1-1 1/2 kg Kartoffeln", units);
    EXPECT_EQ(range.Amount.Value, 1);
    EXPECT_EQ(range.Amount.RangeEndText, QStringLiteral("1 1/2"));
    EXPECT_EQ(range.Unit, QStringLiteral("kg"));
}

TEST_F(RezKonvTest, ReadsTheEnglishKindByItsHeaderMark)
{
    const QStringList lines = QStringLiteral("Text davor\n"
                                             "-==== REZKONV-Recipe - Someone\n"
                                             "\n"
                                             "Title: Apple Pie\n"
                                             "Categories: Baking, Sweet things\n"
                                             "Yield: 8 servings\n"
                                             "\n"
                                             "      6           apples\n"
                                             "\n"
                                             "Bake it.")
                                  .split(QLatin1Char('\n'));
    // Read as the German kind, the same lines give no recipe, since the header mark differs, yet
    // the import still reports success; the text before the header is skipped in both reads.
    ASSERT_EQ(importText(lines), TFileResult::Success);
    EXPECT_EQ(data.ImpRecipes().Count(), 0);
    ASSERT_EQ(importText(lines, GroupsAndSections, TRecipeFormat::RezKonvEnglish), TFileResult::Success);
    ASSERT_EQ(data.ImpRecipes().Count(), 1);
    const TRecipe &recipe = imported(0);
    EXPECT_EQ(recipe.Name(), QStringLiteral("Apple Pie"));
    // Categories are split at commas and trimmed, and the yield gives the portions.
    EXPECT_EQ(groupNames(recipe), (QStringList{QStringLiteral("Baking"), QStringLiteral("Sweet things")}));
    EXPECT_EQ(recipe.Portions(), 8);
    EXPECT_EQ(ingredientTexts(recipe, true), QStringList{QStringLiteral("6||apples||")});
    EXPECT_EQ(StepTexts(recipe), QStringList{QStringLiteral("Bake it.")});
}

TEST_F(RezKonvTest, ReadsSourceDatesAndStepGroupsOfOtherWriters)
{
    const QStringList lines = QString::fromUtf8("========== REZKONV-Rezept - RezkonvSuite v1.4\n"
                                                "\n"
                                                "      Titel: Linsensuppe\n"
                                                " Kategorien: Suppen\n"
                                                "      Menge: 4 Portionen\n"
                                                "\n"
                                                "    200 g Linsen\n"
                                                "      1 Bund Suppengrün\n"
                                                "           -(geputzt)\n"
                                                "           Salz\n"
                                                "\n"
                                                "============================== QUELLE ==============================\n"
                                                "                   Omas Kochbuch\n"
                                                "                   -- Erfasst *RK* 03.02.2005 von\n"
                                                "                   -- Eva\n"
                                                "\n"
                                                "Linsen waschen\n"
                                                "und einweichen.\n"
                                                "\n"
                                                "=============================== Kochen =============================\n"
                                                "Alles 40 Min. kochen. Salzen\n"
                                                "=====\n"
                                                "========== REZKONV-Rezept - zweites ohne Ende\n"
                                                "      Titel: Brot\n"
                                                "\n"
                                                "2 - 3 x falten. Backen.\n"
                                                "\n"
                                                ":Letzte Änd. am  : 24.12.2003")
                                  .split(QLatin1Char('\n'));
    ASSERT_EQ(importText(lines), TFileResult::Success);
    ASSERT_EQ(data.ImpRecipes().Count(), 2);
    const TRecipe &recipe = imported(0);
    // The "-(geputzt)" line continues the ingredient above it, so its parenthesised text becomes
    // that ingredient's form; a line holding only a name gets amount 0.
    EXPECT_EQ(ingredientTexts(recipe, true),
              (QStringList{QStringLiteral("200|g|Linsen||"), QStringLiteral("1|Bund|Suppengrün|geputzt|"),
                           QStringLiteral("0||Salz||")}));
    // The source section's lines are joined with single spaces and their leading "--" marks
    // dropped, and the date after the marker becomes the addition time.
    EXPECT_EQ(recipe.Source(), QStringLiteral("Omas Kochbuch Erfasst *RK* 03.02.2005 von Eva"));
    EXPECT_EQ(recipe.AdditionTime(), DateTimeValue::fromDate(QDate(2005, 2, 3)));
    // Direction lines are joined until a blank line; a section line names the group of the steps
    // after it, and "Alles 40 Min. kochen. Salzen" splits into two steps after "kochen.", while
    // the full stop in "Min." ends no step.
    EXPECT_EQ(StepTexts(recipe), (QStringList{QStringLiteral("Linsen waschen und einweichen."),
                                              QStringLiteral("Alles 40 Min. kochen."), QStringLiteral("Salzen")}));
    EXPECT_EQ(stepGroups(recipe), (QStringList{QString(), QStringLiteral("Kochen"), QStringLiteral("Kochen")}));
    // The "=====" line ends the first recipe, and the second is read although the text ends
    // without such a line.
    EXPECT_EQ(imported(1).Name(), QStringLiteral("Brot"));
    EXPECT_EQ(imported(1).IngredientCount(), 0);
    // Directions that begin with numbers are no ingredient line.
    EXPECT_EQ(StepTexts(imported(1)), (QStringList{QStringLiteral("2 - 3 x falten."), QStringLiteral("Backen.")}));
    // The trailing date field of the second recipe sets its addition time.
    EXPECT_EQ(imported(1).AdditionTime(), DateTimeValue::fromDate(QDate(2003, 12, 24)));
}

TEST_F(RezKonvTest, WritesTheRecipeLines)
{
    TRecipe *recipe = data.Recipes().Add();
    recipe->SetName(QStringLiteral("Brot"));
    recipe->SetPortions(4);
    TRecipeGroup *group = data.RecipeGroups().Add();
    group->SetName(QStringLiteral("Backen"));
    recipe->AddGroup(group);
    addIngredient(*recipe, 250, QStringLiteral("Gramm"), QStringLiteral("Mehl"), {}, QStringLiteral("Teig"));
    addIngredient(*recipe, 1.25, QStringLiteral("Messerspitze"), QStringLiteral("Salz"), QStringLiteral("fein"),
                  QStringLiteral("Teig"));
    addIngredient(*recipe, 1.0 / 3, {}, QStringLiteral("Würfel frische Hefe vom Bäcker um die Ecke"));
    recipe->SetSource(QStringLiteral("Das große Backbuch der Bäckerinnung"));
    recipe->AddOperation()->SetText(QStringLiteral("Alles zu einem glatten Teig verkneten und an einem warmen Ort "
                                                   "zugedeckt eine Stunde gehen lassen."));
    recipe->AddOperation()->SetText(QStringLiteral("Backen"));
    recipe->SetPreparationTime(5400);
    recipe->SetCookingTime(86400);
    recipe->SetFlags({TRecipeFlag::rfVegetarian, TRecipeFlag::rfVegan});
    // Half a day past midnight is added, and only the date is written for it below.
    recipe->SetAdditionTime(DateTimeValue::fromDate(QDate(2024, 3, 7)) + 0.5);

    // The flag text is taken from the recipe itself, so the expectation does not depend on how
    // flags are spelled.
    const QString flags = recipe->FlagsText();
    // Section lines are 60 characters with the name ending at column 35: "Teig" gets 31 '=' before
    // it, "_____" 30 and "QUELLE" 29, each 25 after. Grouped ingredients come first, the ungrouped
    // ones under "_____". Amounts are right-aligned in seven columns, 1.25 as "1 1/4" and 1/3 as
    // "0,33"; a name too long for the line continues on a line with "-" at column 12. The source
    // appears both as a section and as a field, and 5400 s and 86400 s are written as "01:30 h"
    // and "1 Tage".
    const QStringList expected{
        QStringLiteral("========== Tarvos Kulinaro ") + ProgramVersionText(VersionTextForm::ThreeNumbers)
            + QStringLiteral(" nach REZKONV"),
        QString(),
        QStringLiteral("      Titel: Brot"),
        QStringLiteral(" Kategorien: Backen"),
        QStringLiteral("      Menge: 4 Portionen"),
        QString(),
        QString(31, QLatin1Char('=')) + QStringLiteral("Teig") + QString(25, QLatin1Char('=')),
        QStringLiteral("    250      Gramm Mehl"),
        QStringLiteral("  1 1/4            Messerspitze Salz (fein)"),
        QString(30, QLatin1Char('=')) + QStringLiteral("_____") + QString(25, QLatin1Char('=')),
        QStringLiteral("   0,33            Würfel frische Hefe vom"),
        QStringLiteral("           -Bäcker um die Ecke"),
        QString(29, QLatin1Char('=')) + QStringLiteral("QUELLE") + QString(25, QLatin1Char('=')),
        QStringLiteral("           -Das große Backbuch der Bäckerinnung"),
        QString(),
        QStringLiteral("Alles zu einem glatten Teig verkneten und an einem warmen Ort zugedeckt"),
        QStringLiteral("eine Stunde gehen lassen."),
        QString(),
        QStringLiteral("Backen"),
        QString(),
        QStringLiteral(":Vorbereitungszeit : 01:30 h"),
        QStringLiteral(":Zubereitungszeit  : 1 Tage"),
        QStringLiteral(":Quelle            : Das große Backbuch der Bäckerinnung"),
        QStringLiteral(":Stichworte        : ") + flags,
        QStringLiteral(":Erstellt am       : 07.03.2024"),
        QString(),
        QStringLiteral("====="),
    };
    EXPECT_EQ(exportLines({recipe}, TExportSection::IngredientGroups), expected);

    // Without groups the ingredients keep their order and no section line is written.
    const QStringList plain = exportLines({recipe}, {});
    EXPECT_EQ(plain.at(6), QStringLiteral("    250      Gramm Mehl"));
    EXPECT_EQ(plain.at(8), QStringLiteral("   0,33            Würfel frische Hefe vom"));

    const QString fileName = folder + QStringLiteral("/brot.rk");
    ASSERT_EQ(data.ExportRecipesToFile(fileName, {recipe}, TRecipeFormat::RezKonv, BothGroups), TFileResult::Success);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Every line break in the file is CR LF: the count of "\n" equals the count of "\r\n".
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.contains("      Titel: Brot\r\n"));
    // Searched in the raw bytes, so this checks the file's character encoding and not just its
    // text.
    EXPECT_TRUE(bytes.contains("W\xfc"
                               "rfel"));
}

TEST_F(RezKonvTest, RoundTripKeepsWhatTheFormatCarries)
{
    TRecipeGroup *soups = data.RecipeGroups().Add();
    soups->SetName(QStringLiteral("Suppen"));
    TRecipeGroup *quick = data.RecipeGroups().Add();
    quick->SetName(QStringLiteral("Schnell & gut"));
    TOrigin *origin = data.Origins().Add();
    origin->SetName(QStringLiteral("Österreich"));

    std::vector<TRecipe *> recipes;
    for (int i = 0; i < 4; ++i) {
        TRecipe *recipe = data.Recipes().Add();
        recipe->SetName(QStringLiteral("Grießklößchensuppe Nr. %1").arg(i + 1));
        recipe->SetPortions(std::uint8_t(2 + i));
        recipe->AddGroup(quick);
        // Only even-numbered recipes get the second group, a source, an origin and a flag, so the
        // round trip must also keep their absence.
        if (i % 2 == 0) {
            recipe->AddGroup(soups);
            recipe->SetSource(QStringLiteral("Omas Kochbuch, Seite %1").arg(10 + i));
            recipe->SetOrigin(origin);
            recipe->SetFlags({TRecipeFlag::rfVegetarian});
        }
        recipe->SetPreparationTime(600.0 * i);
        // Recipe 3 gets two days of cooking time, the others 4500 s.
        recipe->SetCookingTime(i == 3 ? 2 * 86400 : 4500);
        // A quarter day past midnight that the format does not keep; the comparison below uses
        // whole days only.
        recipe->SetAdditionTime(DateTimeValue::fromDate(QDate(2020, 1, 1 + i)) + 0.25);
        addIngredient(*recipe, 250, QStringLiteral("g"), QStringLiteral("Grieß"), QStringLiteral("fein"),
                      QStringLiteral("Klößchen"));
        addIngredient(*recipe, 1.5, QStringLiteral("EL"), QStringLiteral("Butter"));
        addIngredient(*recipe, 0, QStringLiteral("Prise"), QStringLiteral("Salz"), {}, QStringLiteral("Klößchen"));
        addIngredient(*recipe, 0, {}, QStringLiteral("Pfeffer"));
        addIngredient(*recipe, 0.375, QStringLiteral("Messerspitzen"), QStringLiteral("Muskat"));
        addIngredient(*recipe, 1.3, QStringLiteral("l"),
                      QStringLiteral("kräftige Rinderbrühe, selbst gekocht oder aus dem Glas"),
                      QStringLiteral("heiß, aber nicht kochend"), QStringLiteral("Suppe"));
        // Recipe 1 gets no steps at all.
        if (i != 1) {
            const char *steps[][2] = {
                {"Grieß in der geschmolzenen Butter unter ständigem Rühren anschwitzen, bis er duftet.", "Klößchen"},
                {"Das Ei unterrühren", "Klößchen"},
                {"Die Brühe aufkochen.", ""},
                {"Klößchen formen und 10 Min. ziehen lassen.", "Suppe"},
            };
            for (const auto &step : steps) {
                TOperation *operation = recipe->AddOperation();
                operation->SetText(QString::fromUtf8(step[0]));
                operation->SetGroup(QString::fromUtf8(step[1]));
            }
        }
        recipes.push_back(recipe);
    }
    // Exported once with both group kinds; each option value below reads the same lines.
    const QStringList lines = exportLines(recipes);
    QStringList firstItems;

    // The two option values differ in the section flag; which one carries it is read through
    // testFlag, not assumed.
    for (const TImportOptions options : {TImportOptions(0x0104), TImportOptions(0x0004)}) {
        SCOPED_TRACE(int(options));
        const bool sections = options.testFlag(TImportOption::Sections);
        data.ImpRecipes().Clear();
        ASSERT_EQ(importText(lines, options), TFileResult::Success);
        ASSERT_EQ(data.ImpRecipes().Count(), 4);
        for (int i = 0; i < 4; ++i) {
            const TRecipe &original = *recipes[std::size_t(i)];
            const TRecipe &copy = imported(i);
            EXPECT_EQ(copy.Name(), original.Name());
            EXPECT_EQ(copy.Portions(), original.Portions());
            EXPECT_EQ(groupNames(copy), groupNames(original));
            EXPECT_EQ(copy.Source(), original.Source());
            EXPECT_EQ(copy.OriginName(), original.OriginName());
            EXPECT_EQ(copy.Flags(), original.Flags());
            EXPECT_EQ(copy.PreparationTime(), original.PreparationTime());
            EXPECT_EQ(copy.CookingTime(), original.CookingTime());
            // std::floor drops the time of day, as only the date is written.
            EXPECT_EQ(std::floor(copy.AdditionTime()), std::floor(original.AdditionTime()));
            // Written group by group: the named groups first.
            QStringList expectedItems;
            const QStringList items = ingredientTexts(original, sections);
            // Expected order for writing group by group: "Klößchen" items 0 and 2, then "Suppe"
            // item 5, then the ungrouped items 1, 3 and 4.
            for (const int index : {0, 2, 5, 1, 3, 4})
                expectedItems.append(items.at(index));
            EXPECT_EQ(ingredientTexts(copy, sections), expectedItems);
            // The first recipe's order with groups is kept for the file check at the end.
            if (i == 0 && sections)
                firstItems = expectedItems;
            QStringList expectedSteps, expectedGroups;
            // Steps follow the same rule: steps 0 and 1 of "Klößchen", step 3 of "Suppe", then the
            // ungrouped step 2; the index check leaves recipe 1, which has no steps, with empty
            // lists.
            for (const int index : {0, 1, 3, 2}) {
                if (index < original.OperationCount()) {
                    expectedSteps.append(original.GetOperation(index)->Text());
                    expectedGroups.append(sections ? original.GetOperation(index)->Group() : QString());
                }
            }
            EXPECT_EQ(StepTexts(copy), expectedSteps);
            EXPECT_EQ(stepGroups(copy), expectedGroups);
        }
    }

    // The same through a file in the single-byte code page.
    data.ImpRecipes().Clear();
    // The file is written with both group kinds and read with sections, so the first recipe must
    // match the order saved in the loop.
    const QString fileName = folder + QStringLiteral("/suppen.rk");
    ASSERT_EQ(data.ExportRecipesToFile(fileName, recipes, TRecipeFormat::RezKonv, BothGroups), TFileResult::Success);
    ASSERT_EQ(data.ImportRecipesFromFile(fileName, TRecipeFormat::RezKonv, nullptr, GroupsAndSections, QString(),
                                         QString(), data.ImpRecipes()),
              TFileResult::Success);
    ASSERT_EQ(data.ImpRecipes().Count(), 4);
    EXPECT_EQ(imported(0).Name(), recipes[0]->Name());
    EXPECT_EQ(ingredientTexts(imported(0), true), firstItems);
}
