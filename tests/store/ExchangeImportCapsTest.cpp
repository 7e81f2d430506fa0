#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/GermanFormat.h"
#include "store/Data.h"
#include "store/ExchangeImport.h"

#include "ResourceLimit.h"
#include "SilentProgressBox.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <new>
#include <vector>

// What one text import takes at most, for the formats whose files hold
// recipes one after the other: beyond a cap the import stops with the reason
// and keeps none of its recipes.

namespace {

// Where the right column of a two-column Meal-Master line starts.
constexpr int RightColumnOffset = 41;

struct TFormat {
    const char *name;
    TRecipeFormat kind;
    QByteArray header;
    // Before and after the recipe's number.
    QByteArray head;
    QByteArray headEnd;
    QByteArray end;
};

const TFormat MealMaster{"Meal-Master", TRecipeFormat::MealMaster,
                         "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n\r\n", "      Title: Suppe ",
                         "\r\n Categories: Suppen\r\n   Servings: 4\r\n\r\n", "MMMMM\r\n"};
const TFormat RezKonv{"RezKonv", TRecipeFormat::RezKonv, "========== REZKONV-Rezept - RezkonvSuite v1.4\r\n\r\n",
                      "      Titel: Suppe ", "\r\n Kategorien: Suppen\r\n      Menge: 4 Portionen\r\n\r\n",
                      "=====\r\n"};

QByteArray recipes(const TFormat &format, int count, const QByteArray &directions = {})
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += format.header + format.head + QByteArray::number(i) + format.headEnd + directions + "\r\n" + format.end;
    return text;
}

// One recipe whose ingredient lines come before its directions.
QByteArray withIngredients(const TFormat &format, const QByteArray &lines)
{
    return format.header + format.head + "1" + format.headEnd + lines + "\r\nGut umrühren.\r\n\r\n" + format.end;
}

QByteArray ingredientLines(int count)
{
    return QByteArray("      1 g  Salz\r\n").repeated(count);
}

// An ingredient carried on by lines of 28 characters each, as both formats write them.
QByteArray continuedItem(int lines)
{
    return "      1 g  Salz\r\n" + QByteArray("           -weiter und weiter und weiter\r\n").repeated(lines);
}

QString recipesCap()
{
    return QStringLiteral("Die Datei enthält mehr als 250.000 Rezepte; das Einlesen wurde abgebrochen. Bitte die "
                          "Rezepte auf mehrere Dateien verteilen.");
}

qint64 itemCount(const TRecipeList &list)
{
    qint64 items = 0;
    for (int i = 0; i < list.Count(); ++i)
        items += list.Items(i)->IngredientCount() + list.Items(i)->OperationCount();
    return items;
}

struct ExchangeImportCaps : ::testing::Test {
    TData data;
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    QString fileName = TestEnvironment::makeTempFolder(QStringLiteral("import-caps")) + QStringLiteral("/a.txt");

    TFileResult importFile(const QByteArray &bytes, TRecipeFormat kind, TProgressBox *progress = nullptr)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return TFileResult::CannotCreate;
        file.close();
        return data.ImportRecipesFromFile(fileName, kind, progress, {}, QString(), QString(), data.ImpRecipes());
    }
};

}

