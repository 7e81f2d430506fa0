/*
 * Exercises TFoodFilter on single foods and as part of a TFoodList. A table of cases pairs a
 * filter setup with a food setup and the MatchesFilter result expected for them, with one case per
 * criterion or edge. Further tests cover TextMatches, how setters announce through the list's
 * OnFilter callback, the no-bound defaults, and saving to and loading from an ini file section.
 * Saving keeps other sections and keys, loading a missing file changes nothing, and keys absent
 * from the section fall back to their defaults.
 */
#include "TestEnvironment.h"

#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodFilter.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "util/IniList.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

namespace {

// One food table with a group and a dealer for the foods the cases make.
struct Table {
    // Links the food list to the group and dealer lists before anything is added, so SetGroup and
    // SetDealer on a food resolve to names. The dealer name has a hyphen and a digit so that the
    // dealer case can show both are ignored.
    Table()
    {
        foods.SetGroups(&groups);
        foods.SetDealers(&dealers);
        fruit = groups.Add();
        fruit->SetName(QStringLiteral("Obst"));
        market = dealers.AddNamed(QStringLiteral("Wochen-Markt 7"));
    }
    TFoodGroupList groups;
    TDealerList dealers;
    TFoodList foods;
    TFoodGroup *fruit = nullptr;
    TDealer *market = nullptr;
};

}

