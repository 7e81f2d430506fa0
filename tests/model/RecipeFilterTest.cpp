/*
 * Tests the recipe filter: each criterion with its bounds on a single recipe, groups and excluded
 * IDs, the change reports that rebuild the list's view, and saving and loading filter settings in
 * an ini file; CommaListMatch is tested on its own. A second fixture repeats the randomised
 * comparison between the list's filtered view and the per-recipe Matches() test. Here the
 * scenarios are spread over helper methods, so they run once more with the list folding its keys
 * after each update bracket. Recipes are kept in the fixture's list, so MatchesFilter() consults
 * that list's filter.
 */
#include "RecipeListJournal.h"

#include "model/FieldCodes.h"
#include "model/FileHeader.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/PartList.h"
#include "model/RecipeFilter.h"
#include "model/RecipePart.h"
#include "model/ScaleUnitList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "util/IniList.h"

#include "TestEnvironment.h"

#include <functional>
#include <random>
#include <vector>

namespace {

// One criterion case: a name printed on failure, a step that sets up the filter, a step that sets
// up the recipe, and the expected result of MatchesFilter().
struct TFilterCase {
    const char *name;
    std::function<void(TRecipeFilter &)> filter;
    std::function<void(TRecipe &)> recipe;
    bool passes;
};

using F = TRecipeFilter;
using R = TRecipe;

// An ingredient of a given name weighing the given grams.
void addIngredient(TRecipe &recipe, const QString &name, double grams = 100)
{
    // The recipe owns the new ingredient; callers keep no pointer to it.
    TIngredient *ingredient = recipe.AddIngredient();
    ingredient->SetName(name);
    ingredient->SetAmount(grams);
    ingredient->SetUnit(QStringLiteral("Gramm"));
}

// A whole day number used as a bound. The cases put last-used values 0.9 above and 0.1 below it to
// show how fractions of a day count.
const double Day = 45000;

}

// Fixture with the linked lists and a unit table loaded from test data and attached to the recipe
// list for the duration of each test.
class RecipeFilterTest : public LinkedRecipeLists
{
protected:
    void SetUp() override
    {
        LinkedRecipeLists::SetUp();
        ASSERT_EQ(units.ImportFromCSV(TestEnvironment::dataFile(QStringLiteral("recipelist/units.csv")), 1),
                  TFileResult::Success);
        recipes.SetScaleUnits(&units);
    }
    void TearDown() override
    {
        // Detaches the units before the base fixture tears down, because units is destroyed
        // together with this fixture.
        recipes.SetScaleUnits(nullptr);
        LinkedRecipeLists::TearDown();
    }

    TScaleUnitList units;
};

