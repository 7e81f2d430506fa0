/*
 * Compares MatchesFilter for the text criteria against a reference built each time from
 * LettersOnly and FilterFold, over 500 random foods and 300 rounds. Each round resets the filter,
 * picks one criterion and a pattern, and checks every food. It then renames one food, one dealer
 * and one group, so matching must follow the latest texts.
 */
#include "model/Dealer.h"
#include "model/FilterText.h"
#include "model/Food.h"
#include "model/FoodFilter.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/FoodRoutines.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Umlauts, ß and SS spellings, mixed case and a hyphenated word with a digit make both the folding
// and the letter stripping matter.
const QStringList Words{
    QStringLiteral("Äpfel"), QStringLiteral("äpfel"), QStringLiteral("APFEL"), QStringLiteral("Straße"),
    QStringLiteral("STRASSE"), QStringLiteral("Süß"), QStringLiteral("süss"), QStringLiteral("Öl"),
    QStringLiteral("Mus-1"), QStringLiteral("Öko"), QStringLiteral("Grieß"), QStringLiteral("griess"),
};

// The text test as the food filter describes it, made anew on every call.
bool plainTextMatches(const QString &pattern, const QString &text, bool caseSensitive)
{
    const QString reduced = LettersOnly(text);
    return caseSensitive ? reduced.contains(pattern) : FilterFold(reduced).contains(FilterFold(pattern));
}

}

TEST(FoodFilterTexts, GiveWhatTheirPlainFormsGive)
{
    // A fixed seed keeps the foods and patterns the same on every run, so a failing round can be
    // repeated.
    std::mt19937 engine(20240312);
    const auto word = [&] { return Words.at(std::uniform_int_distribution<int>(0, int(Words.size()) - 1)(engine)); };
    TFoodGroupList groups;
    TDealerList dealers;
    TFoodList foods;
    foods.SetGroups(&groups);
    foods.SetDealers(&dealers);
    for (int i = 0; i < 4; ++i) {
        groups.Add()->SetName(word());
        dealers.AddNamed(word() + QLatin1Char(' ') + word());
    }
    for (int i = 0; i < 500; ++i) {
        TFood *food = foods.Add();
        food->SetName(word() + (i % 2 ? word() : QStringLiteral(" ") + word()));
        food->SetManufacturer(word());
        food->SetTrademark(i % 3 ? word() : QString());
        food->SetGroup(groups.Items(i % 4));
        food->SetDealer(dealers.Items(i % 4));
    }

    TFoodFilter &filter = foods.Filter();
    for (int round = 0; round < 300; ++round) {
        filter.Reset();
        filter.SetActive(true);
        // round % 2 chooses case sensitivity and round / 2 % 5 the criterion; every round where
        // round % 3 is 0 cuts the pattern to two letters.
        const bool caseSensitive = round % 2;
        filter.SetOptions(caseSensitive ? TFilterOptions{TFilterOption::foCaseSensitive} : TFilterOptions{});
        const int criterion = round / 2 % 5;
        const QString pattern = round % 3 ? word() : word().left(2);
        if (criterion == 0)
            filter.SetName(pattern);
        else if (criterion == 1)
            filter.SetManufacturer(pattern);
        else if (criterion == 2)
            filter.SetTrademark(pattern);
        else if (criterion == 3)
            filter.SetDealer(pattern);
        else
            filter.SetGroup(pattern.toLower());
        for (int i = 0; i < foods.Count(); ++i) {
            TFood &food = *foods.Items(i);
            const QString texts[] = {food.Name(), food.Manufacturer(), food.Trademark(), food.DealerName()};
            // The group is compared as an equality of folded names, not as a part match; the
            // pattern is lower-cased only for the group, and the fold undoes that.
            const bool expected = criterion == 4 ? FilterFold(food.GroupName()) == FilterFold(filter.Group())
                                                 : plainTextMatches(pattern, texts[criterion], caseSensitive);
            ASSERT_EQ(food.MatchesFilter(filter), expected) << "round " << round << ", food " << i;
        }
        // Changed texts, reported or not, count at the next test.
        foods.Items(round)->SetName(word());
        foods.Items(round)->SetManufacturer(word());
        dealers.Items(round % 4)->SetName(word());
        groups.Items(round % 4)->SetName(word());
    }
}
