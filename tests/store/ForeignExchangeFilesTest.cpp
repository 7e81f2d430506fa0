/*
 * Imports fixture files in the Meal-Master, RezKonv and CookML formats through TData, then checks
 * what the readers keep: names, groups, times, comments, pictures and how step sentences are
 * split. A second import of the recipes, after they are exported in the same format, must match
 * the first. The fixture holds one TData, and every helper clears and refills its import list. A
 * reference returned by one import therefore shows the next import's recipes once that runs.
 * Helpers turn recipes into pipe-joined strings, so expected values are written as plain string
 * lists.
 */
#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "util/ExchangeFormatDetection.h"

#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include <QDirIterator>
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

// What recipes keep when they come from files other programs wrote, and when
// they go out again in the same format.

namespace {

// Every export here asks for both ingredient and step groups, so the written files carry the
// sections the readers found.
constexpr TExportSections BothGroups = TExportSection::IngredientGroups | TExportSection::StepGroups;

// Resolves a fixture name inside the exchange subfolder of the test data.
QString fixture(const char *name)
{
    return TestEnvironment::dataFile(QStringLiteral("exchange/") + QLatin1String(name));
}

// Joins amount, unit, name, form and group with pipes, and an empty field shows as two adjacent
// pipes. For example, an ingredient with amount 1, no unit and name Zwiebel starts with
// 1||Zwiebel.
QString foreignIngredientText(const TIngredient &ingredient)
{
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(ingredient.Amount())
        .arg(ingredient.Unit(), ingredient.Name(), ingredient.Form(), ingredient.Group());
}

QStringList ingredientTexts(const TRecipe &recipe)
{
    QStringList texts;
    for (int i = 0; i < recipe.IngredientCount(); ++i)
        texts.append(foreignIngredientText(*recipe.GetIngredient(i)));
    return texts;
}

QStringList stepTexts(const TRecipe &recipe)
{
    QStringList texts;
    for (int i = 0; i < recipe.OperationCount(); ++i)
        texts.append(recipe.GetOperation(i)->Text() + QLatin1Char('|') + recipe.GetOperation(i)->Group());
    return texts;
}

// Everything the exchange formats can carry of one recipe. The writers put
// grouped items before ungrouped ones, so items and steps are compared as sets.
QStringList signature(const TRecipe &recipe)
{
    QStringList ingredients = ingredientTexts(recipe);
    QStringList steps = stepTexts(recipe);
    ingredients.sort();
    steps.sort();
    // Only the main picture's dimensions are compared, so a picture re-encoded at the same size
    // still matches.
    const QSize picture = recipe.MainPicture().size();
    return QStringList{QStringLiteral("name ") + recipe.Name(),
                       QStringLiteral("times %1 %2").arg(recipe.PreparationTime()).arg(recipe.CookingTime()),
                       QStringLiteral("comment ") + recipe.Comment(),
                       QStringLiteral("picture %1x%2").arg(picture.width()).arg(picture.height())}
           + ingredients + steps;
}

// Every text of the recipe the reader filled.
QStringList allTexts(const TRecipe &recipe)
{
    // Unlike signature, this also takes the source and the recipe's group names and keeps the
    // reader's order; it feeds the control-character check.
    QStringList texts{recipe.Name(), recipe.Comment(), recipe.Source()};
    for (int i = 0; i < recipe.GroupCount(); ++i)
        texts.append(recipe.GetGroupName(i));
    return texts + ingredientTexts(recipe) + stepTexts(recipe);
}

bool isWellFormed(const QByteArray &bytes, QString &error)
{
    // Reads the bytes to the end with a streaming parser, which stops at the first syntax error;
    // that error's message is handed back through error.
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd())
        xml.readNext();
    error = xml.errorString();
    return !xml.hasError();
}

struct ForeignExchangeFilesTest : ::testing::Test {
    // Holds the recipe collection and the single import list that all helpers reuse.
    TData data;
    TScriptedPromptService prompts;
    // Declared after prompts, so it is built after it and destroyed before it, and the scripted
    // service stays installed for the whole test.
    TScopedPromptService scopedPrompts{prompts};
    // Each test gets its own temporary folder for exports.
    QString folder = TestEnvironment::makeTempFolder(QStringLiteral("foreign-exchange"));