TEST_F(ExchangeImportCaps, AnImportBeyondACapStopsWithItsReasonInBoundedMemoryAndTime)
{
    const QByteArray steps = QByteArray("Gut umrühren. ").repeated(1001) + "\r\n";
    const QByteArray longLine = QByteArray(2 << 20, 'x') + "\r\n";
    const QString stepsCap =
        QStringLiteral("Ein Rezept der Datei hat mehr als 1.000 Arbeitsschritte; das Einlesen wurde abgebrochen.");
    const QString lineCap =
        QStringLiteral("Eine Zeile der Datei ist länger als 65.536 Zeichen; das Einlesen wurde abgebrochen.");
    const QString ingredientsCap =
        QStringLiteral("Ein Rezept der Datei hat mehr als 1.000 Zutaten; das Einlesen wurde abgebrochen.");
    const QString itemCap =
        QStringLiteral("Eine Zutat der Datei ist länger als 65.536 Zeichen; das Einlesen wurde abgebrochen.");
    struct Case {
        const TFormat *format;
        const char *what;
        QByteArray bytes;
        QString reason;
    };
    std::vector<Case> cases;
    for (const TFormat *format : {&MealMaster, &RezKonv}) {
        cases.push_back({format, "recipes", recipes(*format, TExchangeImport::MaxRecipes + 1), recipesCap()});
        cases.push_back({format, "steps", recipes(*format, 1, steps), stepsCap});
        cases.push_back({format, "line", recipes(*format, 1, longLine), lineCap});
        cases.push_back({format, "ingredients",
                         withIngredients(*format, ingredientLines(TExchangeImport::MaxIngredientsPerRecipe + 1)),
                         ingredientsCap});
        cases.push_back({format, "an item's continued text", withIngredients(*format, continuedItem(2300)), itemCap});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.format->name) + ", " + c.what);
        const long long limit = 8LL * c.bytes.size() + (64LL << 20);
        // The processor limit only ends a run that hangs: the recipes case
        // takes some ten seconds on a busy machine.
        const ChildUsage usage = RunWithResourceLimits(
            {.cpuSeconds = 300, .memoryBytes = limit}, [&] { return int(importFile(c.bytes, c.format->kind)); });
        EXPECT_EQ(usage.ExitCode, int(TFileResult::ReadError));
        EXPECT_LT(usage.PeakGrowthBytes, limit);
    }
    // Read here, after all were measured: each measuring child runs the test up to its call.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.format->name) + ", " + c.what);
        EXPECT_EQ(importFile(c.bytes, c.format->kind), TFileResult::ReadError);
        EXPECT_EQ(data.ImportErrorText(), c.reason);
        EXPECT_EQ(data.ImpRecipes().Count(), 0);
    }
}

// An ingredient or step costs many times the few bytes a text can write it
// in: many recipes of one-character steps, each recipe within its cap on
// steps, stop at the items the text's size allows.
TEST_F(ExchangeImportCaps, ManyRecipesOfShortStepsStopAtTheItemsOfTheTextsSize)
{
    for (const TFormat *format : {&MealMaster, &RezKonv}) {
        SCOPED_TRACE(format->name);
        const QByteArray bytes = recipes(*format, 2000, QByteArray("a! ").repeated(TExchangeImport::MaxStepsPerRecipe));
        const long long limit = 8LL * bytes.size() + (64LL << 20);
        // The processor limit only ends a run that hangs: this takes some ten
        // seconds on a busy machine.
        const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 300, .memoryBytes = limit}, [&] {
            return importFile(bytes, format->kind) == TFileResult::ReadError
                           && data.ImportErrorText() == itemsCap(bytes.size()) && data.ImpRecipes().Count() == 0
                       ? 0
                       : 1;
        });
        EXPECT_EQ(usage.ExitCode, 0);
        EXPECT_LT(usage.PeakGrowthBytes, limit);
    }
}

// The largest collections households exchange hold some 200,000 recipes, and
// their texts spend 40 bytes and more on each ingredient and step.
TEST_F(ExchangeImportCaps, RealCollectionsImportWhole)
{
    KULINARO_SKIP_WITHOUT_CORPUS();
    const struct {
        const TFormat *format;
        const char *folder;
    } kinds[] = {{&MealMaster, "mealmaster"}, {&RezKonv, "rezkonv"}};
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.format->name);
        QByteArray real;
        QDirIterator files(TestEnvironment::corpusFile(QLatin1String(kind.folder)), QDir::Files);
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            real += file.readAll() + "\n";
        }
        data.ImpRecipes().Clear();
        ASSERT_EQ(importFile(real, kind.format->kind), TFileResult::Success);
        const qint64 recipes = data.ImpRecipes().Count();
        const qint64 items = itemCount(data.ImpRecipes());
        ASSERT_GT(items, 0);

        // More items than the allowance alone takes.
        const int copies = int(TExchangeImport::ItemAllowance / items) + 1;
        data.ImpRecipes().Clear();
        ASSERT_EQ(importFile(real.repeated(copies), kind.format->kind), TFileResult::Success);
        EXPECT_EQ(data.ImpRecipes().Count(), copies * recipes);
        EXPECT_EQ(itemCount(data.ImpRecipes()), copies * items);

        // As many as the largest collections, with twice as many items for their size.
        const qint64 largest = 200000 / recipes + 1;
        EXPECT_GE(TExchangeImport::MaxItemsFor(largest * real.size()), 2 * largest * items);
    }
}