TEST(FoodFilter, EveryCriterionPassesAndFails)
{
    using Setup = std::function<void(TFoodFilter &)>;
    using Make = std::function<void(TFood &, Table &)>;
    // what labels a failing case in the test output; passes is the MatchesFilter result the case
    // expects.
    struct Case {
        const char *what;
        Setup filter;
        Make food;
        bool passes;
    };
    // Leaves the food exactly as the list's Add made it.
    const Make plain = [](TFood &, Table &) {};
    // Some outcomes are less plain. A digit in the pattern never matches, because the food's text
    // loses its digits while the pattern keeps them. Ä is not folded to A. A maximum of 50 below a
    // minimum of 100 is ignored, so 500 passes. A calorie value of -1 fails a maximum of 400.
    // Flags count only when a flag style is set. With fsFalse, any listed allergen that is present
    // fails the food; with fsTrue, every listed allergen must be present. Marked nutrients pass
    // only when all of them are present, and with fsFalse a single one present fails.
    const Case cases[] = {
        {"inactive filter lets all pass", [](TFoodFilter &f) { f.SetActive(false); f.SetName(QStringLiteral("x")); }, plain, true},
        {"group in other case", [](TFoodFilter &f) { f.SetGroup(QStringLiteral("OBST")); },
         [](TFood &food, Table &t) { food.SetGroup(t.fruit); }, true},
        {"food without group", [](TFoodFilter &f) { f.SetGroup(QStringLiteral("Obst")); }, plain, false},
        {"name part", [](TFoodFilter &f) { f.SetName(QStringLiteral("pfel")); },
         [](TFood &food, Table &) { food.SetName(QStringLiteral("Äpfel-Mus")); }, true},
        {"umlaut is no plain vowel", [](TFoodFilter &f) { f.SetName(QStringLiteral("apfel")); },
         [](TFood &food, Table &) { food.SetName(QStringLiteral("Äpfel-Mus")); }, false},
        {"digit in the pattern never matches", [](TFoodFilter &f) { f.SetName(QStringLiteral("Mus1")); },
         [](TFood &food, Table &) { food.SetName(QStringLiteral("Mus1")); }, false},
        {"case-sensitive name", [](TFoodFilter &f) { f.SetName(QStringLiteral("mus")); f.SetOptions({TFilterOption::foCaseSensitive}); },
         [](TFood &food, Table &) { food.SetName(QStringLiteral("Apfelmus")); }, true},
        {"case-sensitive name fails", [](TFoodFilter &f) { f.SetName(QStringLiteral("MUS")); f.SetOptions({TFilterOption::foCaseSensitive}); },
         [](TFood &food, Table &) { food.SetName(QStringLiteral("Apfelmus")); }, false},
        {"consistency", [](TFoodFilter &f) { f.SetCharacter(TSubstanceCharacter::chFluid); },
         [](TFood &food, Table &) { food.SetCharacter(TSubstanceCharacter::chSolid); }, false},
        {"dealer name without digits and punctuation", [](TFoodFilter &f) { f.SetDealer(QStringLiteral("wochenmarkt")); },
         [](TFood &food, Table &t) { food.SetDealer(t.market); }, true},
        {"manufacturer", [](TFoodFilter &f) { f.SetManufacturer(QStringLiteral("hof")); },
         [](TFood &food, Table &) { food.SetManufacturer(QStringLiteral("Biohof")); }, true},
        {"trademark", [](TFoodFilter &f) { f.SetTrademark(QStringLiteral("gut")); },
         [](TFood &food, Table &) { food.SetTrademark(QStringLiteral("Marke")); }, false},
        {"energy minimum", [](TFoodFilter &f) { f.SetMinFoodValue(100); },
         [](TFood &food, Table &) { food.SetCaloricValue(99); }, false},
        {"maximum not above minimum is off", [](TFoodFilter &f) { f.SetMinFoodValue(100); f.SetMaxFoodValue(50); },
         [](TFood &food, Table &) { food.SetCaloricValue(500); }, true},
        {"energy maximum", [](TFoodFilter &f) { f.SetMaxFoodValue(400); },
         [](TFood &food, Table &) { food.SetCaloricValue(500); }, false},
        {"negative energy with a maximum", [](TFoodFilter &f) { f.SetMaxFoodValue(400); },
         [](TFood &food, Table &) { food.SetCaloricValue(-1); }, false},
        {"nutrient range", [](TFoodFilter &f) { f.SetFoodValueIndex(13); f.SetMinFoodValue(1000); f.SetMaxFoodValue(2000); },
         [](TFood &food, Table &) { food.FoodValues().SetFat(1500); }, true},
        {"alcohol code gives 0", [](TFoodFilter &f) { f.SetFoodValueIndex(11); f.SetMinFoodValue(1); },
         [](TFood &food, Table &) { food.SetAlcoholContent(5); }, false},
        {"price minimum", [](TFoodFilter &f) { f.SetMinCost(2); },
         [](TFood &food, Table &) { food.SetCostPerUnit(1.5); }, false},
        {"price range", [](TFoodFilter &f) { f.SetMinCost(1); f.SetMaxCost(2); },
         [](TFood &food, Table &) { food.SetCostPerUnit(1.5); }, true},
        {"price maximum", [](TFoodFilter &f) { f.SetMaxCost(1); },
         [](TFood &food, Table &) { food.SetCostPerUnit(1.5); }, false},
        {"alcohol maximum", [](TFoodFilter &f) { f.SetMaxAlcoholContent(1); },
         [](TFood &food, Table &) { food.SetAlcoholContent(5); }, false},
        {"alcohol minimum", [](TFoodFilter &f) { f.SetMinAlcoholContent(0.5); },
         [](TFood &food, Table &) { food.SetAlcoholContent(5); }, true},
        {"stock kept", [](TFoodFilter &f) { f.SetStockOnly(true); }, plain, false},
        {"stock kept and empty", [](TFoodFilter &f) { f.SetEmptyStockOnly(true); },
         [](TFood &food, Table &) { food.SetStock(0); }, true},
        {"stock not empty", [](TFoodFilter &f) { f.SetEmptyStockOnly(true); },
         [](TFood &food, Table &) { food.SetStock(2); }, false},
        {"vegan wanted, vegan food", [](TFoodFilter &f) { f.SetFlags({TFoodFlag::ffVegan}); f.SetFlagStyle(TFilterFlagStyle::fsTrue); },
         [](TFood &food, Table &) { food.SetFlags({TFoodFlag::ffVegan, TFoodFlag::ffVegetarian}); }, true},
        {"vegan wanted, vegetarian food", [](TFoodFilter &f) { f.SetFlags({TFoodFlag::ffVegan}); f.SetFlagStyle(TFilterFlagStyle::fsTrue); },
         [](TFood &food, Table &) { food.SetFlags({TFoodFlag::ffVegetarian}); }, false},
        {"vegan unwanted, vegetarian food", [](TFoodFilter &f) { f.SetFlags({TFoodFlag::ffVegan}); f.SetFlagStyle(TFilterFlagStyle::fsFalse); },
         [](TFood &food, Table &) { food.SetFlags({TFoodFlag::ffVegetarian}); }, true},
        {"flags without style are off", [](TFoodFilter &f) { f.SetFlags({TFoodFlag::ffVegan}); },
         [](TFood &food, Table &) { food.SetFlags({TFoodFlag::ffPork}); }, true},
        {"gluten unwanted", [](TFoodFilter &f) { f.SetAllergens({TAllergen::alGluten}); f.SetAllergenOption(TFilterFlagStyle::fsFalse); },
         [](TFood &food, Table &) { food.SetAllergens({TAllergen::alGluten, TAllergen::alEgg}); }, false},
        {"gluten and egg wanted", [](TFoodFilter &f) { f.SetAllergens({TAllergen::alGluten, TAllergen::alEgg}); f.SetAllergenOption(TFilterFlagStyle::fsTrue); },
         [](TFood &food, Table &) { food.SetAllergens({TAllergen::alGluten}); }, false},
        {"marked nutrients present", [](TFoodFilter &f) { f.SetFoodValue(22, 1); f.SetFoodValue(25, 1); },
         [](TFood &food, Table &) { food.FoodValues().SetVitaminC(10); food.FoodValues().SetCalcium(5); }, true},
        {"a marked nutrient missing", [](TFoodFilter &f) { f.SetFoodValue(22, 1); f.SetFoodValue(25, 1); },
         [](TFood &food, Table &) { food.FoodValues().SetVitaminC(10); }, false},
        {"marked nutrients absent", [](TFoodFilter &f) { f.SetFoodValue(22, 1); f.SetFoodValueOption(TFilterFlagStyle::fsFalse); },
         [](TFood &food, Table &) { food.FoodValues().SetVitaminC(10); }, false},
    };
    // Each case gets a fresh Table and food, so nothing one case sets can reach the next.
    for (const Case &c : cases) {
        Table table;
        TFood *food = table.foods.Add();
        c.food(*food, table);
        TFoodFilter filter;
        // The filter is activated before the case's own setup, so the inactive case can switch it
        // off again.
        filter.SetActive(true);
        c.filter(filter);
        EXPECT_EQ(food->MatchesFilter(filter), c.passes) << c.what;
    }
}