// Each case: the filter (made active), the recipe, and whether it passes.
TEST_F(RecipeFilterTest, EveryCriterionWithItsBounds)
{
    // Ingredient matching is one-sided: the recipe's "Tomate" is found inside the filter item
    // "Tomaten" but not the other way round, and a recipe without ingredients passes.
    // MinIngredientWeight -1 turns the list into an exclusion, and 200 passes an ingredient of
    // exactly 200 grams. A recipe without a user passes unless NoUser is cleared. A source must
    // equal the filter's text apart from case, while a name need only contain it. A person filter
    // needs all its names, in any order and case.
    const std::vector<TFilterCase> cases{
        {"inactive filter passes anything", [](F &f) { f.SetActive(false); f.SetName(QStringLiteral("x")); }, [](R &) {}, true},
        {"recipe without groups passes a group filter", [](F &f) { f.AddGroupID(12345.5); }, [](R &) {}, true},
        {"origin name occurs in the filter's text", [](F &f) { f.SetOrigins(QStringLiteral("Italien, Spanien")); },
         [](R &r) { r.SetOrigin(r.Owner()->Origins()->FindByName(QStringLiteral("Italien"))); }, true},
        {"recipe without origin fails an origin filter", [](F &f) { f.SetOrigins(QStringLiteral("Italien")); }, [](R &) {}, false},
        {"every person of the filter", [](F &f) { f.SetPersons(QStringLiteral("anna,ben")); },
         [](R &r) { r.SetPersons(QStringLiteral("Ben,Anna,Clara")); }, true},
        {"a person missing", [](F &f) { f.SetPersons(QStringLiteral("Anna,Dora")); },
         [](R &r) { r.SetPersons(QStringLiteral("Anna,Ben")); }, false},
        {"public only", [](F &f) { f.SetPublicOnly(true); }, [](R &r) { r.SetPublic(false); }, false},
        {"modified only", [](F &f) { f.SetModifiedOnly(true); }, [](R &) {}, true},
        {"ingredient name occurs in the filter item", [](F &f) { f.SetIngredients(QStringLiteral("Tomaten")); },
         [](R &r) { addIngredient(r, QStringLiteral("Tomate")); }, true},
        {"filter item does not occur in the ingredient name", [](F &f) { f.SetIngredients(QStringLiteral("Tomate")); },
         [](R &r) { addIngredient(r, QStringLiteral("Tomaten")); }, false},
        {"all ingredients asked, one present", [](F &f) { f.SetIngredients(QStringLiteral("Ei,Mehl")); },
         [](R &r) { addIngredient(r, QStringLiteral("Ei")); }, false},
        {"any ingredient asked, one present", [](F &f) { f.SetIngredients(QStringLiteral("Ei,Mehl")); f.SetIngredientsAnd(false); },
         [](R &r) { addIngredient(r, QStringLiteral("Ei")); }, true},
        {"without the ingredients: one present fails", [](F &f) { f.SetIngredients(QStringLiteral("Ei,Mehl")); f.SetMinIngredientWeight(-1); },
         [](R &r) { addIngredient(r, QStringLiteral("Ei")); }, false},
        {"without the ingredients: none present passes", [](F &f) { f.SetIngredients(QStringLiteral("Ei,Mehl")); f.SetMinIngredientWeight(-1); },
         [](R &r) { addIngredient(r, QStringLiteral("Zucker")); }, true},
        {"no ingredients pass any ingredient criterion", [](F &f) { f.SetIngredients(QStringLiteral("Ei")); }, [](R &) {}, true},
        {"ingredient lighter than the minimum weight", [](F &f) { f.SetIngredients(QStringLiteral("Mehl")); f.SetMinIngredientWeight(200); },
         [](R &r) { addIngredient(r, QStringLiteral("Mehl"), 150); }, false},
        {"ingredient at the minimum weight", [](F &f) { f.SetIngredients(QStringLiteral("Mehl")); f.SetMinIngredientWeight(200); },
         [](R &r) { addIngredient(r, QStringLiteral("Mehl"), 200); }, true},
        {"recipe without user with NoUser", [](F &f) { f.SetUser(QStringLiteral("Anna")); }, [](R &) {}, true},
        {"recipe without user without NoUser", [](F &f) { f.SetUser(QStringLiteral("Anna")); f.SetNoUser(false); }, [](R &) {}, false},
        {"user occurs in the filter's user", [](F &f) { f.SetUser(QStringLiteral("Anna Berg")); },
         [](R &r) { r.SetUser(QStringLiteral("anna")); }, true},
        {"literal user must be equal", [](F &f) { f.SetUser(QStringLiteral("Anna Berg")); f.SetOptions({TFilterOption::foLiteral}); },
         [](R &r) { r.SetUser(QStringLiteral("Anna")); }, false},
        {"name part ignoring case", [](F &f) { f.SetName(QStringLiteral("KUCHEN")); },
         [](R &r) { r.SetName(QStringLiteral("Apfelkuchen")); }, true},
        {"name part with case", [](F &f) { f.SetName(QStringLiteral("KUCHEN")); f.SetOptions({TFilterOption::foCaseSensitive}); },
         [](R &r) { r.SetName(QStringLiteral("Apfelkuchen")); }, false},
        {"source equal ignoring case", [](F &f) { f.SetSource(QStringLiteral("Oma")); }, [](R &r) { r.SetSource(QStringLiteral("OMA")); }, true},
        {"source only a beginning", [](F &f) { f.SetSource(QStringLiteral("Oma")); },
         [](R &r) { r.SetSource(QStringLiteral("Omas Kochbuch")); }, false},
        {"supplement among the parts", [](F &f) { f.SetSupplement(QStringLiteral("Salat")); },
         [](R &r) { r.AddPart()->SetTitle(QStringLiteral("Grüner Salat")); }, true},
        {"link asked", [](F &f) { f.SetHasLink(true); }, [](R &) {}, false},
        {"upper rating alone filters nothing", [](F &f) { f.SetMinRating(-1); f.SetMaxRating(3); }, [](R &r) { r.SetRating(5); }, true},
        {"rating inside 1 to 3", [](F &f) { f.SetMinRating(1); f.SetMaxRating(3); }, [](R &r) { r.SetRating(3); }, true},
        {"rating above 1 to 3", [](F &f) { f.SetMinRating(1); f.SetMaxRating(3); }, [](R &r) { r.SetRating(4); }, false},
        {"rating below 1 to 3", [](F &f) { f.SetMinRating(1); f.SetMaxRating(3); }, [](R &r) { r.SetRating(0); }, false},
        {"equal bounds keep ratings from there on", [](F &f) { f.SetMinRating(3); f.SetMaxRating(3); }, [](R &r) { r.SetRating(5); }, true},
        {"skill bounds", [](F &f) { f.SetMinSkill(2); f.SetMaxSkill(3); }, [](R &r) { r.SetSkill(4); }, false},
        {"energy with lower bound 0 is not tested", [](F &f) { f.SetMinCaloricValue(0); f.SetMaxCaloricValue(500); },
         [](R &r) { r.SetCaloricValue(900); }, true},
        {"energy above its bounds", [](F &f) { f.SetMinCaloricValue(100); f.SetMaxCaloricValue(500); },
         [](R &r) { r.SetCaloricValue(500.5); }, false},
        {"energy inside fractional bounds", [](F &f) { f.SetMinCaloricValue(100.5); f.SetMaxCaloricValue(500); },
         [](R &r) { r.SetCaloricValue(100.5); }, true},
        {"alcohol from 0", [](F &f) { f.SetMinAlcoholContent(0); f.SetMaxAlcoholContent(5); }, [](R &r) { r.SetAlcoholContent(6); }, false},
        {"cost 0 fails a cost range", [](F &f) { f.SetMinCost(0); f.SetMaxCost(5); }, [](R &) {}, false},
        {"cost inside the range", [](F &f) { f.SetMinCost(0); f.SetMaxCost(5); }, [](R &r) { r.SetCostPerPortion(4.99); }, true},
        {"time within the maximum", [](F &f) { f.SetMaxTime(3600); },
         [](R &r) { r.SetPreparationTime(1800); r.SetCookingTime(1800); }, true},
        {"time over the maximum", [](F &f) { f.SetMaxTime(3600); },
         [](R &r) { r.SetPreparationTime(1800); r.SetCookingTime(1801); }, false},
        {"last used on or before the upper day", [](F &f) { f.SetMaxUsedDate(int(Day)); },
         [](R &r) { r.SetLastUsed(Day + 0.9); }, true},
        {"never used passes an upper day alone", [](F &f) { f.SetMaxUsedDate(int(Day)); }, [](R &) {}, true},
        {"last used before the lower day", [](F &f) { f.SetMinUsedDate(int(Day)); }, [](R &r) { r.SetLastUsed(Day - 0.1); }, false},
        {"changed after the upper day", [](F &f) { f.SetMaxTimestamp(Day); }, [](R &) {}, false},
        {"changed after the lower day", [](F &f) { f.SetMinTimestamp(Day); }, [](R &) {}, true},
        {"every flag", [](F &f) { f.SetFlags({TRecipeFlag::rfVegan, TRecipeFlag::rfLowFat}); },
         [](R &r) { r.SetFlags({TRecipeFlag::rfVegan}); }, false},
        {"without the flags", [](F &f) { f.SetFlags({TRecipeFlag::rfPork}); f.SetOptions({TFilterOption::foExcludeFlags}); },
         [](R &r) { r.SetFlags({TRecipeFlag::rfPork, TRecipeFlag::rfLowFat}); }, false},
        {"free of the allergens", [](F &f) { f.SetAllergens({TAllergen::alEgg}); f.SetAllergenOption(TFilterFlagStyle::fsFalse); },
         [](R &r) { r.SetAllergens({TAllergen::alGluten}); }, true},
        {"holding all allergens", [](F &f) { f.SetAllergens({TAllergen::alEgg, TAllergen::alGluten}); },
         [](R &r) { r.SetAllergens({TAllergen::alGluten}); }, false},
        {"every type", [](F &f) { f.SetTypes({TRecipeType::rtDessert}); }, [](R &r) { r.SetTypes({TRecipeType::rtDessert}); }, true},
        {"without the types", [](F &f) { f.SetTypes({TRecipeType::rtDessert}); f.SetOptions({TFilterOption::foExcludeFlags}); },
         [](R &r) { r.SetTypes({TRecipeType::rtDessert}); }, false},
    };
    // The origin is made in the fixture's origin list before the loop, so the origin case finds
    // "Italien" by name through the recipe's owner even after the list of recipes has been
    // cleared.
    TOrigin *italy = origin(QStringLiteral("Italien"));
    Q_UNUSED(italy);
    // Bounds: a min rating of -1 leaves ratings unbounded from above too, and an energy minimum of
    // 0 switches the energy test off. Yet cost 0 to 5 still rejects a recipe with no cost, and
    // alcohol 0 to 5 rejects 6. Equal rating bounds of 3 still let 5 pass. Max time is compared
    // with preparation plus cooking: 1800 + 1800 passes 3600, while 1800 + 1801 fails. A new
    // recipe's timestamp lies after Day.
    for (const TFilterCase &test : cases) {
        // Emptying the list for each case keeps the subject the only recipe, free of the settings
        // of earlier cases.
        recipes.Clear();
        TRecipe *subject = recipes.Add();
        // The recipe step runs before the filter is reset, so both are in place when
        // MatchesFilter() is asked.
        test.recipe(*subject);
        TRecipeFilter &filter = *recipes.Filter();
        // Reset and SetActive run before the case's own filter step, so each case starts from the
        // defaults with the filter on; the first case turns it off again itself.
        filter.Reset();
        filter.SetActive(true);
        test.filter(filter);
        EXPECT_EQ(subject->MatchesFilter(), test.passes) << test.name;
    }
}

