/*
 * Checks TData's stepwise and find-all search over recipes and foods. The fixture fills six
 * recipes, and Search() sets the options and restarts the search. Each test then calls
 * FindNextRecipe or FindNextFood and reads SearchResult and ResultList. The expectations pin down
 * several things: which field, sub-item and text position a hit reports; that the item index ends
 * one past the last item; and when replace text is only reported and when it is written back.
 */
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "store/ResultList.h"

#include <gtest/gtest.h>

namespace {

// Recipes 0 to 5; recipe 3 has the cinnamon in its name, recipe 5 in its
// second ingredient, recipe 1 in its name and its step.
struct DataSearch : ::testing::Test {
    // ItemIndex in every expectation refers to this list's order, which the table in SetUp fixes
    // as 0 to 5.
    TData data;

    void SetUp() override
    {
        // Each entry becomes one recipe with two ingredients and one step; ingredient index 1 is
        // the second name, so Milchreis holds Zimt at SubIndex 1.
        const struct { const char *name; QStringList ingredients; const char *step; } recipes[] = {
            {"Apfelkuchen", {"Mehl", "Äpfel"}, "Backen."},
            {"Zimtsterne", {"Mandeln", "Zucker"}, "Mit Zimt bestreuen."},
            {"Linsensuppe", {"Linsen", "Safran"}, "Kochen."},
            {"Zimtschnecken", {"Mehl", "Hefe"}, "Backen."},
            {"Eintopf", {"Kartoffeln", "Lauch"}, "Kochen."},
            {"Milchreis", {"Reis", "Zimt"}, "Kochen."},
        };
        for (const auto &r : recipes) {
            TRecipe *recipe = data.Recipes().Add();
            recipe->SetName(QString::fromUtf8(r.name));
            for (const QString &name : r.ingredients)
                recipe->AddIngredient()->SetName(name);
            recipe->AddOperation()->SetText(QString::fromUtf8(r.step));
        }
    }