TEST(FoodFilter, TextMatches)
{
    TFoodFilter filter;
    // With the last argument true, the letters of the whole text, folded for case, must match.
    // Punctuation is dropped, so äpfelmus matches Äpfel-Mus!, while the part pfel is refused.
    EXPECT_TRUE(filter.TextMatches(QStringLiteral("äpfelmus"), QStringLiteral("Äpfel-Mus!"), true));
    EXPECT_FALSE(filter.TextMatches(QStringLiteral("pfel"), QStringLiteral("Äpfel-Mus"), true));
}

TEST(FoodFilter, SettersAnnounceChangesThroughTheList)
{
    // The filter is reached through the list so that its setters report through the list's
    // OnFilter callback.
    TFoodList list;
    int announced = 0;
    list.SetOnFilter({[&announced](TFoodList &) { ++announced; }});
    TFoodFilter &filter = list.Filter();
    filter.SetName(QStringLiteral("Reis"));
    // Setting the same name a second time announces nothing, and index 5 is refused without an
    // announcement and stays 0. That leaves the count at 2: one for the name and one for index 12.
    filter.SetName(QStringLiteral("Reis"));
    filter.SetFoodValue(12, 1);
    filter.SetFoodValue(5, 1);
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(filter.GetFoodValue(5), 0);

    // Inside BeginUpdate and EndUpdate the change to Active announces nothing, either at once or
    // when the update ends.
    list.BeginUpdate();
    filter.SetActive(true);
    list.EndUpdate();
    EXPECT_EQ(announced, 2);

    // Reset brings back the defaults checked below and is expected to announce twice.
    filter.Reset();
    EXPECT_FALSE(filter.Active());
    EXPECT_EQ(filter.AllergenOption(), TFilterFlagStyle::fsTrue);
    EXPECT_EQ(filter.MinAlcoholContent(), -1);
    EXPECT_EQ(filter.Name(), QString());
    EXPECT_FALSE(filter.HasFoodValues());
    EXPECT_EQ(announced, 4);
}