    // Scale units are loaded before any test body runs, and the ASSERT stops the test if they fail
    // to load.
    void SetUp() override { ASSERT_TRUE(data.LoadScaleUnits()); }

    TRecipeList &importFile(const QString &fileName, TRecipeFormat format, TImportOptions options = GroupsAndSections)
    {
        // Clearing first makes the count reflect only this file. A non-Success result is reported
        // with the file name, but the test goes on and gets the list as it stands.
        data.ImpRecipes().Clear();
        EXPECT_EQ(data.ImportRecipesFromFile(fileName, format, nullptr, options, QString(), QString(),
                                             data.ImpRecipes()),
                  TFileResult::Success)
            << fileName.toStdString();
        return data.ImpRecipes();
    }

    // The same file as lines of text, as the clipboard brings them.
    TRecipeList &importLines(const QString &fileName, TRecipeFormat format)
    {
        data.ImpRecipes().Clear();
        // Splits on LF only, so the CR of CRLF files stays at each line end for the reader to
        // handle.
        const QStringList lines = QString::fromUtf8(FileBytes(fileName)).split(QLatin1Char('\n'));
        EXPECT_EQ(data.ImportRecipesFromText(lines, format, data.ImpRecipes(), QString(), QString(), GroupsAndSections,
                                             nullptr),
                  TFileResult::Success);
        return data.ImpRecipes();
    }

    QString exportFile(const TRecipeList &recipes, TRecipeFormat format)
    {
        std::vector<TRecipe *> list;
        for (int i = 0; i < recipes.Count(); ++i)
            list.push_back(recipes.Items(i));
        // Every export writes the same path, so each call overwrites the previous file.
        const QString fileName = folder + QStringLiteral("/export");
        EXPECT_EQ(data.ExportRecipesToFile(fileName, list, format, BothGroups), TFileResult::Success);
        return fileName;
    }
};

}

TEST_F(ForeignExchangeFilesTest, ALineFileWithoutARecipeNamesItsFormat)
{
    const QString fileName = folder + QStringLiteral("/no-recipe.txt");
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Plain CRLF text lines with no recipe in them.
    file.write("Nur ein Brief an die Tante,\r\nkein Rezept darin.\r\n");
    file.close();
    const std::pair<TRecipeFormat, const char *> cases[] = {
        {TRecipeFormat::MealMaster, "Meal-Master"},
        {TRecipeFormat::RezKonv, "RezKonv"},
        {TRecipeFormat::RezKonvEnglish, "RezKonv"},
    };
    // Both RezKonv variants report the same format name in their message.
    for (const auto &[format, name] : cases) {
        EXPECT_EQ(importFile(fileName, format).Count(), 0) << name;
        EXPECT_EQ(data.ImportErrorText(),
                  QStringLiteral("In der Datei wurde kein Rezept im Format %1 gefunden.").arg(QLatin1String(name)));
    }
}

TEST_F(ForeignExchangeFilesTest, MealMasterStepsTakeNoGroupFromTheIngredientSections)
{
    // Cases follow the recipe order in the fixture file, and an empty string means no group.
    const struct {
        const char *name;
        QStringList ingredientGroups;
        QStringList steps;
    } cases[] = {
        {"Enchiladas", {"", "TOMATO SAUCE", "TOMATO SAUCE"}, {"Fry the tortillas.|", "Pour the sauce over them.|"}},
        {"Ohne Leerzeile", {"TEIG"}, {"Alles verkneten.|"}},
        {"Abschnitt nach Leerzeile", {"TEIG"}, {"Alles verkneten.|ZUBEREITUNG"}},
        {"Abschnitt ohne Leerzeile", {""}, {"Alles verkneten.|ZUBEREITUNG"}},
    };
    // In the first two cases the ingredients' last section does not pass to the steps. In the last
    // two, a ZUBEREITUNG section groups the step, with or without a blank line before it.
    const TRecipeList &recipes = importFile(fixture("step-groups.mm"), TRecipeFormat::MealMaster);
    // Asserting the count first keeps the indexed loop inside the case table.
    ASSERT_EQ(recipes.Count(), int(std::size(cases)));
    for (int i = 0; i < recipes.Count(); ++i) {
        const auto &c = cases[i];
        const TRecipe &recipe = *recipes.Items(i);
        EXPECT_EQ(recipe.Name(), QString::fromUtf8(c.name));
        QStringList groups;
        for (int k = 0; k < recipe.IngredientCount(); ++k)
            groups.append(recipe.GetIngredient(k)->Group());
        EXPECT_EQ(groups, c.ingredientGroups) << c.name;
        EXPECT_EQ(stepTexts(recipe), c.steps) << c.name;
    }
}

