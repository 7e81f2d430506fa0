/*
 * Cross-checks the recipe list's filtered view against the filter's own test of one recipe at a
 * time. A fixed-seed generator fills recipes with random texts in case, umlaut and ß variants,
 * numbers, flags, groups, origins and ingredients. Random filter settings are then applied, and
 * FilteredRecipes() must equal a loop over Matches() for every configuration. The second test
 * changes recipes through setters, stream reads, food renaming and deletion, and checks that the
 * view, rebuilt by toggling the filter, still agrees. Saving between steps makes recipes count as
 * unchanged, so both new and saved recipes are covered.
 */
#include "RecipeListJournal.h"

#include "model/FileHeader.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/RecipeFilter.h"
#include "model/RecipePart.h"
#include "model/ScaleUnitList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include "TestEnvironment.h"

#include <random>
#include <vector>

namespace {

// Words that differ only in case, umlauts, ß against SS, or as part and whole.
const QStringList Words{
    QStringLiteral("Äpfel"), QStringLiteral("äpfel"), QStringLiteral("APFEL"), QStringLiteral("Straße"),
    QStringLiteral("STRASSE"), QStringLiteral("Süß"), QStringLiteral("süss"), QStringLiteral("Möhre"),
    QStringLiteral("Möhren"), QStringLiteral("Öl"), QStringLiteral("öl"), QStringLiteral("Mehl"),
    QStringLiteral("Tomate"), QStringLiteral("Tomaten"), QStringLiteral("Ei"), QStringLiteral("Eier"),
    QStringLiteral("Grüße"), QStringLiteral("Maß"), QStringLiteral("Masse"), QStringLiteral("ß"),
    QStringLiteral("Übel"), QStringLiteral("über"), QStringLiteral("Kuchen"), QStringLiteral("kuchen"),
};
// Person names in case and ß/SS variants, plus one quoted name that contains a space.
const QStringList PersonNames{
    QStringLiteral("Anna"), QStringLiteral("anna"), QStringLiteral("Jörg"), QStringLiteral("JÖRG"),
    QStringLiteral("\"Anna Lena\""), QStringLiteral("Grieß"), QStringLiteral("GRIESS"),
};
// Origins created in SetUp; the origin criterion later asks for them in lower case.
const QStringList OriginNames{
    QStringLiteral("Österreich"), QStringLiteral("Süddeutschland"), QStringLiteral("Großbritannien"), QStringLiteral("Italien"),
};

// Random helper built on one fixed-seed engine, so every run draws the same values and a failing
// configuration number can be repeated.
class Dice
{
public:
    // A uniform draw from 0 to count - 1; count must be at least 1.
    int below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_engine); }
    // below(100) yields 0 to 99, so chance(30) is true for 30 of those 100 values.
    bool chance(int percent) { return below(100) < percent; }
    QString word() { return Words.at(below(int(Words.size()))); }
    // One to three words, sometimes run together.
    QString phrase()
    {
        // A first word plus zero to two more, each joined by a space or run straight on, giving
        // texts such as "Mehl Öl" or "MehlÖl".
        QString text = word();
        for (int n = below(3); n > 0; --n)
            text += (chance(50) ? QStringLiteral(" ") : QString()) + word();
        return text;
    }
    // Joins zero to most items drawn from pool with commas; items may repeat, and zero items give
    // an empty text.
    QString commaText(const QStringList &pool, int most)
    {
        QStringList items;
        for (int n = below(most + 1); n > 0; --n)
            items.append(pool.at(below(int(pool.size()))));
        return items.join(QLatin1Char(','));
    }
    // Sets each of the first count enum values with the given chance, so Enum(i) must be a valid
    // value for every i from 0 to count - 1.
    template<typename Set, typename Enum> Set bits(int count, int percent)
    {
        Set set;
        for (int i = 0; i < count; ++i)
            set.set(Enum(i), chance(percent));
        return set;
    }

private:
    std::mt19937 m_engine{20240312};
};

}

// Fixture on the linked recipe, origin and group lists, with a loaded unit table and the shared
// generator added.
class RecipeFilterPassTest : public LinkedRecipeLists
{
protected:
    void SetUp() override
    {
        LinkedRecipeLists::SetUp();
        // Loads units from the test data and hands them to the list. TearDown detaches them before
        // the base fixture tears down, so the list keeps no pointer to this member once it is
        // destroyed.
        ASSERT_EQ(units.ImportFromCSV(TestEnvironment::dataFile(QStringLiteral("recipelist/units.csv")), 1),
                  TFileResult::Success);
        recipes.SetScaleUnits(&units);
        // Four origins and four groups give fill() something to pick from.
        for (const QString &name : OriginNames)
            origin(name);
        for (int i = 0; i < 4; ++i)
            group(QStringLiteral("Gruppe %1").arg(i));
    }
    void TearDown() override
    {
        recipes.SetScaleUnits(nullptr);
        LinkedRecipeLists::TearDown();
    }