TEST_F(ExchangeImportCaps, AnImportAtTheCapsIsRead)
{
    const QByteArray steps = QByteArray("Gut umrühren. ").repeated(1000) + "\r\n";
    for (const TFormat *format : {&MealMaster, &RezKonv}) {
        SCOPED_TRACE(format->name);
        data.ImpRecipes().Clear();
        ASSERT_EQ(importFile(recipes(*format, 2, steps), format->kind), TFileResult::Success);
        EXPECT_EQ(data.ImportErrorText(), QString());
        ASSERT_EQ(data.ImpRecipes().Count(), 2);
        EXPECT_EQ(data.ImpRecipes().Items(1)->OperationCount(), 1000);

        data.ImpRecipes().Clear();
        ASSERT_EQ(importFile(withIngredients(*format, ingredientLines(TExchangeImport::MaxIngredientsPerRecipe)),
                             format->kind),
                  TFileResult::Success);
        ASSERT_EQ(data.ImpRecipes().Count(), 1);
        EXPECT_EQ(data.ImpRecipes().Items(0)->IngredientCount(), TExchangeImport::MaxIngredientsPerRecipe);
    }
}

// Both columns of a Meal-Master recipe carried on, line after line: each item
// grows where it stands, however the two alternate.
TEST_F(ExchangeImportCaps, TwoContinuedColumnsAreReadInLinearMemory)
{
    const int lines = 2000;
    const QByteArray left = QByteArray("           -links weiter und weiter und").leftJustified(RightColumnOffset, ' ');
    const QByteArray bytes = withIngredients(
        MealMaster, QByteArray("      1 kg Mehl").leftJustified(RightColumnOffset, ' ') + "      2 EL Zucker\r\n"
                        + (left + "           -rechts weiter und weiter\r\n").repeated(lines));
    const long long limit = 8LL * bytes.size() + (64LL << 20);
    const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 20, .memoryBytes = limit},
                                                   [&] { return int(importFile(bytes, TRecipeFormat::MealMaster)); });
    EXPECT_EQ(usage.ExitCode, int(TFileResult::Success));
    EXPECT_LT(usage.PeakGrowthBytes, limit);

    ASSERT_EQ(importFile(bytes, TRecipeFormat::MealMaster), TFileResult::Success);
    ASSERT_EQ(data.ImpRecipes().Count(), 1);
    const TRecipe &recipe = *data.ImpRecipes().Items(0);
    ASSERT_EQ(recipe.IngredientCount(), 2);
    const QString flour = recipe.Ingredients().Items(0)->Name();
    const QString sugar = recipe.Ingredients().Items(1)->Name();
    // A name keeps its first 255 characters.
    const QString flourText = QStringLiteral("Mehl") + QStringLiteral(" links weiter und weiter und").repeated(lines);
    const QString sugarText = QStringLiteral("Zucker") + QStringLiteral(" rechts weiter und weiter").repeated(lines);
    EXPECT_EQ(flour, flourText.left(255));
    EXPECT_EQ(sugar, sugarText.left(255));
}

// A RezKonv file is read line by line as it is asked for, as a Meal-Master file is.
TEST_F(ExchangeImportCaps, ARezKonvFileIsNeverHeldAsAWholeListOfLines)
{
    const QByteArray bytes = QByteArray("\n").repeated(6'000'000) + recipes(RezKonv, 1);
    const long long limit = 8LL * bytes.size() + (64LL << 20);
    const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 60, .memoryBytes = limit},
                                                   [&] { return int(importFile(bytes, TRecipeFormat::RezKonv)); });
    EXPECT_EQ(usage.ExitCode, int(TFileResult::Success));
    EXPECT_LT(usage.PeakGrowthBytes, limit);
}

namespace {

// Runs out of memory at the first step, as an allocation deep in a reader would.
class TFailingProgressBox : public TSilentProgressBox
{
public:
    void SetPosition(int) override { throw std::bad_alloc(); }
};

}

TEST_F(ExchangeImportCaps, AFailedAllocationIsAReadError)
{
    for (const TFormat *format : {&MealMaster, &RezKonv}) {
        SCOPED_TRACE(format->name);
        TFailingProgressBox progress;
        EXPECT_EQ(importFile(recipes(*format, 20), format->kind, &progress), TFileResult::ReadError);
        EXPECT_EQ(data.ImportErrorText(), QStringLiteral("Der Arbeitsspeicher reicht zum Einlesen der Datei nicht "
                                                         "aus; das Einlesen wurde abgebrochen."));
        EXPECT_EQ(data.ImpRecipes().Count(), 0);
    }
}