// A recipe passes a group filter when any of its groups is listed: broth fails with only cakes
// listed and passes once soups is added. Excluded IDs take effect only while CheckDuplicates is
// on, and ClearExcludedIDs lifts them again.
TEST_F(RecipeFilterTest, GroupsAndExcludedRecipes)
{
    TRecipeGroup *soups = group(QStringLiteral("Suppen"));
    TRecipeGroup *cakes = group(QStringLiteral("Kuchen"));
    TRecipe *broth = recipe(QStringLiteral("Brühe"));
    broth->AddGroup(soups);
    TRecipeFilter &filter = *recipes.Filter();
    filter.SetActive(true);
    filter.AddGroupID(cakes->ID());
    EXPECT_FALSE(broth->MatchesFilter());
    filter.AddGroupID(soups->ID());
    EXPECT_TRUE(broth->MatchesFilter());
    EXPECT_TRUE(filter.HasGroup(soups));
    // HasGroup answers false for a null group.
    EXPECT_FALSE(filter.HasGroup(nullptr));

    filter.AddExcludedID(broth->ID());
    EXPECT_TRUE(broth->MatchesFilter()) << "excluded recipes count only while duplicates are checked";
    filter.SetCheckDuplicates(true);
    EXPECT_FALSE(broth->MatchesFilter());
    filter.ClearExcludedIDs();
    EXPECT_TRUE(broth->MatchesFilter());
}