    // Values come from small sets so that random criteria both hit and miss: caloric values of 0
    // to 1500 in steps of 500, times in steps of 900 seconds, a last use of 0 or a day with .5,
    // and up to six ingredients of 50 to 300 grams.
    void fill(TRecipe &recipe)
    {
        recipe.SetName(dice.phrase());
        recipe.SetUser(dice.chance(40) ? dice.word() : QString());
        recipe.SetSource(dice.chance(50) ? dice.word() : QString());
        recipe.SetPersons(dice.commaText(PersonNames, 3));
        recipe.SetRating(std::uint8_t(dice.below(6)));
        recipe.SetSkill(std::uint8_t(dice.below(4)));
        recipe.SetCaloricValue(dice.below(4) * 500.0);
        recipe.SetCostPerPortion(dice.below(4) * 1.5);
        recipe.SetAlcoholContent(dice.below(3) * 5.0);
        recipe.SetPreparationTime(dice.below(4) * 900.0);
        recipe.SetCookingTime(dice.below(4) * 900.0);
        recipe.SetPublic(dice.chance(70));
        recipe.SetLink(dice.chance(30) ? QStringLiteral("https://example.org") : QString());
        recipe.SetLastUsed(dice.chance(50) ? 45000 + dice.below(20) + 0.5 : 0);
        recipe.SetFlags(dice.bits<TRecipeFlags, TRecipeFlag>(RecipeFlagCount, 30));
        recipe.SetAllergens(dice.bits<TAllergens, TAllergen>(AllergenCount, 20));
        recipe.SetTypes(dice.bits<TRecipeTypes, TRecipeType>(RecipeTypeCount, 30));
        if (dice.chance(80))
            recipe.SetOrigin(origins.Items(dice.below(origins.Count())));
        for (int n = dice.below(3); n > 0; --n)
            recipe.AddGroup(groups.Items(dice.below(groups.Count())));
        if (dice.chance(20))
            recipe.AddPart()->SetTitle(dice.word());
        for (int n = dice.below(7); n > 0; --n) {
            TIngredient *ingredient = recipe.AddIngredient();
            ingredient->SetName(dice.word());
            ingredient->SetAmount(50.0 * (1 + dice.below(6)));
            ingredient->SetUnit(QStringLiteral("Gramm"));
        }
    }

    // Starts from Reset() and draws one to three criteria. The same case can come up twice, in
    // which case the later setting replaces the earlier one. Lower bounds of -1 exercise the open
    // side, and the options take random bits among the first three values.
    void randomCriteria(TRecipeFilter &filter)
    {
        filter.Reset();
        filter.SetActive(true);
        const int criteria = 1 + dice.below(3);
        for (int n = 0; n < criteria; ++n) {
            switch (dice.below(16)) {
            case 0: filter.SetName(dice.chance(50) ? dice.word() : dice.word().left(3)); break;
            case 1:
                filter.SetIngredients(dice.commaText(Words, 3));
                filter.SetIngredientsAnd(dice.chance(50));
                filter.SetMinIngredientWeight(dice.chance(30) ? -1 : (dice.chance(30) ? 150 : 0));
                break;
            case 2: filter.SetUser(dice.phrase()); filter.SetNoUser(dice.chance(50)); break;
            case 3: filter.SetSource(dice.word()); break;
            case 4: filter.SetPersons(dice.commaText(PersonNames, 2)); break;
            case 5: filter.SetOrigins(dice.commaText(OriginNames, 2).toLower()); break;
            case 6: filter.SetSupplement(dice.word()); break;
            case 7: filter.AddGroupID(groups.Items(dice.below(groups.Count()))->ID()); break;
            case 8: filter.SetMinRating(dice.below(4) - 1); filter.SetMaxRating(dice.below(6)); break;
            case 9: filter.SetMinCost(dice.below(3) - 1); filter.SetMaxCost(dice.below(5)); break;
            case 10: filter.SetMaxTime(dice.below(5) * 900.0); break;
            case 11: filter.SetFlags(dice.bits<TRecipeFlags, TRecipeFlag>(RecipeFlagCount, 15)); break;
            case 12:
                filter.SetAllergens(dice.bits<TAllergens, TAllergen>(AllergenCount, 10));
                filter.SetAllergenOption(dice.chance(50) ? TFilterFlagStyle::fsFalse : TFilterFlagStyle::fsTrue);
                break;
            case 13: filter.SetPublicOnly(true); filter.SetHasLink(dice.chance(50)); break;
            case 14: filter.SetMinUsedDate(dice.chance(50) ? 45005 : 0); filter.SetMaxUsedDate(45010); break;
            default: filter.SetTypes(dice.bits<TRecipeTypes, TRecipeType>(RecipeTypeCount, 15)); break;
            }
        }
        filter.SetOptions(dice.bits<TFilterOptions, TFilterOption>(3, 40));
    }

