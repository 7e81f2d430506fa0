/*
 * Checks three parts of the filter text code. FilterFold and AppendFilterFold must both give what
 * QLocale's German toUpper gives, over texts that include the empty string, ß, ligatures,
 * title-case digraphs, letters outside the basic plane and a lone high surrogate. The ingredient
 * name table must number names by their content, keep a folded form for each number, and start
 * over after Clear. Recipe keys folded early with FoldKeysNow inside a TUpdateBracket must still
 * reflect renames made before the bracket closes, and the recipe filter then works on those
 * renamed keys.
 */
#include "model/FilterText.h"
#include "model/Ingredient.h"
#include "model/Recipe.h"
#include "model/RecipeFilter.h"
#include "model/RecipeList.h"
#include "model/RecipeTextKeys.h"
#include "model/SharedText.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <array>

namespace {

QString appendedFold(const QString &text)
{
    // The leading 'x' means the check also shows that AppendFilterFold adds after what the vector
    // already holds; the result skips it by starting one unit in and taking size minus one.
    std::vector<char16_t> out{u'x'};
    AppendFilterFold(text, out);
    return QString::fromUtf16(out.data() + 1, qsizetype(out.size() - 1));
}

}

// Whatever way a text takes, it folds as the German locale upper-cases it.
TEST(FilterFold, UpperCasesAsTheGermanLocale)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    // The last text pairs a lone high surrogate with ä, so both folds must also agree with toUpper
    // on broken UTF-16.
    const std::array texts{
        QString(),
        QStringLiteral("Butter"),
        QStringLiteral("Grießklößchen mit Äpfeln, Öl und Übermut"),
        QStringLiteral("crème brûlée à la façon de Noël, ÿ, µg, ×÷"),
        QStringLiteral("Straße ß"),
        QStringLiteral("ǆuveč, ŉ, ﬀ, ς, Ĳssel"),
        QStringLiteral("Käse und Ωμέγα"),
        QStringLiteral("Tee 𐐨𐐩 mit ß"),
        QString(QChar(0xD801)) + QStringLiteral("ä"),
    };
    for (const QString &text : texts) {
        EXPECT_EQ(FilterFold(text), german.toUpper(text)) << text.toStdString();
        EXPECT_EQ(appendedFold(text), german.toUpper(text)) << text.toStdString();
    }
}

// A name's number comes from its text, never from where the text lies: a
// buffer reused for another name, or names freed and made anew, get their own.
TEST(IngredientNameTable, NumbersFollowTheTextNotItsPlace)
{
    TIngredientNameTable table;
    std::array<char16_t, 4> buffer{u'S', u'a', u'l', u'z'};
    // fromRawData does not copy, so salt reads buffer directly and changes when buffer is
    // overwritten below; the table must keep its own copy of the text for flour to get a new
    // number.
    const QString salt = QString::fromRawData(reinterpret_cast<const QChar *>(buffer.data()), 4);
    const std::uint32_t saltNumber = table.Number(salt);
    EXPECT_EQ(table.Number(salt), saltNumber);
    buffer = {u'M', u'e', u'h', u'l'};
    const QString flour = QString::fromRawData(reinterpret_cast<const QChar *>(buffer.data()), 4);
    const std::uint32_t flourNumber = table.Number(flour);
    EXPECT_NE(flourNumber, saltNumber);
    EXPECT_EQ(table.Name(flourNumber), QStringLiteral("Mehl"));
    EXPECT_EQ(table.Folded(flourNumber), QStringLiteral("MEHL"));

    for (int round = 0; round < 50; ++round) {
        const QString text = QStringLiteral("Zutat %1").arg(round % 7);
        const TSharedText shared(text);
        const std::uint32_t number = table.Number(shared);
        EXPECT_EQ(table.Name(number), text);
        EXPECT_EQ(table.Number(QString(text.constData(), text.size())), number);
        EXPECT_EQ(table.Number(text.left(6)), table.Number(QStringLiteral("Zutat ")));
    }
    // Two for Salz and Mehl, seven for Zutat 0 to Zutat 6 from round % 7, and one for the six-unit
    // prefix "Zutat " with its space.
    EXPECT_EQ(table.Count(), 2 + 7 + 1);
    table.Clear();
    EXPECT_EQ(table.Count(), 0);
    // After Clear, the first name to be numbered gets 0.
    EXPECT_EQ(table.Number(QStringLiteral("Mehl")), 0u);
}

// Keys folded while the recipe was at hand are folded again when it changes
// later in the same update bracket, however many recipes came before.
TEST(RecipeKeysFoldedEarly, FollowLaterChangesInTheBracket)
{
    for (const int earlier : {0, 1, 5}) {
        TRecipeList recipes;
        recipes.SetFoldsKeysAfterUpdate(true);
        for (int i = 0; i < earlier; ++i)
            recipes.Add()->SetName(QStringLiteral("Vorher %1").arg(i));
        TRecipe *soup = nullptr;
        {
            TUpdateBracket<TRecipeList> update(recipes);
            for (const QString &name : {QStringLiteral("Suppe"), QStringLiteral("Salat")}) {
                TRecipe *recipe = recipes.Add();
                recipe->SetName(name);
                recipe->AddIngredient()->SetName(QStringLiteral("Lauch"));
                // soup keeps the first recipe, Suppe, whose keys are already folded by the time
                // its ingredient and name change below.
                recipes.FoldKeysNow(*recipe);
                soup = soup ? soup : recipe;
            }
            soup->GetIngredient(0)->SetName(QStringLiteral("Möhre"));
            soup->SetName(QStringLiteral("Möhrensuppe"));
        }
        // The pattern is lower case while the ingredient is Möhre, so it can pass only through the
        // folded keys; Salat still has only Lauch and must fail.
        recipes.Filter()->SetIngredients(QStringLiteral("möhre"));
        recipes.Filter()->SetActive(true);
        recipes.ApplyFilter();
        QStringList passing;
        for (const TRecipe *recipe : recipes.FilteredRecipes())
            passing << recipe->Name();
        EXPECT_TRUE(passing.contains(QStringLiteral("Möhrensuppe"))) << earlier;
        EXPECT_FALSE(passing.contains(QStringLiteral("Salat"))) << earlier;
    }
}