// journal.take() returns the reports recorded since the last take. Each change that alters a value
// leads to exactly one "recipes:filter" report and a rebuilt view; setting a value equal to the
// current one reports nothing.
TEST_F(RecipeFilterTest, ChangesRebuildTheViewOnceAndOnlyWhenTheValueDiffers)
{
    recipe(QStringLiteral("Apfelkuchen"));
    recipe(QStringLiteral("Suppe"));
    TRecipeFilter &filter = *recipes.Filter();
    filter.SetActive(true);
    journal.watch(recipes);

    filter.SetName(QStringLiteral("kuchen"));
    EXPECT_EQ(journal.take(), QStringList({QStringLiteral("recipes:filter")}));
    ASSERT_EQ(recipes.FilteredRecipes().size(), 1u);
    EXPECT_EQ(recipes.FilteredRecipes().front()->Name(), QStringLiteral("Apfelkuchen"));

    // Name, active state and minimum rating are set to the values they already hold.
    filter.SetName(QStringLiteral("kuchen"));
    filter.SetActive(true);
    filter.SetMinRating(filter.MinRating());
    EXPECT_TRUE(journal.take().isEmpty());

    // A filter with no list. Assign copies its settings into the list's filter, and the list's
    // filter reports once.
    TRecipeFilter other(nullptr);
    other.SetName(QStringLiteral("Suppe"));
    other.SetActive(true);
    other.SetMinRating(0);
    filter.Assign(other);
    EXPECT_EQ(journal.take(), QStringList({QStringLiteral("recipes:filter")}));
    EXPECT_EQ(recipes.FilteredRecipes().front()->Name(), QStringLiteral("Suppe"));

    // Reset reports once, drops the name criterion so both recipes pass, and sets AllergenOption
    // back to fsTrue.
    filter.Reset();
    EXPECT_EQ(journal.take(), QStringList({QStringLiteral("recipes:filter")}));
    EXPECT_EQ(recipes.FilteredRecipes().size(), 2u);
    EXPECT_EQ(filter.AllergenOption(), TFilterFlagStyle::fsTrue);
}

