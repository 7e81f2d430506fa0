/*
 * Tests the Meal-Master reader and writer behind TData, using recipe text given as lines, written
 * temporary files, and corpus files. Each fixture holds its own TData with scale units loaded, a
 * scripted prompt service and a temporary folder. The read helpers clear the import list and
 * return a reference to it, so each read replaces what the previous one left there. Recipes built
 * for writing live in the main recipe list instead, so reading back does not touch them.
 * Ingredients and steps are compared through one-line texts, so a mismatch prints the whole item.
 */
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Operation.h"
#include "model/OperationList.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "model/ScaleUnitList.h"
#include "platform/Cp1252.h"
#include "platform/Cp437.h"
#include "store/Data.h"
#include "store/ExchangeText.h"
#include "store/MealMaster.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <gtest/gtest.h>

namespace {

// Default import options for every read helper; a test passes other options, such as an empty set,
// to check reading without sections or categories.
constexpr TImportOptions Sections = TImportOption::Sections | TImportOption::RecipeGroups;

// Decodes the file as UTF-8 whatever its code page and gives an empty string if it cannot be
// opened, so a word check over it then sees a single empty line.
QString readCorpus(const QString &name)
{
    QFile file(TestEnvironment::corpusFile(QStringLiteral("mealmaster/") + name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Amount, unit, name and form joined by bars, with no group. The single-argument arg fills %1
// first and the three-string arg then fills the remaining %2 to %4, so an empty form leaves a
// trailing bar, as in "1|c|flour|".
QString ingredientText(const TIngredient &ingredient)
{
    return QStringLiteral("%1|%2|%3|%4").arg(ingredient.Amount()).arg(ingredient.Unit(), ingredient.Name(),
                                                                       ingredient.Form());
}

// Everything a recipe of a file keeps in one text, for finding words in it.
QString recipeTexts(const TRecipe &recipe)
{
    // Amounts and recipe categories are left out; the word check below only looks for letters and
    // skips the category lines.
    QStringList texts{recipe.Name(), recipe.Source()};
    for (int i = 0; i < recipe.IngredientCount(); ++i) {
        const TIngredient &ingredient = *recipe.GetIngredient(i);
        texts << ingredient.Unit() << ingredient.Name() << ingredient.Form() << ingredient.Group();
    }
    for (int i = 0; i < recipe.OperationCount(); ++i)
        texts << recipe.GetOperation(i)->Text() << recipe.GetOperation(i)->Group();
    return texts.join(QLatin1Char(' '));
}

// Members are built in declaration order, so the scoped prompt service is built after the scripted
// one it is given and destroyed before it.
struct MealMasterTest : ::testing::Test {
    TData data;
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    QString folder = TestEnvironment::makeTempFolder(QStringLiteral("mealmaster"));

    // An assertion failure here stops the test before its body runs.
    void SetUp() override { ASSERT_TRUE(data.LoadScaleUnits()); }

    // Splits at '\n' only, so tabs and any '\r' stay in the lines. The result is checked with
    // EXPECT rather than ASSERT, so the list is returned even when the import fails and the
    // callers' own count checks report it.
    TRecipeList &read(const QString &text, TImportOptions options = Sections)
    {
        data.ImpRecipes().Clear();
        EXPECT_EQ(data.ImportRecipesFromText(text.split(QLatin1Char('\n')), TRecipeFormat::MealMaster,
                                             data.ImpRecipes(), QString(), QString(), options, nullptr),
                  TFileResult::Success);
        return data.ImpRecipes();
    }

    // The same import through a file; note that the parameter order differs from the text import.
    TRecipeList &readFile(const QString &path, TImportOptions options = Sections)
    {
        data.ImpRecipes().Clear();
        EXPECT_EQ(data.ImportRecipesFromFile(path, TRecipeFormat::MealMaster, nullptr, options, QString(), QString(),
                                             data.ImpRecipes()),
                  TFileResult::Success);
        return data.ImpRecipes();
    }

    TRecipeList &readCorpusFile(const QString &name, TImportOptions options = Sections)
    {
        return readFile(TestEnvironment::corpusFile(QStringLiteral("mealmaster/") + name), options);
    }

    // Collects the exported lines even if the export reports failure, which is recorded through
    // EXPECT_TRUE.
    QStringList write(const std::vector<TRecipe *> &recipes, TExportSections sections)
    {
        QStringList lines;
        EXPECT_TRUE(data.ExportRecipesToText(lines, recipes, TRecipeFormat::MealMaster, sections));
        return lines;
    }

    // Adds to the main recipe list, not the import list, so the read helpers' Clear never removes
    // recipes made here.
    TRecipe *newRecipe(const QString &name)
    {
        TRecipe *recipe = data.Recipes().Add();
        recipe->SetName(name);
        return recipe;
    }

    // Sets every field, so a default argument leaves form and group as empty strings rather than
    // leaving them unset.
    static TIngredient *addIngredient(TRecipe &recipe, double amount, const QString &unit, const QString &name,
                                      const QString &form = QString(), const QString &group = QString())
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

// For each corpus file, checks the recipe count, that every recipe has a name, and that every word
// of letters in the recipe body shows up somewhere in what was kept.
TEST_F(MealMasterTest, ReadsEveryCorpusFileWithoutLosingAWord)
{
    KULINARO_SKIP_WITHOUT_CORPUS();
    const std::vector<std::pair<QString, int>> files{
        {"lvzheqi-COOKBOOK-Zacherl.mm", 20},
        {"gourmet-mealmaster.mmf", 5},
        {"krecipes-mmftest.txt", 2},
        {"atherdon-artics-tmoe-mealparser-test.mmf", 2},
        {"gourmet-mealmaster_2_col.mmf", 1},
        {"sporkmonger-gourmet-mm-1.txt", 1},
        {"sporkmonger-gourmet-mm-5.txt", 1},
        {"sporkmonger-gourmet-mm-6.txt", 1},
        {"anymeal-two_column_continuation.mmf", 1},
        {"anymeal-column_major.mmf", 1},
        {"anymeal-section_hyphen.mmf", 1},
        {"anymeal-instruction_section.mmf", 1},
        {"anymeal-replace_0x9.mmf", 1},
        {"anymeal-float_crlf2.mmf", 1},
        {"anymeal-overlong_ingredient.mmf", 1},
        {"anymeal-unexpected_continuation.mmf", 1},
    };
    // The counts listed above add up to 20 + 5 + 2 + 2 + 12 × 1 = 41, which is checked at the end.
    int total = 0;
    for (const auto &[name, count] : files) {
        SCOPED_TRACE(name.toStdString());
        const TRecipeList &recipes = readCorpusFile(name);
        ASSERT_EQ(recipes.Count(), count);
        total += count;
        QStringList kept;
        for (int i = 0; i < recipes.Count(); ++i) {
            EXPECT_FALSE(recipes.Items(i)->Name().isEmpty());
            kept << recipeTexts(*recipes.Items(i));
        }
        const QString keptText = kept.join(QLatin1Char(' '));

        // Each word (of letters) after the first header, except on head, header and marker lines.
        const QStringList lines = readCorpus(name).split(QLatin1Char('\n'));
        // Becomes true at the first dash or MMMMM line that names Meal-Master and stays true, so
        // prose before the first recipe is not checked, while text between recipes is.
        bool inRecipe = false;
        for (const QString &line : lines) {
            const QString trimmed = line.trimmed();
            // Header, section and end lines are skipped whole, because their words become group
            // names or nothing at all.
            if (trimmed.contains(QLatin1String("-----")) || trimmed.startsWith(QLatin1String("MMMMM"))) {
                inRecipe = inRecipe || trimmed.contains(QLatin1String("Meal-Master"), Qt::CaseInsensitive);
                continue;
            }
            // Title, category, serving and yield lines become the name, groups and portions, which
            // other tests check.
            if (!inRecipe || trimmed.startsWith(QLatin1String("Title:"))
                || trimmed.startsWith(QLatin1String("Categories:")) || trimmed.startsWith(QLatin1String("Servings:"))
                || trimmed.startsWith(QLatin1String("Yield:")))
                continue;
            // Every run of non-letters becomes a blank, so "1/2" disappears and "(Type 405)"
            // leaves "Type". \p{L} also matches letters such as umlauts.
            for (const QString &word : QString(trimmed).replace(QRegularExpression(QStringLiteral("[^\\p{L}]+")),
                                                                QStringLiteral(" ")).split(QLatin1Char(' '),
                                                                                           Qt::SkipEmptyParts)) {
                // A substring check against the whole joined text, so a word counts as kept
                // wherever it appears, even inside a longer word.
                EXPECT_TRUE(keptText.contains(word)) << word.toStdString() << " in: " << line.toStdString();
            }
        }
    }
    EXPECT_EQ(total, 41);
}

// In a two-column block the left column is read before the right, so the first five ingredients
// keep no group and the rest carry the section that follows them.
TEST_F(MealMasterTest, ReadsTwoColumnsColumnByColumnWithTheirContinuations)
{
    KULINARO_SKIP_WITHOUT_CORPUS();
    {
        const TRecipeList &recipes = readCorpusFile(QStringLiteral("gourmet-mealmaster_2_col.mmf"));
        ASSERT_EQ(recipes.Count(), 1);
        const TRecipe &recipe = *recipes.Items(0);
        ASSERT_EQ(recipe.IngredientCount(), 14);
        const QStringList names{"Chiles, calif.", "Cheese, monterey jack", "Oil", "Eggs", "Flour, all purpose",
                                "Tomatoes", "Onion", "Garlic clove", "Oil, vegetable", "Chicken broth",
                                "Salt", "Chiles, calif.", "Cinnamon, ground", "Cloves, ground"};
        for (int i = 0; i < 14; ++i) {
            EXPECT_EQ(recipe.GetIngredient(i)->Name(), names.at(i)) << i;
            EXPECT_EQ(recipe.GetIngredient(i)->Group(), i < 5 ? QString() : QStringLiteral("TOMATO SAUCE")) << i;
        }
        // Amounts come back as numbers, and an empty form still ends with its bar.
        EXPECT_EQ(ingredientText(*recipe.GetIngredient(4)), QStringLiteral("0.1875|c|Flour, all purpose|"));
        EXPECT_EQ(ingredientText(*recipe.GetIngredient(12)), QStringLiteral("0|pn|Cinnamon, ground|"));
        EXPECT_EQ(recipe.Portions(), 2);
        EXPECT_EQ(recipe.GroupsText(5, QLatin1Char(',')), QStringLiteral("Appetizers,Main dish,Cheese,Mexican"));
    }
    {
        const TRecipe &recipe = *readCorpusFile(QStringLiteral("sporkmonger-gourmet-mm-5.txt")).Items(0);
        ASSERT_EQ(recipe.IngredientCount(), 10);
        EXPECT_EQ(recipe.GetIngredient(2)->Name(), QStringLiteral("Melted butter or butter substitute"));
        EXPECT_EQ(recipe.GetIngredient(5)->Name(), QStringLiteral("Flour"));
        EXPECT_EQ(recipe.GetIngredient(7)->Name(), QStringLiteral("OR 1/2  cake compressed yeast"));
    }
    {
        const TRecipe &recipe = *readCorpusFile(QStringLiteral("sporkmonger-gourmet-mm-6.txt")).Items(0);
        ASSERT_EQ(recipe.IngredientCount(), 20);
        // The name ends where the file's text ends; a line with no unit puts its word in the name
        // and leaves the unit empty.
        EXPECT_EQ(ingredientText(*recipe.GetIngredient(6)), QStringLiteral("2|lb|lamb, cubed  -- cut into 2 inch chun|"));
        EXPECT_EQ(ingredientText(*recipe.GetIngredient(4)), QStringLiteral("1||clove|"));
    }
    {
        const TRecipe &recipe = *readCorpusFile(QStringLiteral("anymeal-overlong_ingredient.mmf")).Items(0);
        ASSERT_EQ(recipe.IngredientCount(), 1);
        // EXPECT_DOUBLE_EQ allows a few units of rounding, so the fraction can be compared with
        // 2.0 / 3.
        EXPECT_DOUBLE_EQ(recipe.GetIngredient(0)->Amount(), 100 + 2.0 / 3);
        EXPECT_EQ(recipe.GetIngredient(0)->Unit(), QStringLiteral("ts"));
        EXPECT_EQ(recipe.GetIngredient(0)->Name(), QStringLiteral("abcdefghijklmnopqrstuvwxyzabc defghijk"));
    }
    {
        const TRecipe &recipe = *readCorpusFile(QStringLiteral("anymeal-two_column_continuation.mmf")).Items(0);
        ASSERT_EQ(recipe.IngredientCount(), 3);
        EXPECT_EQ(recipe.GetIngredient(2)->Name(), QStringLiteral("ingredient3 continued"));
    }
}

// Mixes both columns, dash and colon continuations, ranges, notes in parentheses and after
// semicolons, and a section, in one block.
TEST_F(MealMasterTest, ContinuationsGrowTheirOwnItemInEitherColumn)
{
    const TRecipe &recipe = *read(QStringLiteral("---------- Recipe via Meal-Master (tm) v8.02\n      Title: C\n\n"
                                                 "  1 1/2 TL Mehl (Type 405) gesiebt             2 oz Butter; weich\n"
                                                 "    1-2 lb Zucker (fein)                            -sehr fein gemahlen\n"
                                                 "      2    (-3) Knoblauchzehen                 1 c  Milch\n"
                                                 "           -und mehr                           3 T  Honig ( , ) ,\n"
                                                 "           -links weiter\n"
                                                 "      3    ()\n"
                                                 "           :noch   ein  Stueck\n"
                                                 "MMMMM-----GUSS-----\n"
                                                 "      1 EL Zucker\n"
                                                 "\nMischen. Backen!\n\nServieren\n"
                                                 "-----"))
                                 .Items(0);
    // The first line gives 1.5 TL Mehl, with the parenthesised note and the trailing word joined
    // by a comma into the form. In "1-2 lb" the upper bound moves into the form as "bis 2", ahead
    // of "fein". The left column's four items come first, with continuations appended to the name,
    // blank runs collapsed, and empty parentheses dropped. The right column follows, where the
    // continuation of "Butter; weich" extends the form after the semicolon and "( , ) ," leaves no
    // form. The section's item comes last.
    const QStringList expected{"1.5|TL|Mehl|Type 405, gesiebt",
                               "1|lb|Zucker|bis 2, fein",
                               "2||Knoblauchzehen und mehr links weiter|bis 3",
                               "3||noch ein Stueck|",
                               "2|oz|Butter|weich sehr fein gemahlen",
                               "1|c|Milch|",
                               "3|T|Honig|",
                               "1|EL|Zucker|"};
    QStringList read;
    for (int i = 0; i < recipe.IngredientCount(); ++i)
        read.append(ingredientText(*recipe.GetIngredient(i)));
    EXPECT_EQ(read, expected);
    EXPECT_EQ(recipe.GetIngredient(7)->Group(), QStringLiteral("GUSS"));
    // The lists get the room their items need, no more.
    EXPECT_EQ(recipe.Ingredients().Capacity(), 8);
    // Two paragraphs give three steps here, so one paragraph can become more than one step, as
    // "Alles mischen. Backen." does in the later cases.
    EXPECT_EQ(recipe.OperationCount(), 3);
    EXPECT_EQ(recipe.Operations().Capacity(), 3);
}

// A line of a two-column block: the right column starts at character 42.
QString twoColumns(const char *left, const char *right = "")
{
    return QString::fromLatin1(left).leftJustified(41) + QString::fromLatin1(right);
}

// Each case is a two-column block, and the result shows which ingredient each continuation joined.
TEST_F(MealMasterTest, ContinuationLinesContinueTheIngredientBeforeThem)
{
    const struct {
        const char *what;
        QStringList lines;
        QStringList ingredients;
    } cases[] = {
        {"in the left column",
         {twoColumns("      1 c  flour", "      1 ts salt"), twoColumns("           -sifted")},
         {"1|c|flour sifted|", "1|ts|salt|"}},
        {"in the right column below its ingredient",
         {twoColumns("      1 c  flour", "      1 ts salt"), twoColumns("      2 c  sugar", "           -fine")},
         {"1|c|flour|", "2|c|sugar|", "1|ts|salt fine|"}},
        {"in the right column with none above it",
         {twoColumns("      8 lg cheddar cheese, grated", "           -room temperature"), twoColumns("      1 c  milk")},
         {"8|lg|cheddar cheese, grated room temperature|", "1|c|milk|"}},
        {"two in a row in the right column",
         {twoColumns("      8 lg eggs", "           -room temperature"), twoColumns("      2 c  milk", "           -warm")},
         {"8|lg|eggs room temperature|", "2|c|milk warm|"}},
        {"in both columns at the block's end",
         {twoColumns("      1 c  flour", "      1 ts salt"), twoColumns("           -sifted", "           -fine")},
         {"1|c|flour sifted|", "1|ts|salt fine|"}},
        {"alone in the right column at the block's end",
         {twoColumns("      1 c  flour"), twoColumns("      2 c  sugar", "           -fine")},
         {"1|c|flour|", "2|c|sugar fine|"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The block is framed by a header, a title, a blank line and a step, so only the
        // ingredient reading differs from case to case.
        const QString text = QStringLiteral("---------- Recipe via Meal-Master (tm) v8.02\n      Title: C\n\n")
                             + c.lines.join(QLatin1Char('\n')) + QStringLiteral("\n\nRuehren.\n-----");
        const TRecipeList &recipes = read(text);
        ASSERT_EQ(recipes.Count(), 1);
        QStringList ingredients;
        for (int i = 0; i < recipes.Items(0)->IngredientCount(); ++i)
            ingredients << ingredientText(*recipes.Items(0)->GetIngredient(i));
        // Joined into one std::string so that a mismatch prints both whole lists.
        EXPECT_EQ(ingredients.join(QStringLiteral(" / ")).toStdString(),
                  c.ingredients.join(QStringLiteral(" / ")).toStdString());
    }
}

// An amount running past its column, or one no ingredient holds, is still an
// ingredient: its amount and unit stay its text and the ingredients go on.
TEST_F(MealMasterTest, AnAmountOverrunningItsColumnKeepsTheIngredientsGoing)
{
    // Each bad line stands between good ones, which checks that the next ingredients and the step
    // are still read.
    const struct {
        const char *line;
        const char *ingredient;
    } cases[] = {
        {"12345678 g  Butter", "0||12345678 g Butter|"},
        {"  1e308 g  Roggenmehl", "0||1e308 g Roggenmehl|"},
        {"123456789 EL Zucker (fein)", "0||123456789 EL Zucker|fein"},
        {"12345678 Butter", "0||12345678 Butter|"},
        {"  1234,5 g  Mehl", "1234.5|g|Mehl|"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const QString text = QStringLiteral("---------- Recipe via Meal-Master (tm) v8.02\n      Title: Brot\n\n"
                                            "    700 g  Weizenmehl\n")
                             + QString::fromLatin1(c.line)
                             + QStringLiteral("\n  0,003 kg Trockenhefe\n      2    Eier\n\nAlles mischen.\n-----");
        const TRecipeList &recipes = read(text);
        ASSERT_EQ(recipes.Count(), 1);
        const TRecipe &recipe = *recipes.Items(0);
        QStringList ingredients;
        for (int i = 0; i < recipe.IngredientCount(); ++i)
            ingredients << ingredientText(*recipe.GetIngredient(i));
        EXPECT_EQ(ingredients, (QStringList{QStringLiteral("700|g|Weizenmehl|"), QString::fromLatin1(c.ingredient),
                                            QStringLiteral("0.003|kg|Trockenhefe|"), QStringLiteral("2||Eier|")}));
        ASSERT_EQ(recipe.OperationCount(), 1);
        EXPECT_EQ(recipe.GetOperation(0)->Text(), QStringLiteral("Alles mischen."));
    }
}

// Every line of the ingredient block up to its blank line is an ingredient:
// a line out of the columns is read by its words. A block that runs on into
// the directions without a blank line keeps them as steps.
TEST_F(MealMasterTest, IngredientLinesTypedByHandStayIngredients)
{
    // Each case puts its block between a title and the direction "Alles mischen. Backen.", which
    // ends up as two steps.
    const struct {
        const char *name;
        const char *block;
        QStringList ingredients;
        QStringList steps;
    } cases[] = {
        {"typed among the columns", "    500 g  Weizenmehl\n1 g Hefe\n2 Eier\n      1 EL Zucker\n    1/2 TL Salz\n",
         {"500|g|Weizenmehl|", "1|g|Hefe|", "2||Eier|", "1|EL|Zucker|", "0.5|TL|Salz|"},
         {"Alles mischen.", "Backen."}},
        {"indented with tabs", "\t500 g Weizenmehl\n\t1 1/2 TL Salz\n\t2 Eier\n",
         {"500|g|Weizenmehl|", "1.5|TL|Salz|", "2||Eier|"}, {"Alles mischen.", "Backen."}},
        {"without an amount", "    500 g  Weizenmehl\nSalz und Pfeffer\n -frisch gemahlen\n      2    Eier\n",
         {"500|g|Weizenmehl|", "0||Salz und Pfeffer frisch gemahlen|", "2||Eier|"}, {"Alles mischen.", "Backen."}},
        {"before a section of the block", "    500 g  Weizenmehl\nSalz\nMMMMM-----Belag-----\n    200 g  Quark\n",
         {"500|g|Weizenmehl|", "0||Salz|", "200|g|Quark|"}, {"Alles mischen.", "Backen."}},
        {"running on into the directions", "    500 g  Weizenmehl\n      2    Eier\nDas Mehl sieben.\n2 Eier dazu.\n",
         {"500|g|Weizenmehl|", "2||Eier|"}, {"Das Mehl sieben.", "2 Eier dazu.", "Alles mischen.", "Backen."}},
        {"running on into numbered steps", "    500 g  Weizenmehl\n1. Mehl sieben.\n2. Eier dazu.\n",
         {"500|g|Weizenmehl|"}, {"1. Mehl sieben.", "2. Eier dazu.", "Alles mischen.", "Backen."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // This header starts with MMMMM and the recipe ends with a bare MMMMM line, unlike the
        // dash form used above.
        const QString text = QStringLiteral("MMMMM----- Recipe via Meal-Master (tm) v8.05\n      Title: Brot\n\n")
                             + QString::fromLatin1(c.block) + QStringLiteral("\nAlles mischen. Backen.\nMMMMM\n");
        // Lines given as text keep their tabs; a file's become blanks.
        const QString file = TestEnvironment::writeTempFile(folder, QStringLiteral("typed.mm"), text.toUtf8());
        // Both paths must give the same ingredients and steps, so the tab handling of each is
        // checked against the other.
        for (const bool fromFile : {false, true}) {
            SCOPED_TRACE(fromFile ? "file" : "text");
            const TRecipeList &recipes = fromFile ? readFile(file) : read(text);
            ASSERT_EQ(recipes.Count(), 1);
            const TRecipe &recipe = *recipes.Items(0);
            QStringList ingredients;
            for (int i = 0; i < recipe.IngredientCount(); ++i)
                ingredients << ingredientText(*recipe.GetIngredient(i));
            EXPECT_EQ(ingredients, c.ingredients);
            QStringList steps;
            for (int i = 0; i < recipe.OperationCount(); ++i)
                steps << recipe.GetOperation(i)->Text();
            EXPECT_EQ(steps, c.steps);
        }
    }
}

TEST_F(MealMasterTest, ReadsHeadsSectionsAndSourcesOfOtherWriters)
{
    KULINARO_SKIP_WITHOUT_CORPUS();
    // The first recipe's portions, its source line and the groups of its first and last
    // ingredients are read from the file's head and sections.
    const TRecipeList &zacherl = readCorpusFile(QStringLiteral("lvzheqi-COOKBOOK-Zacherl.mm"));
    const TRecipe &first = *zacherl.Items(0);
    EXPECT_EQ(first.Portions(), 4);
    EXPECT_EQ(first.Source(), QStringLiteral("Ralf Zacherl \"Berliner Meisterkoch 2002\" Erfasst *RK* 25.08.04 von Peter Mess"));
    ASSERT_EQ(first.IngredientCount(), 14);
    EXPECT_EQ(first.GetIngredient(0)->Group(), QStringLiteral("ANANAS-BULETTEN"));
    // fromUtf8 is needed because the group name holds a non-ASCII letter.
    EXPECT_EQ(first.GetIngredient(13)->Group(), QString::fromUtf8("SCHAFSKÄSE-BULETTEN"));
    EXPECT_EQ(first.GetOperation(0)->Text(), QStringLiteral("Ananas Buletten"));

    const TRecipe &krecipes = *readCorpusFile(QStringLiteral("krecipes-mmftest.txt")).Items(0);
    ASSERT_EQ(krecipes.IngredientCount(), 11);
    // Units keep a trailing period as written, and groups come from the writer's own section
    // markers.
    EXPECT_EQ(ingredientText(*krecipes.GetIngredient(3)), QStringLiteral("0.75|c.|granulated sugar|"));
    EXPECT_EQ(krecipes.GetIngredient(3)->Group(), QStringLiteral("Dry Ingredients"));
    EXPECT_EQ(ingredientText(*krecipes.GetIngredient(7)), QStringLiteral("1|c.|shortening|softened, at room temperature"));
    EXPECT_EQ(krecipes.GroupsText(5, QLatin1Char(',')), QStringLiteral("Snacks,Cookies & Squares"));

    const TRecipe &steps = *readCorpusFile(QStringLiteral("anymeal-instruction_section.mmf")).Items(0);
    ASSERT_EQ(steps.OperationCount(), 2);
    EXPECT_EQ(steps.GetOperation(0)->Group(), QString());
    EXPECT_EQ(steps.GetOperation(1)->Text(), QStringLiteral("Second line."));
    EXPECT_EQ(steps.GetOperation(1)->Group(), QStringLiteral("meringue"));
    // Steps can carry a section group of their own, and the first step has none.
    EXPECT_EQ(steps.Portions(), 42);

    // Without sections no group is made, the categories stay unread without 0x0004.
    const TRecipe &plain = *readCorpusFile(QStringLiteral("anymeal-section_hyphen.mmf"), {}).Items(0);
    ASSERT_EQ(plain.IngredientCount(), 2);
    EXPECT_EQ(plain.GetIngredient(1)->Group(), QString());
    EXPECT_EQ(plain.GroupCount(), 0);
}

// A recipe starts at a line that names Meal-Master and holds a run of at
// least five dashes, wherever the run stands.
TEST_F(MealMasterTest, StartsARecipeAtALineWithADashRunThatNamesMealMaster)
{
    struct TCase {
        QString Line;
        bool Starts;
    };
    // A run of four dashes never starts a recipe, even with the name present, nor does a run of
    // ten without the name.
    std::vector<TCase> cases = {
        {QStringLiteral("---- Recipe via Meal-Master (tm) ----"), false},
        {QStringLiteral("-- --- ---- Meal-Master ---- --- --"), false},
        {QStringLiteral("---------- Recipe via some other program"), false},
        {QStringLiteral("MMMMM----- Recipe via Meal-Master (tm) v8.05"), true},
    };
    // 12 prefix lengths × 3 run lengths × 2 layouts, plus 12 four-dash lines, give 84 generated
    // cases on top of the 4 fixed ones. The name is matched in either case, before or after the
    // run, and other characters may come before the run.
    for (int before = 0; before < 12; ++before) {
        for (const int run : {5, 6, 10}) {
            const QString dashes(run, QLatin1Char('-'));
            cases.push_back({QString(before, QLatin1Char('x')) + dashes + QStringLiteral(" MEAL-MASTER"), true});
            cases.push_back({QStringLiteral("meal-master ") + QString(before, QLatin1Char('=')) + dashes, true});
        }
        cases.push_back({QString(before, QLatin1Char('x')) + QStringLiteral("---- Meal-Master ----"), false});
    }
    for (const TCase &c : cases) {
        // Each line gets a title and one ingredient, so a count of 1 or 0 tells whether it started
        // a recipe.
        const TRecipeList &recipes = read(c.Line + QStringLiteral("\n      Title: T\n\n      1 c  Milk\n"));
        EXPECT_EQ(recipes.Count(), c.Starts ? 1 : 0) << c.Line.toStdString();
    }
}

TEST_F(MealMasterTest, ReadsShortTexts)
{
    // The prose line before the header is not part of any recipe.
    const QString header = QStringLiteral("Vorher\n---------- Recipe via Meal-Master (tm) v8.02\n");
    // No blank line separates the head from the ingredient here, and the recipe ends at a plain
    // dash line.
    const TRecipe &yield = *read(header + QStringLiteral("Title: A\nYield: 2-3 dozen\nCategories: Warme Vorspeisen, None\n"
                                                         "      1 c  Milk\n-----"))
                                .Items(0);
    // Only the first number of the yield "2-3 dozen" becomes the portions, and the category "None"
    // is dropped.
    EXPECT_EQ(yield.Portions(), 2);
    EXPECT_EQ(yield.GroupsText(5, QLatin1Char(',')), QStringLiteral("Warme Vorspeisen"));
    EXPECT_EQ(yield.IngredientCount(), 1);

    // A continuation without an ingredient before it is an ingredient; the
    // writer's ungrouped section makes no group.
    const TRecipe &lone = *read(header + QStringLiteral("      Title: B\n\n           -John Doe\n"
                                                        "MMMMM---------------------------_____-------------------------\n"
                                                        "      2    Prise Salz"))
                               .Items(0);
    ASSERT_EQ(lone.IngredientCount(), 2);
    EXPECT_EQ(ingredientText(*lone.GetIngredient(0)), QStringLiteral("0||John Doe|"));
    EXPECT_EQ(ingredientText(*lone.GetIngredient(1)), QStringLiteral("2|Prise|Salz|"));
    EXPECT_EQ(lone.GetIngredient(1)->Group(), QString());
}

// Builds one recipe with a grouped ingredient, fractions, a long name and form, and a source, then
// checks every exported line.
TEST_F(MealMasterTest, WritesColumnsSectionsAndWrappedTexts)
{
    TRecipe *recipe = newRecipe(QStringLiteral("Brot"));
    recipe->SetPortions(4);
    recipe->SetSource(QStringLiteral("Aus dem Backbuch meiner Großmutter, Seite 12"));
    addIngredient(*recipe, 200, QStringLiteral("g"), QStringLiteral("Mehl"));
    addIngredient(*recipe, 0.5, QStringLiteral("TL"), QStringLiteral("Salz"), QString(), QStringLiteral("Teig"));
    addIngredient(*recipe, 1.5, QStringLiteral("Prise"), QStringLiteral("Zucker"));
    addIngredient(*recipe, 0.3333, QString(), QStringLiteral("Sonnenblumenkerne und Kürbiskerne"),
                  QStringLiteral("geröstet, grob gehackt"));
    recipe->AddOperation()->SetText(QStringLiteral("Alles verkneten."));
    recipe->AddOperation()->SetText(QStringLiteral("Backen."));

    const QStringList lines = write({recipe}, TExportSection::IngredientGroups);
    // Only the first line's start and end are checked; lines.mid(1) compares all the rest.
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("MMMMM----- Tarvos Kulinaro ")));
    EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral(" nach MEAL-MASTER")));
    const QStringList expected{
        QString(),
        QStringLiteral("      Title: Brot"),
        QStringLiteral(" Categories: "),
        QStringLiteral("   Servings: 4 Portionen"),
        QString(),
        QStringLiteral("MMMMM--------------------------Teig-------------------------"),
        QStringLiteral("    1/2 TL Salz"),
        QStringLiteral("MMMMM-------------------------_____-------------------------"),
        QStringLiteral("    200 g  Mehl"),
        QStringLiteral("  1 1/2    Prise Zucker"),
        QString::fromUtf8("   0,33    Sonnenblumenkerne und"),
        QString::fromUtf8("           -Kürbiskerne (geröstet,"),
        QStringLiteral("           -grob gehackt)"),
        QStringLiteral("MMMMM------------------------QUELLE-------------------------"),
        QString::fromUtf8("           -Aus dem Backbuch meiner Großmutter, Seite 12"),
        QString(),
        QStringLiteral("Alles verkneten."),
        QString(),
        QStringLiteral("Backen."),
        QStringLiteral("MMMMM"),
    };
    EXPECT_EQ(lines.mid(1).join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    // lines[6] is the Teig section line, which the writer pads to 60 characters.
    EXPECT_EQ(lines.at(6).size(), 60);
}

namespace {

// A name with blanks comes back whole: the categories are split at commas only.
const QStringList RecipeGroupNames{"Suppen", "Kuchen", "Schnell & gut", "Vegetarisch", "Party"};

// Kept as plain C strings so that the list can be a static constant; the test converts each one
// with fromUtf8.
struct TGeneratedIngredient {
    double Amount;
    const char *Unit;
    const char *Name;
    const char *Form;
};

// Covers whole and fractional amounts, an empty unit, a zero amount, non-ASCII text, and names and
// forms long enough to wrap.
const std::vector<TGeneratedIngredient> GeneratedIngredients{
    {200, "g", "Mehl", ""},
    {0.5, "TL", "Salz", ""},
    {1.5, "Prise", "Zucker", "fein"},
    {1.25, "Bund", "Petersilie", "fein gehackt"},
    {0.33, "", "Sonnenblumenkerne und Kürbiskerne gemischt", "in einer Pfanne ohne Fett geröstet"},
    {12.75, "ml", "Olivenöl", ""},
    {0, "", "Pfeffer aus der Mühle", ""},
    {3, "Stück", "Eier", "getrennt"},
};

// The long second step wraps when written, and it must come back as one step even though it ends
// without a full stop.
const std::vector<const char *> GeneratedSteps{
    "Den Backofen auf 200 Grad vorheizen.",
    "Die Zwiebeln schälen, fein würfeln und in einer großen Pfanne mit etwas Olivenöl bei mittlerer Hitze "
    "glasig dünsten, dabei gelegentlich umrühren",
    "Alles in eine Form geben und goldbraun backen.",
};

}

TEST_F(MealMasterTest, RecipesWrittenReadBackTheSame)
{
    std::vector<TRecipe *> written;
    for (const QString &name : RecipeGroupNames)
        data.RecipeGroups().Add()->SetName(name);
    // Each recipe varies by i. For i = 4, for example: 5 portions; source "Seite 28"; the first
    // four groups; 8 - 1 = 7 ingredients starting at item (0 + 4) % 8 = 4; Teig on n = 0 and 1 and
    // Belag on n = 2 and 3, since i is even; and 3 - 0 = 3 steps, the first in Vorbereitung. When
    // i % 4 == 3 there are no steps.
    for (int i = 0; i < 12; ++i) {
        TRecipe *recipe = newRecipe(QStringLiteral("Rezept Nr. %1").arg(i));
        recipe->SetPortions(std::uint8_t(1 + i));
        if (i % 3 != 0)
            recipe->SetSource(QStringLiteral("Omas Kochbuch, Seite %1").arg(i * 7));
        for (int g = 0; g < i % 6; ++g)
            recipe->AddGroup(data.RecipeGroups().Items(g));
        // Grouped items first, as the writer orders them.
        for (int n = 0; n < int(GeneratedIngredients.size()) - i % 3; ++n) {
            const TGeneratedIngredient &item = GeneratedIngredients.at(std::size_t((n + i) % GeneratedIngredients.size()));
            addIngredient(*recipe, item.Amount, QString::fromUtf8(item.Unit), QString::fromUtf8(item.Name),
                          QString::fromUtf8(item.Form),
                          i % 2 ? QString() : n < 2 ? QStringLiteral("Teig") : n < 4 ? QStringLiteral("Belag") : QString());
        }
        for (int s = 0; s < int(GeneratedSteps.size()) - i % 4; ++s) {
            TOperation *step = recipe->AddOperation();
            step->SetText(QString::fromUtf8(GeneratedSteps.at(std::size_t(s))));
            step->SetGroup(i % 2 ? QString() : s == 0 ? QStringLiteral("Vorbereitung") : QString());
        }
        written.push_back(recipe);
    }
    const QStringList lines = write(written, TExportSection::IngredientGroups | TExportSection::StepGroups);

    // Reads the same output with two option sets. `sections` tells from the Sections flag whether
    // the groups should come back, while the categories are expected back under both sets.
    for (const TImportOptions options : {TImportOptions(0x0104), TImportOptions(0x0004)}) {
        SCOPED_TRACE(options.toInt());
        const bool sections = options.testFlag(TImportOption::Sections);
        const TRecipeList &recipes = read(lines.join(QLatin1Char('\n')), options);
        ASSERT_EQ(recipes.Count(), int(written.size()));
        for (int i = 0; i < recipes.Count(); ++i) {
            SCOPED_TRACE(i);
            const TRecipe &original = *written.at(std::size_t(i));
            const TRecipe &copy = *recipes.Items(i);
            EXPECT_EQ(copy.Name(), original.Name());
            EXPECT_EQ(copy.Portions(), original.Portions());
            EXPECT_EQ(copy.Source(), original.Source());
            EXPECT_EQ(copy.GroupsText(5, QLatin1Char(',')), original.GroupsText(5, QLatin1Char(',')));
            ASSERT_EQ(copy.IngredientCount(), original.IngredientCount());
            for (int n = 0; n < copy.IngredientCount(); ++n) {
                const TIngredient &item = *copy.GetIngredient(n);
                const TIngredient &source = *original.GetIngredient(n);
                EXPECT_DOUBLE_EQ(item.Amount(), source.Amount());
                // The amount is compared as a number above, so section 1 onward drops it from the
                // text comparison and compares only unit, name and form.
                EXPECT_EQ(ingredientText(item).section(QLatin1Char('|'), 1),
                          ingredientText(source).section(QLatin1Char('|'), 1));
                EXPECT_EQ(item.Group(), sections ? source.Group() : QString());
            }
            ASSERT_EQ(copy.OperationCount(), original.OperationCount());
            for (int s = 0; s < copy.OperationCount(); ++s) {
                EXPECT_EQ(copy.GetOperation(s)->Text(), original.GetOperation(s)->Text());
                EXPECT_EQ(copy.GetOperation(s)->Group(), sections ? original.GetOperation(s)->Group() : QString());
            }
        }
    }
}

TEST_F(MealMasterTest, LineEndsAndCodePagesGiveTheSameRecipes)
{
    KULINARO_SKIP_WITHOUT_CORPUS();
    // The file must hold a non-ASCII letter, or else the code-page variants below would not differ
    // from the UTF-8 one.
    const QString text = readCorpus(QStringLiteral("lvzheqi-COOKBOOK-Zacherl.mm"));
    ASSERT_TRUE(text.contains(QString::fromUtf8("ß")));
    QByteArray dos;
    // Finds, for each character, the first byte that CP437 decodes to it; a character with no such
    // byte is written as '?'.
    for (const QChar c : text) {
        int byte = 0;
        while (byte < 256 && Cp437::decodeByte(std::uint8_t(byte)) != c)
            ++byte;
        dos += char(byte < 256 ? byte : '?');
    }
    QString crlf = text;
    crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // Control characters left by old programs are dropped before a line is read.
    QByteArray controls = Cp1252::encode(crlf);
    controls.replace(" ", " \x7F");
    controls.replace("\r\n", "\x01\r\n");
    controls += "\x1A";
    const std::vector<std::pair<const char *, QByteArray>> files{
        {"lf.mm", text.toUtf8()},
        {"crlf.mm", crlf.toUtf8()},
        {"windows.mm", Cp1252::encode(crlf)},
        {"dos.mm", dos},
        {"controls.mm", controls},
    };
    QString first;
    for (const auto &[name, bytes] : files) {
        SCOPED_TRACE(name);
        const QString fileName = folder + QLatin1Char('/') + QLatin1String(name);
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        data.ImpRecipes().Clear();
        ASSERT_EQ(data.ImportRecipesFromFile(fileName, TRecipeFormat::MealMaster, nullptr, Sections, QString(),
                                             QString(), data.ImpRecipes()),
                  TFileResult::Success);
        QStringList texts;
        for (int i = 0; i < data.ImpRecipes().Count(); ++i)
            texts << recipeTexts(*data.ImpRecipes().Items(i));
        const QString all = texts.join(QLatin1Char('\n'));
        // The first file's texts become the reference that the other four must match exactly; its
        // count and one non-ASCII word are checked once.
        if (first.isEmpty()) {
            first = all;
            EXPECT_EQ(data.ImpRecipes().Count(), 20);
            EXPECT_TRUE(first.contains(QString::fromUtf8("Schafskäse")));
        }
        EXPECT_EQ(all.toStdString(), first.toStdString());
    }
}