TEST_F(ForeignExchangeFilesTest, ControlCharactersOfOldProgramsAreDropped)
{
    const struct {
        const char *file;
        TRecipeFormat format;
        const char *comment;
    } cases[] = {
        {"control-characters.mm", TRecipeFormat::MealMaster, ""},
        {"control-characters.rk", TRecipeFormat::RezKonv, ""},
        {"control-characters.cml", TRecipeFormat::CookML, "Warm servieren"},
    };
    // Each format must drop the same characters, but only the CookML file carries a comment that
    // survives.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const TRecipeList &recipes = importFile(fixture(c.file), c.format);
        ASSERT_EQ(recipes.Count(), 1);
        const TRecipe &recipe = *recipes.Items(0);
        EXPECT_EQ(recipe.Name(), QStringLiteral("Apfelkuchen"));
        EXPECT_EQ(recipe.Comment(), QString::fromUtf8(c.comment));
        ASSERT_EQ(recipe.IngredientCount(), 2);
        EXPECT_EQ(recipe.GetIngredient(0)->Name(), QStringLiteral("Mehl"));
        EXPECT_EQ(recipe.GetIngredient(1)->Name(), QStringLiteral("Äpfel"));
        EXPECT_EQ(StepTexts(recipe), (QStringList{QStringLiteral("Die Äpfel schälen."), QStringLiteral("Backen.")}));
        // Every character must be at least 0x20 and outside 0x7F to 0x9F. So C0 and C1 control
        // characters, tabs and line breaks included, all fail; for example 0x85 fails.
        for (const QString &text : allTexts(recipe)) {
            for (const QChar ch : text)
                EXPECT_TRUE(ch >= QChar(0x20) && (ch < QChar(0x7F) || ch > QChar(0x9F))) << text.toStdString();
        }
    }
}

TEST_F(ForeignExchangeFilesTest, CookMLHeadsOfOtherProgramsKeepPicturesTimesAndHints)
{
    const struct {
        const char *name;
        double preparation;
        double cooking;
        const char *comment;
    } cases[] = {
        {"Risotto", 1500, 1200, "Mit Parmesan servieren.\nDazu passt ein Weißwein.\nReste am nächsten Tag braten."},
        {"Alter Kuchen", 2400, 0, ""},
        {"Kuchen mit Bildtyp", 900, 0, ""},
    };
    const QString fileName = fixture("foreign-head.cml");
    // Each case runs twice, once from the file and once as clipboard lines, and both paths must
    // give the same recipes.
    for (const bool asFile : {true, false}) {
        SCOPED_TRACE(asFile ? "file" : "lines");
        const TRecipeList &recipes = asFile ? importFile(fileName, TRecipeFormat::CookML)
                                            : importLines(fileName, TRecipeFormat::CookML);
        ASSERT_EQ(recipes.Count(), int(std::size(cases)));
        for (int i = 0; i < recipes.Count(); ++i) {
            const auto &c = cases[i];
            const TRecipe &recipe = *recipes.Items(i);
            EXPECT_EQ(recipe.Name(), QString::fromUtf8(c.name));
            EXPECT_EQ(recipe.PreparationTime(), c.preparation) << c.name;
            EXPECT_EQ(recipe.CookingTime(), c.cooking) << c.name;
            EXPECT_EQ(recipe.Comment(), QString::fromUtf8(c.comment)) << c.name;
            // Every head in this file, the older ones included, must yield a main picture.
            EXPECT_FALSE(recipe.MainPicture().isNull()) << c.name;
        }
    }
}