// Every property is set away from its default and saved into a section of an existing ini file.
// The stored text is then read back to pin its form, and the file is loaded into the list's filter
// to compare the properties one by one.
TEST_F(RecipeFilterTest, FilterFileKeepsEveryProperty)
{
    TRecipeFilter saved(nullptr);
    saved.SetActive(true);
    saved.SetAllergens({TAllergen::alCrustacean, TAllergen::alNuts, TAllergen::alPeanut});
    saved.SetAllergenOption(TFilterFlagStyle::fsFalse);
    saved.SetCheckDuplicates(true);
    saved.SetFlags({TRecipeFlag::rfPork, TRecipeFlag::rfLowCalories});
    saved.AddGroupID(45000.25);
    saved.AddGroupID(45001.5);
    saved.SetIngredients(QStringLiteral("Ei,\"rote Zwiebeln\""));
    saved.SetIngredientsAnd(false);
    saved.SetHasLink(true);
    saved.SetMaxAlcoholContent(12.5);
    saved.SetMaxCaloricValue(2500.75);
    saved.SetMaxCost(4.99);
    saved.SetMaxRating(4);
    saved.SetMaxSkill(3);
    saved.SetMaxTime(5400);
    saved.SetMaxTimestamp(45100.5);
    saved.SetMaxUsedDate(45200);
    saved.SetMinAlcoholContent(0.5);
    saved.SetMinCaloricValue(100.25);
    saved.SetMinCost(0.5);
    saved.SetMinIngredientWeight(-1);
    saved.SetMinRating(1);
    saved.SetMinSkill(1);
    saved.SetMinTimestamp(45000.5);
    saved.SetMinUsedDate(45001);
    saved.SetModifiedOnly(true);
    saved.SetName(QStringLiteral("Kuchen"));
    saved.SetNoUser(false);
    saved.SetOptions({TFilterOption::foLiteral, TFilterOption::foCaseSensitive, TFilterOption::foExcludeFlags});
    saved.SetOrigins(QStringLiteral("Italien"));
    saved.SetPersons(QStringLiteral("Anna,Ben"));
    saved.SetPublicOnly(true);
    saved.SetSource(QStringLiteral("Oma"));
    saved.SetSupplement(QStringLiteral("Salat"));
    saved.SetTypes({TRecipeType::rtSupplement, TRecipeType::rtDrink});
    saved.SetUser(QStringLiteral("Anna"));

    // makeTempFolder gives this test its own folder, so the file starts out absent.
    const QString file = TestEnvironment::makeTempFolder(QStringLiteral("filter")) + QStringLiteral("/Auswahl.flt");
    TIniList other;
    // Another section is written first, to show that saving the filter keeps the rest of the file.
    other.WriteString(QStringLiteral("Other"), QStringLiteral("Key"), QStringLiteral("stays"));
    ASSERT_TRUE(other.SaveToFile(file));
    ASSERT_TRUE(saved.SaveToFile(file, QStringLiteral("Filter_Settings")));

    TIniList written;
    ASSERT_TRUE(written.LoadFromFile(file));
    EXPECT_EQ(written.ReadString(QStringLiteral("Other"), QStringLiteral("Key"), {}), QStringLiteral("stays"));
    const QString section = QStringLiteral("Filter_Settings");
    // Sets are stored as lists of names joined by a comma and a space; allergens are stored under
    // their display names.
    EXPECT_EQ(written.ReadString(section, QStringLiteral("Types"), {}), QStringLiteral("rtSuppplement, rtDrink"));
    EXPECT_EQ(written.ReadString(section, QStringLiteral("Flags"), {}), QStringLiteral("rfPork, rfLowCalories"));
    EXPECT_EQ(written.ReadString(section, QStringLiteral("Allergens"), {}),
              QStringLiteral("Krustentiere, Schalenfrüchte (Nüsse), Erdnüsse"));
    // Group IDs are stored with a decimal comma and separated by semicolons, so 45000.25 becomes
    // "45000,25".
    EXPECT_EQ(written.ReadString(section, QStringLiteral("Groups"), {}), QStringLiteral("45000,25;45001,5"));
    EXPECT_EQ(written.ReadString(section, QStringLiteral("Options"), {}),
              QStringLiteral("foLiteral, foCaseSensitive, foExcludeFlags"));

    recipe(QStringLiteral("Kuchen"));
    TRecipeFilter &loaded = *recipes.Filter();
    journal.watch(recipes);
    // Loading into the list's filter raises a single report, however many properties change.
    ASSERT_TRUE(loaded.LoadFromFile(file, section));
    EXPECT_EQ(journal.take(), QStringList({QStringLiteral("recipes:filter")}));
    EXPECT_EQ(loaded.Active(), saved.Active());
    EXPECT_EQ(loaded.Allergens(), saved.Allergens());
    EXPECT_EQ(loaded.AllergenOption(), saved.AllergenOption());
    EXPECT_EQ(loaded.CheckDuplicates(), saved.CheckDuplicates());
    EXPECT_EQ(loaded.Flags(), saved.Flags());
    EXPECT_EQ(loaded.GroupIDs().GetText(), saved.GroupIDs().GetText());
    EXPECT_EQ(loaded.Ingredients(), saved.Ingredients());
    EXPECT_EQ(loaded.IngredientsAnd(), saved.IngredientsAnd());
    EXPECT_EQ(loaded.HasLink(), saved.HasLink());
    EXPECT_DOUBLE_EQ(loaded.MaxAlcoholContent(), saved.MaxAlcoholContent());
    EXPECT_DOUBLE_EQ(loaded.MaxCaloricValue(), saved.MaxCaloricValue());
    EXPECT_DOUBLE_EQ(loaded.MaxCost(), saved.MaxCost());
    EXPECT_EQ(loaded.MaxRating(), saved.MaxRating());
    EXPECT_EQ(loaded.MaxSkill(), saved.MaxSkill());
    EXPECT_DOUBLE_EQ(loaded.MaxTime(), saved.MaxTime());
    EXPECT_DOUBLE_EQ(loaded.MaxTimestamp(), saved.MaxTimestamp());
    EXPECT_EQ(loaded.MaxUsedDate(), saved.MaxUsedDate());
    EXPECT_DOUBLE_EQ(loaded.MinAlcoholContent(), saved.MinAlcoholContent());
    EXPECT_DOUBLE_EQ(loaded.MinCaloricValue(), saved.MinCaloricValue());
    EXPECT_DOUBLE_EQ(loaded.MinCost(), saved.MinCost());
    EXPECT_EQ(loaded.MinIngredientWeight(), saved.MinIngredientWeight());
    EXPECT_EQ(loaded.MinRating(), saved.MinRating());
    EXPECT_EQ(loaded.MinSkill(), saved.MinSkill());
    EXPECT_DOUBLE_EQ(loaded.MinTimestamp(), saved.MinTimestamp());
    EXPECT_EQ(loaded.MinUsedDate(), saved.MinUsedDate());
    EXPECT_EQ(loaded.ModifiedOnly(), saved.ModifiedOnly());
    EXPECT_EQ(loaded.Name(), saved.Name());
    EXPECT_EQ(loaded.NoUser(), saved.NoUser());
    EXPECT_EQ(loaded.Options(), saved.Options()) << "the exclusion of flags survives the file";
    EXPECT_EQ(loaded.Origins(), saved.Origins());
    EXPECT_EQ(loaded.Persons(), saved.Persons());
    EXPECT_EQ(loaded.PublicOnly(), saved.PublicOnly());
    EXPECT_EQ(loaded.Source(), saved.Source());
    EXPECT_EQ(loaded.Supplement(), saved.Supplement());
    EXPECT_EQ(loaded.Types(), saved.Types());
    EXPECT_EQ(loaded.User(), saved.User());
}