    // The recipes the filter's plain test lets through, last first as the view keeps them.
    std::vector<TRecipe *> plainlyPassing() const
    {
        // Walking from the last index down to 0 builds the order in which the view is compared,
        // element by element.
        std::vector<TRecipe *> passing;
        for (int i = recipes.Count() - 1; i >= 0; --i) {
            if (recipes.Filter()->Matches(*recipes.Items(i)))
                passing.push_back(recipes.Items(i));
        }
        return passing;
    }

    // ASSERT_EQ stops at the first configuration whose view differs and prints its number.
    void expectSameAsPlainTest(int configurations)
    {
        for (int n = 0; n < configurations; ++n) {
            randomCriteria(*recipes.Filter());
            ASSERT_EQ(recipes.FilteredRecipes(), plainlyPassing()) << "configuration " << n;
        }
    }

    // Written recipes count as unchanged, the state of a database just opened.
    void save()
    {
        // The bytes are discarded; only the state that writing leaves behind matters.
        BinaryWriter writer;
        ASSERT_TRUE(recipes.SaveToStream(writer));
    }

    TScaleUnitList units;
    Dice dice;
};

// 2000 recipes are added inside one update bracket and checked while new, then saved and checked
// against 250 more configurations.
TEST_F(RecipeFilterPassTest, GivesWhatThePlainTestGives)
{
    recipes.BeginUpdate();
    for (int i = 0; i < 2000; ++i)
        fill(*recipes.Add());
    recipes.EndUpdate();
    expectSameAsPlainTest(20);
    save();
    expectSameAsPlainTest(250);
}

// The filter stays fixed while the recipes change underneath it.
TEST_F(RecipeFilterPassTest, FollowsChangedRecipes)
{
    for (int i = 0; i < 300; ++i)
        fill(*recipes.Add());
    save();
    TRecipeFilter &filter = *recipes.Filter();
    filter.SetActive(true);
    filter.SetIngredients(QStringLiteral("Tomaten"));
    filter.SetName(QStringLiteral("e"));
    // Turning the filter off and on makes the list rebuild its view before FilteredRecipes() is
    // read.
    const auto refreshed = [&] {
        filter.SetActive(false);
        filter.SetActive(true);
        return recipes.FilteredRecipes();
    };

    // Reported changes, written before the next pass.
    for (int i = 0; i < 50; ++i) {
        // A random recipe can be picked more than once. A first ingredient named "Tomate" makes it
        // a candidate for the "Tomaten" criterion.
        TRecipe &recipe = *recipes.Items(dice.below(recipes.Count()));
        recipe.SetName(dice.phrase());
        if (recipe.IngredientCount() > 0)
            recipe.GetIngredient(0)->SetName(QStringLiteral("Tomate"));
    }
    save();
    EXPECT_EQ(refreshed(), plainlyPassing());

    // A record read into a recipe inside an update bracket replaces its texts without a report.
    TRecipe source;
    source.SetName(QStringLiteral("Eintopf"));
    source.AddIngredient()->SetName(QStringLiteral("Tomate"));
    BinaryWriter writer;
    ASSERT_TRUE(source.WriteToStream(writer));
    for (int i = 0; i < 10; ++i) {
        // A new reader for each recipe, since each read consumes the stream.
        BinaryReader reader(writer.bytes());
        TRecipe &recipe = *recipes.Items(i);
        recipe.BeginUpdate();
        ASSERT_TRUE(recipe.ReadFromStream(reader, ProgramFileVersion().left(6)));
        recipe.EndUpdate();
        // Modified() stays false after the bracket, so the new texts arrive with no change mark.
        ASSERT_FALSE(recipe.Modified());
    }
    EXPECT_EQ(refreshed(), plainlyPassing());

    // A food renamed renames its ingredients without a report.
    TFoodList foods;
    // Recipes 20 to 39 get an ingredient bound to the food "Möhre" and are saved once, so they
    // count as unchanged.
    TFood &food = *foods.Add();
    food.SetName(QStringLiteral("Möhre"));
    for (int i = 20; i < 40; ++i)
        recipes.Items(i)->AddIngredient()->SetFood(food);
    save();
    EXPECT_EQ(refreshed(), plainlyPassing());
    food.SetName(QStringLiteral("Tomate"));
    // UpdateFoodName carries the new food name "Tomate" into those ingredients, which the
    // ingredient criterion can now match.
    recipes.UpdateFoodName(food);
    EXPECT_EQ(refreshed(), plainlyPassing());

    // Removed recipes.
    recipes.Delete(5);
    recipes.Delete(0);
    EXPECT_EQ(refreshed(), plainlyPassing());
}