TEST_F(ForeignExchangeFilesTest, NamesUnitsAndFormsArriveTrimmed)
{
    // The expected fields have no surrounding blanks, so padding in the file's name, unit and form
    // fields must be stripped. The third item has an empty unit.
    const QStringList expected{"300|g|Risottoreis||Risotto", "2|EL|Butter|weich|Risotto",
                               "1||Zwiebel|fein gewürfelt, geschält|Risotto"};
    const QString fileName = fixture("foreign-head.cml");
    // Only the first recipe, Risotto, is compared.
    EXPECT_EQ(ingredientTexts(*importFile(fileName, TRecipeFormat::CookML).Items(0)), expected);
    EXPECT_EQ(ingredientTexts(*importLines(fileName, TRecipeFormat::CookML).Items(0)), expected);
}

TEST_F(ForeignExchangeFilesTest, SentencesEndOnlyAtMarksBeforeABlank)
{
    // A mark splits a step only when a blank follows it. A period inside 1.5, or one followed by a
    // closing bracket or quote, stays inside its step.
    const QStringList expected{
        "Questions to steelman@execpc.com.|",
        "See www.example.com/recipes/garlic.html for more.|",
        "Add vegetables (maybe broccoli.)|",
        "Cook 1.5 hours!|",
        "Done?|",
        "Serve \"hot.\"|",
        "Enjoy|",
    };
    EXPECT_EQ(stepTexts(*importFile(fixture("items-and-sentences.mm"), TRecipeFormat::MealMaster).Items(0)),
              expected);
}