// LoadFromFile returns false when the file is missing. A file that holds only some keys still
// loads: a bare number under Groups is read as a group mask with no IDs, missing keys take the
// constructor's values, and an unreadable value falls back to its default.
TEST_F(RecipeFilterTest, OlderAndSparseFilterFiles)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("filter-old"));
    TRecipeFilter filter(nullptr);
    EXPECT_FALSE(filter.LoadFromFile(folder + QStringLiteral("/fehlt.flt"), QStringLiteral("Filter_Settings")));

    const QString file = folder + QStringLiteral("/alt.flt");
    TIniList old;
    old.WriteString(QStringLiteral("Filter_Settings"), QStringLiteral("Groups"), QStringLiteral("5"));
    old.WriteString(QStringLiteral("Filter_Settings"), QStringLiteral("MaxCost"), QStringLiteral("kein Preis"));
    ASSERT_TRUE(old.SaveToFile(file));
    // Set to 300 first, so a 0 after loading proves that the missing key replaced the earlier
    // value.
    filter.SetMinIngredientWeight(300);
    ASSERT_TRUE(filter.LoadFromFile(file, QStringLiteral("Filter_Settings")));
    EXPECT_EQ(filter.GroupMask(), 5);
    EXPECT_EQ(filter.GroupIDCount(), 0);
    EXPECT_EQ(filter.MinIngredientWeight(), 0) << "a missing key reads as the constructor's value";
    EXPECT_DOUBLE_EQ(filter.MaxCost(), -1) << "an unreadable value falls back to its default";
    // The defaults seen here: no lower rating bound (-1) and all ingredients required.
    EXPECT_EQ(filter.MinRating(), -1);
    EXPECT_TRUE(filter.IngredientsAnd());
}

// CommaListMatch(wanted, given, all) compares items without regard to case. With all set, every
// wanted item must be in given; otherwise one suffices. A quoted wanted item is matched as one
// item, space included. An empty text on either side gives false.
TEST(CommaListMatch, AllOrSomeItemsIgnoringCase)
{
    EXPECT_TRUE(CommaListMatch(QStringLiteral("anna"), QStringLiteral("Anna,Ben"), true));
    EXPECT_FALSE(CommaListMatch(QStringLiteral("Anna,Dora"), QStringLiteral("Anna,Ben"), true));
    EXPECT_TRUE(CommaListMatch(QStringLiteral("Anna,Dora"), QStringLiteral("Anna,Ben"), false));
    EXPECT_TRUE(CommaListMatch(QStringLiteral("\"Ben Berg\""), QStringLiteral("Anna \"ben berg\""), true));
    EXPECT_FALSE(CommaListMatch(QString(), QStringLiteral("Anna"), false));
    EXPECT_FALSE(CommaListMatch(QStringLiteral("Anna"), QString(), false));
}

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
// Person names that differ by case or by ß against SS, plus a quoted name with a space, for the
// persons criterion.
const QStringList PersonNames{
    QStringLiteral("Anna"), QStringLiteral("anna"), QStringLiteral("Jörg"), QStringLiteral("JÖRG"),
    QStringLiteral("\"Anna Lena\""), QStringLiteral("Grieß"), QStringLiteral("GRIESS"),
};
// Origins created in SetUp; randomCriteria passes them to the origin criterion in lower case.
const QStringList OriginNames{
    QStringLiteral("Österreich"), QStringLiteral("Süddeutschland"), QStringLiteral("Großbritannien"), QStringLiteral("Italien"),
};

// Random source on one engine with a fixed seed, so each run draws the same sequence and a failure
// reported by configuration number can be repeated.
class Dice
{
public:
    // Uniform draw from 0 to count - 1; count must be at least 1, since the distribution needs a
    // lower bound no greater than its upper bound.
    int below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_engine); }
    // below(100) gives 0 to 99, so chance(30) is true for 30 of those 100 values.
    bool chance(int percent) { return below(100) < percent; }
    QString word() { return Words.at(below(int(Words.size()))); }
    // One to three words, sometimes run together.
    QString phrase()
    {
        // A first word plus zero to two more, each joined by a space or run straight on, such as
        // "Tomate Ei" or "TomateEi".
        QString text = word();
        for (int n = below(3); n > 0; --n)
            text += (chance(50) ? QStringLiteral(" ") : QString()) + word();
        return text;
    }
    // Zero to most items from pool, joined by commas; items may repeat, and zero items give an
    // empty text.
    QString commaText(const QStringList &pool, int most)
    {
        QStringList items;
        for (int n = below(most + 1); n > 0; --n)
            items.append(pool.at(below(int(pool.size()))));
        return items.join(QLatin1Char(','));
    }
    // Each of the first count enum values is set with the given chance, so Enum(i) must be valid
    // for every i from 0 to count - 1.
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

// Generated recipes and criteria: the pass over the list gives what the test
// of one recipe at a time gives.
class RecipeFilterPassTest : public RecipeFilterTest
{
protected:
    // Adds four named origins and four groups for fill() and randomCriteria to pick from.
    void SetUp() override
    {
        RecipeFilterTest::SetUp();
        for (const QString &name : OriginNames)
            origin(name);
        for (int i = 0; i < 4; ++i)
            group(QStringLiteral("Gruppe %1").arg(i));
    }
    // Values come from small sets so random criteria both hit and miss: caloric values from 0 to
    // 1500 in steps of 500, costs in steps of 1.5, times in steps of 900 seconds, a last use of 0
    // or a day with .5, an origin in 80 of 100 draws, up to two groups, and up to six ingredients
    // of 50 to 300 grams.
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

    // Reset first, so each configuration starts from the defaults. One to three criteria are
    // drawn, and a case drawn twice overwrites its earlier setting. Lower bounds of -1 exercise
    // the open side, and the options take random bits among the first three values.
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
                // -1 asks for recipes without the listed ingredients, 150 for ones that weigh at
                // least that much, and 0 for any amount.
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