TEST(FoodFilter, AFreshFilterLimitsNoRange)
{
    const TFoodFilter filter;
    // -1 stands for "no bound" in each of the six limits.
    for (const double bound : {filter.MinAlcoholContent(), filter.MaxAlcoholContent(), filter.MinCost(),
                               filter.MaxCost(), filter.MinFoodValue(), filter.MaxFoodValue()})
        EXPECT_EQ(bound, -1);
}

TEST(FoodFilter, SettingsRoundTripKeepsEveryProperty)
{
    const QString path = TestEnvironment::makeTempFolder(QStringLiteral("food-filter")) + "/foods.flt";
    {
        // The file is seeded with a key in another section and an extra key in the target section,
        // to show that saving replaces only the filter's own keys.
        TIniList other;
        other.WriteString(QStringLiteral("Recipe_Filter_Settings"), QStringLiteral("Name"), QStringLiteral("Suppe"));
        other.WriteString(QStringLiteral("Food_Filter_Settings"), QStringLiteral("Extra"), QStringLiteral("bleibt"));
        ASSERT_TRUE(other.SaveToFile(path));
    }
    TFoodFilter filter;
    filter.SetActive(true);
    filter.SetAllergens({TAllergen::alGluten, TAllergen::alNuts, TAllergen::alPeanut});
    filter.SetAllergenOption(TFilterFlagStyle::fsFalse);
    filter.SetCharacter(TSubstanceCharacter::chFluid);
    filter.SetDealer(QStringLiteral("Markt"));
    filter.SetEmptyStockOnly(true);
    filter.SetFlags({TFoodFlag::ffPork, TFoodFlag::ffKosher});
    filter.SetFlagStyle(TFilterFlagStyle::fsTrue);
    filter.SetFoodValueIndex(14);
    filter.SetFoodValueOption(TFilterFlagStyle::fsFalse);
    filter.SetFoodValue(20, 1);
    filter.SetGroup(QStringLiteral("Obst"));
    filter.SetManufacturer(QStringLiteral("Hof"));
    filter.SetMaxAlcoholContent(12.5);
    filter.SetMaxCost(2.5);
    filter.SetMaxFoodValue(300);
    filter.SetMinAlcoholContent(0.5);
    filter.SetMinCost(0.25);
    filter.SetMinFoodValue(100);
    filter.SetName(QStringLiteral("Saft"));
    filter.SetOptions({TFilterOption::foLiteral, TFilterOption::foCaseSensitive});
    filter.SetStockOnly(true);
    filter.SetTrademark(QStringLiteral("Gut"));
    // Saving into the existing file must succeed and leave the seeded keys in place.
    ASSERT_TRUE(filter.SaveToFile(path, QStringLiteral("Food_Filter_Settings")));

    TIniList written;
    ASSERT_TRUE(written.LoadFromFile(path));
    const QString section = QStringLiteral("Food_Filter_Settings");
    // Sets are written as their enum names separated by a comma and a space.
    EXPECT_EQ(written.ReadString(section, QStringLiteral("Flags"), {}), QStringLiteral("ffPork, ffKosher"));
    EXPECT_EQ(written.ReadString(section, QStringLiteral("Options"), {}), QStringLiteral("foLiteral, foCaseSensitive"));
    EXPECT_EQ(written.ReadString(section, QStringLiteral("Extra"), {}), QStringLiteral("bleibt"));
    EXPECT_EQ(written.ReadString(QStringLiteral("Recipe_Filter_Settings"), QStringLiteral("Name"), {}),
              QStringLiteral("Suppe"));

    // A fresh filter that reads the section back must match every property set above, including
    // the single food value mark at 20, while 21 stays unmarked.
    TFoodFilter read;
    ASSERT_TRUE(read.LoadFromFile(path, QStringLiteral("Food_Filter_Settings")));
    EXPECT_TRUE(read.Active());
    EXPECT_EQ(read.Allergens(), filter.Allergens());
    EXPECT_EQ(read.AllergenOption(), TFilterFlagStyle::fsFalse);
    EXPECT_EQ(read.Character(), TSubstanceCharacter::chFluid);
    EXPECT_EQ(read.Dealer(), QStringLiteral("Markt"));
    EXPECT_TRUE(read.EmptyStockOnly());
    EXPECT_EQ(read.Flags(), filter.Flags());
    EXPECT_EQ(read.FlagStyle(), TFilterFlagStyle::fsTrue);
    EXPECT_EQ(read.FoodValueIndex(), 14);
    EXPECT_EQ(read.FoodValueOption(), TFilterFlagStyle::fsFalse);
    EXPECT_EQ(read.GetFoodValue(20), 1);
    EXPECT_EQ(read.GetFoodValue(21), 0);
    EXPECT_EQ(read.Group(), QStringLiteral("Obst"));
    EXPECT_EQ(read.Manufacturer(), QStringLiteral("Hof"));
    EXPECT_EQ(read.MaxAlcoholContent(), 12.5);
    EXPECT_EQ(read.MaxCost(), 2.5);
    EXPECT_EQ(read.MaxFoodValue(), 300);
    EXPECT_EQ(read.MinAlcoholContent(), 0.5);
    EXPECT_EQ(read.MinCost(), 0.25);
    EXPECT_EQ(read.MinFoodValue(), 100);
    EXPECT_EQ(read.Name(), QStringLiteral("Saft"));
    EXPECT_EQ(read.Options(), filter.Options());
    EXPECT_TRUE(read.StockOnly());
    EXPECT_EQ(read.Trademark(), QStringLiteral("Gut"));
}