TEST_F(ForeignExchangeFilesTest, FormsAndRangesInBracketsOfIngredientLines)
{
    // A bracketed range such as bis 3, or a bracketed note, lands in the form field. In RezKonv
    // each item also takes its section as its group.
    const struct {
        const char *file;
        TRecipeFormat format;
        QStringList ingredients;
    } cases[] = {
        {"items-and-sentences.mm",
         TRecipeFormat::MealMaster,
         {"2||Knoblauchzehen|bis 3|", "1|ts|Frischer Ingwer|bis 2|", "1|tb|Butter|bis 1.5|",
          "2||Butter|or margarine, softened|", "1||Brot|frisch, in Scheiben|"}},
        {"two-groups.rk",
         TRecipeFormat::RezKonv,
         {"200|Gramm|Linsen||Suppe", "2||Knoblauchzehen|bis 3|Suppe",
          "1|Bund|Suppengrün|geputzt, klein geschnitten|Suppe", "4||Würstchen||Einlage"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const TRecipeList &recipes = importFile(fixture(c.file), c.format);
        ASSERT_EQ(recipes.Count(), 1);
        EXPECT_EQ(ingredientTexts(*recipes.Items(0)), c.ingredients);
    }
}

TEST_F(ForeignExchangeFilesTest, ExportInTheSameFormatReadsBackTheSame)
{
    const struct {
        const char *file;
        TRecipeFormat format;
    } cases[] = {
        {"step-groups.mm", TRecipeFormat::MealMaster},
        {"items-and-sentences.mm", TRecipeFormat::MealMaster},
        {"control-characters.mm", TRecipeFormat::MealMaster},
        {"two-groups.rk", TRecipeFormat::RezKonv},
        {"control-characters.rk", TRecipeFormat::RezKonv},
        {"foreign-head.cml", TRecipeFormat::CookML},
        {"control-characters.cml", TRecipeFormat::CookML},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        // Signatures are taken before exporting, because the second importFile clears and refills
        // the same list that recipes refers to.
        QList<QStringList> read;
        const TRecipeList &recipes = importFile(fixture(c.file), c.format);
        ASSERT_GT(recipes.Count(), 0);
        for (int i = 0; i < recipes.Count(); ++i)
            read.append(signature(*recipes.Items(i)));
        // exportFile reads recipes before the outer importFile clears the list, since arguments
        // are evaluated before the call.
        const TRecipeList &again = importFile(exportFile(recipes, c.format), c.format);
        ASSERT_EQ(again.Count(), read.size());
        for (int i = 0; i < again.Count(); ++i)
            EXPECT_EQ(signature(*again.Items(i)).join(QLatin1Char('\n')).toStdString(),
                      read.at(i).join(QLatin1Char('\n')).toStdString());
    }
}

TEST_F(ForeignExchangeFilesTest, CookMLExportOfEveryCorpusFileIsWellFormed)
{
    // The corpus lives outside the fixtures; without it this test is skipped.
    KULINARO_SKIP_WITHOUT_CORPUS();
    int files = 0;
    for (const char *kind : {"mealmaster", "rezkonv", "cookml"}) {
        QDirIterator corpus(TestEnvironment::corpusFile(QLatin1String(kind)), QDir::Files);
        while (corpus.hasNext()) {
            const QString fileName = corpus.next();
            SCOPED_TRACE(fileName.toStdString());
            // The format is detected from the file itself, and a file that cannot be detected
            // stops the test.
            const TRecipeFormat format = DetectRecipeFileFormat(fileName);
            ASSERT_NE(format, TRecipeFormat::Unknown);
            ++files;
            const int count = importFile(fileName, format).Count();
            // Exports the list that importFile just filled; counting the start tags checks that
            // there is one recipe element per imported recipe.
            const QByteArray bytes = FileBytes(exportFile(data.ImpRecipes(), TRecipeFormat::CookML));
            QString error;
            EXPECT_TRUE(isWellFormed(bytes, error)) << error.toStdString();
            EXPECT_EQ(bytes.count("<recipe "), count);
        }
    }
    // Keeps an empty or misplaced corpus from passing with nothing checked.
    EXPECT_GE(files, 20);
}

TEST_F(ForeignExchangeFilesTest, CookMLExportLeavesOutWhatXmlCannotCarry)
{
    // Each text gets control characters or U+FFFE, which XML 1.0 cannot hold. The export must drop
    // them and still succeed.
    TRecipe *recipe = data.Recipes().Add();
    recipe->SetName(QStringLiteral("Apfel\x14kuchen"));
    recipe->SetComment(QString::fromUtf16(u"Warm\x01 servieren\uFFFE"));
    recipe->SetPreparationTime(2700);
    TIngredient *ingredient = recipe->AddIngredient();
    ingredient->SetName(QStringLiteral("Mehl\x1F"));
    ingredient->SetGroup(QStringLiteral("Teig\x0B"));
    // A step holding only a control character vanishes, while the tab step comes back as two
    // steps.
    recipe->AddOperation()->SetText(QStringLiteral("\x14"));
    recipe->AddOperation()->SetText(QStringLiteral("Backen.\tFertig."));
    const QString fileName = folder + QStringLiteral("/steuerzeichen.cml");
    // No sections are requested, yet the group Teig still returns on the ingredient. Its amount
    // was never set and reads back as 0.
    ASSERT_EQ(data.ExportRecipesToFile(fileName, {recipe}, TRecipeFormat::CookML, {}), TFileResult::Success);

    const QByteArray bytes = FileBytes(fileName);
    QString error;
    EXPECT_TRUE(isWellFormed(bytes, error)) << error.toStdString();
    // Other programs read the first name, older copies of this one the second.
    EXPECT_TRUE(bytes.contains(" timeprepqty=\"45\" timeprpqty=\"45\"")) << bytes.toStdString();

    const TRecipe &copy = *importFile(fileName, TRecipeFormat::CookML).Items(0);
    EXPECT_EQ(copy.Name(), QStringLiteral("Apfelkuchen"));
    EXPECT_EQ(copy.Comment(), QStringLiteral("Warm servieren"));
    EXPECT_EQ(ingredientTexts(copy), QStringList{QStringLiteral("0||Mehl||Teig")});
    EXPECT_EQ(StepTexts(copy), (QStringList{QStringLiteral("Backen."), QStringLiteral("Fertig.")}));
    // 2700 was written as 45 and reads back as 2700, so the file carries one sixtieth of the
    // stored value.
    EXPECT_EQ(copy.PreparationTime(), 2700);
}