    void expectSameAsPlainTest(int configurations)
    {
        // ASSERT_EQ stops at the first configuration whose view differs and prints its number.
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

    // 2000 recipes added inside one update bracket are checked while new, then saved and checked
    // against 250 more configurations.
    void passOverNewAndSavedRecipes()
    {
        recipes.BeginUpdate();
        for (int i = 0; i < 2000; ++i)
            fill(*recipes.Add());
        recipes.EndUpdate();
        expectSameAsPlainTest(20);
        save();
        expectSameAsPlainTest(250);
    }

    // Keeps one filter, "Tomaten" among the ingredients and "e" in the name, while recipes change
    // in the ways listed below; the view is compared after each step.
    void followChangedRecipes()
    {
        for (int i = 0; i < 300; ++i)
            fill(*recipes.Add());
        save();
        TRecipeFilter &filter = *recipes.Filter();
        filter.SetActive(true);
        filter.SetIngredients(QStringLiteral("Tomaten"));
        filter.SetName(QStringLiteral("e"));
        // Turning the filter off and on makes the list rebuild its view before FilteredRecipes()
        // is read.
        const auto refreshed = [&] {
            filter.SetActive(false);
            filter.SetActive(true);
            return recipes.FilteredRecipes();
        };

        // Reported changes, written before the next pass.
        for (int i = 0; i < 50; ++i) {
            // A random recipe can be chosen more than once. A first ingredient named "Tomate" lets
            // the "Tomaten" criterion find it, because the ingredient's name lies inside that
            // item.
            TRecipe &recipe = *recipes.Items(dice.below(recipes.Count()));
            recipe.SetName(dice.phrase());
            if (recipe.IngredientCount() > 0)
                recipe.GetIngredient(0)->SetName(QStringLiteral("Tomate"));
        }
        save();
        EXPECT_EQ(refreshed(), plainlyPassing());

        // Amounts and units, which no key holds, changed as the unit correction
        // does, inside a bracket; then a name of such a recipe, which counts.
        recipes.BeginUpdate();
        // Recipes 60 to 119 get a new unit and amount on every ingredient inside one bracket. The
        // comparison afterwards shows that the bracket's end leaves the view matching the plain
        // test.
        for (int i = 60; i < 120; ++i) {
            for (int j = 0; j < recipes.Items(i)->IngredientCount(); ++j) {
                TIngredient &ingredient = *recipes.Items(i)->GetIngredient(j);
                ingredient.SetUnit(QStringLiteral("Esslöffel"));
                ingredient.SetAmount(ingredient.Amount() + 1);
            }
        }
        recipes.EndUpdate();
        EXPECT_EQ(refreshed(), plainlyPassing());
        // Even indexes get "Tomate" and odd ones "Mehl", so the two halves differ in the
        // ingredient test.
        for (int i = 60; i < 120; ++i) {
            if (recipes.Items(i)->IngredientCount() > 0)
                recipes.Items(i)->GetIngredient(0)->SetName(i % 2 == 0 ? QStringLiteral("Tomate") : QStringLiteral("Mehl"));
        }
        EXPECT_EQ(refreshed(), plainlyPassing());

        // A reported change, the recipe then written on its own.
        TRecipe &changed = *recipes.Items(50);
        // Recipe 50 gets one "Mehl" ingredient and the name "Eintopf" and is saved with the list.
        // Its ingredient becomes "Tomate" only afterwards, and then the recipe alone is written to
        // a separate stream before the comparison.
        changed.ClearIngredients();
        changed.AddIngredient()->SetName(QStringLiteral("Mehl"));
        changed.SetName(QStringLiteral("Eintopf"));
        save();
        EXPECT_EQ(refreshed(), plainlyPassing());
        changed.GetIngredient(0)->SetName(QStringLiteral("Tomate"));
        BinaryWriter single;
        ASSERT_TRUE(changed.WriteToStream(single));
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
            // Modified() stays false after the bracket, so the new texts arrive with no change
            // mark.
            ASSERT_FALSE(recipe.Modified());
        }
        EXPECT_EQ(refreshed(), plainlyPassing());

        // A food renamed renames its ingredients without a report.
        TFoodList foods;
        // Recipes 20 to 39 get an extra ingredient bound to this food and are saved once, so they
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

        // Unsaved recipes, as just imported or edited, changed again inside an
        // update bracket: for a recipe changed before, its end reports nothing.
        for (int i = 0; i < 60; ++i)
            recipes.Items(i)->SetRating(std::uint8_t(dice.below(6)));
        EXPECT_EQ(refreshed(), plainlyPassing());
        // The rating changes above left recipes 0 to 59 modified. Now every third one also loses
        // its ingredients, each gets "Tomate" or "Mehl" by parity, and when it then has more than
        // one ingredient its first becomes "Tomate". The recipe is still modified after the
        // bracket.
        for (int i = 0; i < 60; ++i) {
            TRecipe &recipe = *recipes.Items(i);
            recipe.BeginUpdate();
            if (i % 3 == 0)
                recipe.ClearIngredients();
            recipe.AddIngredient()->SetName(i % 2 == 0 ? QStringLiteral("Tomate") : QStringLiteral("Mehl"));
            if (recipe.IngredientCount() > 1)
                recipe.GetIngredient(0)->SetName(QStringLiteral("Tomate"));
            recipe.EndUpdate();
            ASSERT_TRUE(recipe.Modified());
        }
        EXPECT_EQ(refreshed(), plainlyPassing());
    }