    // Assigning a default-constructed TSearchOptions first keeps fields, FindAll, Replace and
    // WholeWord of an earlier call from carrying over. ResetSearch then puts the position before
    // the first item, ItemIndex -1, and empties the result list. An option set after this call, as
    // WholeWord is in one test, still counts for the next FindNext call.
    void Search(const QString &text, std::initializer_list<int> fields, bool findAll = false, bool replace = false)
    {
        TSearchOptions &options = data.SearchOptions();
        options = TSearchOptions{};
        options.SearchText = text;
        options.ReplaceText = QStringLiteral("Vanille");
        // FieldCode values index the Fields array directly, hence the size_t cast.
        for (const int code : fields)
            options.Fields[std::size_t(code)] = true;
        options.FindAll = findAll;
        options.Replace = replace;
        data.ResetSearch();
    }
    // Names in the order the result list holds them, which the tests compare against list order.
    [[nodiscard]] QStringList FoundNames() const
    {
        QStringList names;
        for (const TRecipe *recipe : data.ResultList().Recipes())
            names << recipe->Name();
        return names;
    }
};

TEST_F(DataSearch, EachCallStopsAtTheNextRecipeWithAHit)
{
    // Lower-case text finds Zimtsterne and Zimtschnecken, so matching ignores case; step text is
    // not among the fields, so recipe 1 is found through its name.
    Search(QStringLiteral("zimt"), {FieldCode::IngredientName, FieldCode::Name});
    ASSERT_TRUE(data.FindNextRecipe());
    EXPECT_EQ(data.SearchResult().ItemIndex, 1);
    ASSERT_TRUE(data.FindNextRecipe());
    EXPECT_EQ(data.SearchResult().ItemIndex, 3);
    EXPECT_EQ(data.SearchResult().FieldCode, FieldCode::Name);
    EXPECT_EQ(data.SearchResult().FoundID, data.Recipes().Items(3)->ID());
    ASSERT_TRUE(data.FindNextRecipe());
    const TSearchResult &result = data.SearchResult();
    EXPECT_EQ(result.ItemIndex, 5);
    EXPECT_EQ(result.FieldCode, FieldCode::IngredientName);
    EXPECT_EQ(result.SubIndex, 1);
    // Positions count from 1: the ingredient name Zimt starts with the text, giving 1.
    EXPECT_EQ(result.TextPosition, 1);
    EXPECT_FALSE(data.FindNextRecipe());
    // After the last hit the index stands at 6, one past recipe 5, and the call returns false.
    EXPECT_EQ(data.SearchResult().ItemIndex, 6);
    EXPECT_EQ(FoundNames(), QStringList({"Zimtsterne", "Zimtschnecken", "Milchreis"}));

    data.ResetSearch();
    EXPECT_EQ(data.SearchResult().ItemIndex, -1);
    EXPECT_TRUE(data.ResultList().IsEmpty());
}

TEST_F(DataSearch, FindAllListsEachRecipeOnceInListOrder)
{
    // Recipe 1 hits in name and step but is listed once; Milchreis is left out because ingredients
    // are not searched here.
    Search(QStringLiteral("Zimt"), {FieldCode::Name, FieldCode::OperationText}, true);
    // With FindAll one call walks all six recipes and returns true because something was found.
    EXPECT_TRUE(data.FindNextRecipe());
    EXPECT_EQ(FoundNames(), QStringList({"Zimtsterne", "Zimtschnecken"}));
    EXPECT_EQ(data.SearchResult().ItemIndex, 6);

    // The earlier results are gone because Search calls ResetSearch; with no hit the call returns
    // false.
    Search(QStringLiteral("Vanille"), {FieldCode::Name}, true);
    EXPECT_FALSE(data.FindNextRecipe());
    EXPECT_TRUE(data.ResultList().IsEmpty());
}

TEST_F(DataSearch, CommaWordsInIngredientNamesAreSeveralTermsUnlessReplaced)
{
    // Split at the comma, Safran finds Linsensuppe and Zimt finds Milchreis, listed in recipe
    // order although Zimt comes first in the text.
    Search(QStringLiteral("Zimt, Safran"), {FieldCode::IngredientName}, true);
    EXPECT_TRUE(data.FindNextRecipe());
    EXPECT_EQ(FoundNames(), QStringList({"Linsensuppe", "Milchreis"}));

    // With Replace set the text stays one term, and no ingredient reads Zimt, Safran.
    Search(QStringLiteral("Zimt, Safran"), {FieldCode::IngredientName}, true, true);
    EXPECT_FALSE(data.FindNextRecipe());

    // Another field searched beside it keeps the text whole.
    Search(QStringLiteral("Zimt, Safran"), {FieldCode::IngredientName, FieldCode::Name}, true);
    EXPECT_FALSE(data.FindNextRecipe());
}

TEST_F(DataSearch, WholeWordsAreFoundBehindLongerWords)
{
    const char *names[] = {"Ei, Mehl", "Eier mit Ei", "Eier"};
    for (int i = 0; i < 3; ++i)
        data.Recipes().Items(i)->SetName(QString::fromUtf8(names[i]));
    // WholeWord is set after Search, because Search resets all options.
    Search(QStringLiteral("Ei"), {FieldCode::Name}, true);
    data.SearchOptions().WholeWord = true;
    EXPECT_TRUE(data.FindNextRecipe());
    // Eier alone holds Ei only inside a longer word, so its recipe is skipped; Eier mit Ei counts
    // through its last word.
    EXPECT_EQ(FoundNames(), QStringList({"Ei, Mehl", "Eier mit Ei"}));
    // Counted from 1 in Eier mit Ei: the E of Eier is 1, the space before mit is 5, and the last
    // Ei starts at 10.
    EXPECT_EQ(data.SearchResult().TextPosition, 10);
}

TEST_F(DataSearch, ReplaceWritesBackOnlyIngredientsAndStepsWhenFindingAll)
{
    // Stepwise replace reports the would-be text in ReplacedText but leaves the name itself as it
    // was.
    Search(QStringLiteral("Zimt"), {FieldCode::Name}, false, true);
    ASSERT_TRUE(data.FindNextRecipe());
    EXPECT_EQ(data.SearchResult().ReplacedText, QStringLiteral("Vanillesterne"));
    EXPECT_EQ(data.Recipes().Items(1)->Name(), QStringLiteral("Zimtsterne"));

    // Replace with FindAll writes into steps and ingredient names, yet recipe names stay
    // unchanged, Zimtschnecken included, which was found by its name alone.
    Search(QStringLiteral("Zimt"), {FieldCode::Name, FieldCode::IngredientName, FieldCode::OperationText}, true, true);
    ASSERT_TRUE(data.FindNextRecipe());
    EXPECT_EQ(data.Recipes().Items(1)->Name(), QStringLiteral("Zimtsterne"));
    EXPECT_EQ(data.Recipes().Items(1)->GetOperation(0)->Text(), QStringLiteral("Mit Vanille bestreuen."));
    EXPECT_EQ(data.Recipes().Items(5)->GetIngredient(1)->Name(), QStringLiteral("Vanille"));
    EXPECT_EQ(FoundNames(), QStringList({"Zimtsterne", "Zimtschnecken", "Milchreis"}));
}

TEST_F(DataSearch, FoodSearchStopsAtEachHitAndEndsBehindTheLastFood)
{
    for (const char *name : {"Apfel", "Birne", "Apfelsaft"})
        data.Foods().Add()->SetName(QString::fromLatin1(name));
    // The manufacturer holds the text, but it is searched only in the second pass.
    data.Foods().Items(1)->SetFieldText(FieldCode::Manufacturer, QStringLiteral("Apfelhof"));
    // Upper-case text matches Apfel and Apfelsaft; Replace set here only fills ReplacedText, while
    // the food name stays.
    Search(QStringLiteral("APFEL"), {FieldCode::Name}, false, true);
    ASSERT_TRUE(data.FindNextFood());
    EXPECT_EQ(data.SearchResult().ItemIndex, 0);
    EXPECT_EQ(data.SearchResult().FoundID, data.Foods().Items(0)->ID());
    ASSERT_TRUE(data.FindNextFood());
    EXPECT_EQ(data.SearchResult().ItemIndex, 2);
    EXPECT_EQ(data.SearchResult().ReplacedText, QStringLiteral("Vanillesaft"));
    EXPECT_EQ(data.Foods().Items(2)->Name(), QStringLiteral("Apfelsaft"));
    // End position 3 is one past the last of the three foods.
    EXPECT_FALSE(data.FindNextFood());
    EXPECT_EQ(data.SearchResult().ItemIndex, 3);
    EXPECT_EQ(data.ResultList().Foods().size(), 2u);

    // Adding the manufacturer field brings in Birne through Apfelhof, giving three foods.
    Search(QStringLiteral("apfel"), {FieldCode::Name, FieldCode::Manufacturer}, true);
    EXPECT_TRUE(data.FindNextFood());
    EXPECT_EQ(data.ResultList().Foods().size(), 3u);
}

}