TEST(FoodFilter, LoadingAMissingFileChangesNothing)
{
    TFoodList list;
    int announced = 0;
    list.SetOnFilter({[&announced](TFoodList &) { ++announced; }});
    TFoodFilter &filter = list.Filter();
    filter.SetName(QStringLiteral("Reis"));
    filter.SetFoodValue(30, 1);
    filter.SetMaxCost(4);
    // The counter is zeroed after setup, so only announcements caused by the failed load would be
    // counted.
    announced = 0;
    EXPECT_FALSE(filter.LoadFromFile(TestEnvironment::rootFolder() + "/missing.flt", QStringLiteral("Food_Filter_Settings")));
    EXPECT_EQ(filter.Name(), QStringLiteral("Reis"));
    EXPECT_EQ(filter.GetFoodValue(30), 1);
    EXPECT_EQ(filter.MaxCost(), 4);
    EXPECT_EQ(announced, 0);
}

TEST(FoodFilter, MissingKeysTakeTheirDefaults)
{
    const QString path = TestEnvironment::makeTempFolder(QStringLiteral("food-filter-defaults")) + "/few.flt";
    TIniList few;
    // The section holds only Name and an out-of-range FlagStyle of 9.
    few.WriteString(QStringLiteral("Foodlist_Filter"), QStringLiteral("Name"), QStringLiteral("Tee"));
    few.WriteInteger(QStringLiteral("Foodlist_Filter"), QStringLiteral("FlagStyle"), 9);
    ASSERT_TRUE(few.SaveToFile(path));
    TFoodFilter filter;
    filter.SetActive(true);
    filter.SetMaxCost(3);
    filter.SetFoodValue(12, 1);
    ASSERT_TRUE(filter.LoadFromFile(path, QStringLiteral("Foodlist_Filter")));
    // Keys missing from the section reset to their defaults instead of keeping the earlier values:
    // Active becomes false, MaxCost -1 and FoodValueIndex 10, and the out-of-range 9 becomes
    // fsNone.
    EXPECT_FALSE(filter.Active());
    EXPECT_EQ(filter.Name(), QStringLiteral("Tee"));
    EXPECT_EQ(filter.MaxCost(), -1);
    EXPECT_EQ(filter.FoodValueIndex(), 10);
    EXPECT_EQ(filter.FlagStyle(), TFilterFlagStyle::fsNone);
    // No "FoodValues" section: the marks stay.
    EXPECT_EQ(filter.GetFoodValue(12), 1);
}