    // Texts replaced by the ways a recipe has besides its setters, and
    // recipes come from another list.
    void followTextsReplacedOtherwise()
    {
        // Covers texts changed other than through the plain setters: SetFieldText, MergeMissing, a
        // failed stream read, recipes adopted from another list, deletions, and a list cleared and
        // filled again.
        for (int i = 0; i < 200; ++i)
            fill(*recipes.Add());
        save();
        expectSameAsPlainTest(20);

        // Field texts, as the text import sets them.
        for (int i = 0; i < 40; ++i) {
            TRecipe &recipe = *recipes.Items(dice.below(recipes.Count()));
            // These field codes replace the name, user, source and persons texts from plain
            // strings.
            recipe.SetFieldText(FieldCode::Name, dice.phrase());
            recipe.SetFieldText(FieldCode::User, dice.word());
            recipe.SetFieldText(FieldCode::Source, dice.word());
            recipe.SetFieldText(FieldCode::Persons, dice.commaText(PersonNames, 2));
        }
        expectSameAsPlainTest(40);

        // Empty texts completed from a duplicate.
        TRecipe donor;
        // A stand-alone donor that has only user, source and persons set; MergeMissing fills these
        // only where a recipe's own fields are empty.
        donor.SetUser(QStringLiteral("Grieß"));
        donor.SetSource(QStringLiteral("Straße"));
        donor.SetPersons(QStringLiteral("Jörg"));
        // Every third recipe, starting with index 0.
        for (int i = 0; i < recipes.Count(); i += 3)
            recipes.Items(i)->MergeMissing(donor);
        expectSameAsPlainTest(40);

        // A record read that fails after it replaced the name.
        TRecipe source;
        source.SetName(QStringLiteral("Übel"));
        BinaryWriter writer;
        ASSERT_TRUE(source.WriteToStream(writer));
        // Half of FixedRecordSize cuts the record so that the read fails after the name has been
        // replaced, as the ASSERT on Name() confirms.
        const QByteArray cut = writer.bytes().left(TRecipe::FixedRecordSize / 2);
        for (int i = 0; i < 10; ++i) {
            BinaryReader reader(cut);
            TRecipe &recipe = *recipes.Items(i);
            recipe.BeginUpdate();
            EXPECT_FALSE(recipe.ReadFromStream(reader, ProgramFileVersion().left(6)));
            recipe.EndUpdate();
            ASSERT_EQ(recipe.Name(), QStringLiteral("Übel"));
        }
        expectSameAsPlainTest(40);

        // Recipes of another list taken over, as an import hands them on, then changed.
        TRecipeList other;
        // A second list sharing the fixture's group and origin lists, so the adopted recipes'
        // groups and origins are ones the main list knows. Its own filter is active too.
        other.SetGroups(&groups);
        other.SetOrigins(&origins);
        for (int i = 0; i < 60; ++i)
            fill(*other.Add());
        other.Filter()->SetActive(true);
        other.Filter()->SetName(QStringLiteral("e"));
        recipes.BeginUpdate();
        // TakeAll hands out the other list's recipes as unique_ptr, and Adopt moves each into the
        // main list inside one update bracket.
        for (std::unique_ptr<TRecipe> &taken : other.TakeAll())
            recipes.Adopt(std::move(taken));
        recipes.EndUpdate();
        // The shared lists are detached from other once its recipes have been taken.
        other.SetGroups(nullptr);
        other.SetOrigins(nullptr);
        expectSameAsPlainTest(20);
        // The last 60 indexes hold the adopted recipes, which are changed inside brackets after
        // adoption.
        for (int i = recipes.Count() - 60; i < recipes.Count(); ++i) {
            TRecipe &recipe = *recipes.Items(i);
            recipe.BeginUpdate();
            recipe.SetName(dice.phrase());
            recipe.SetUser(dice.word());
            if (recipe.IngredientCount() > 0)
                recipe.GetIngredient(0)->SetName(dice.word());
            recipe.EndUpdate();
        }
        expectSameAsPlainTest(40);

        // Deleted recipes, and a list emptied and filled again.
        recipes.Delete(recipes.Count() - 1);
        // Deletes the last recipe and index 3, then clears the list and fills it with 100 new
        // recipes.
        recipes.Delete(3);
        expectSameAsPlainTest(20);
        recipes.Clear();
        for (int i = 0; i < 100; ++i)
            fill(*recipes.Add());
        expectSameAsPlainTest(40);
    }

    Dice dice;
};

// Each of these tests runs one scenario on a newly set-up fixture.
TEST_F(RecipeFilterPassTest, GivesWhatThePlainTestGives)
{
    passOverNewAndSavedRecipes();
}

TEST_F(RecipeFilterPassTest, FollowsChangedRecipes)
{
    followChangedRecipes();
}

TEST_F(RecipeFilterPassTest, FollowsTextsReplacedOtherwise)
{
    followTextsReplacedOtherwise();
}

// The filter pane's list folds the keys when an update bracket closes instead
// of in the next pass; the passes give the same recipes.
TEST_F(RecipeFilterPassTest, FoldingAfterEachUpdateGivesTheSame)
{
    // Switches the list to fold its keys when an update bracket closes. The three scenarios then
    // run one after another on the same list, so each later one starts with the recipes the
    // earlier ones left.
    recipes.SetFoldsKeysAfterUpdate(true);
    passOverNewAndSavedRecipes();
    followChangedRecipes();
    followTextsReplacedOtherwise();
}
