/*
 * Checks HolidayRules::HolidaysOfYear against known dates for German, Austrian, Swiss and
 * Liechtenstein regions and for other countries. HolidaysOfYear returns one THolidayData per day
 * of a year. The helpers turn a month and day into an index into that result. They then compare
 * each listed day's code, public-holiday flag, special-day flag and name. The tests cover which
 * region keeps which day off, which rule wins when two fall on one date, and the years from which
 * some states added days. RegionName, CountryName and DayCodeName are checked for their texts.
 */
#include "controls/calendar/CalendarUtils.h"
#include "controls/calendar/HolidayRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The result is indexed by the distance in day numbers from 1 January plus one, so 1 January
// itself lands at index 1; the asked date must lie in the given year.
const THolidayData &dayOf(const TYearHolidays &days, int year, int month, int day)
{
    const int first = DayNumberOf(year, 1, 1);
    return days[std::size_t(DayNumberOf(year, month, day) - first + 1)];
}

struct Expected
{
    int month, day, code;
    bool holiday, special;
    const char *name;
};

// Each expected day is compared field by field, and SCOPED_TRACE tags every failure with the date
// as day.month.year. Date and DayOfYear are checked only where the code is nonzero. A plain day
// such as 10 July is only expected to carry code 0, no flags and an empty name.
void expectDays(const TYearHolidays &days, int year, std::initializer_list<Expected> cases)
{
    for (const Expected &e : cases) {
        const THolidayData &d = dayOf(days, year, e.month, e.day);
        SCOPED_TRACE(QStringLiteral("%1.%2.%3").arg(e.day).arg(e.month).arg(year).toStdString());
        EXPECT_EQ(d.Code, e.code);
        EXPECT_EQ(d.IsHoliday, e.holiday ? 1 : 0);
        EXPECT_EQ(d.IsSpecialDay, e.special ? 1 : 0);
        EXPECT_EQ(d.Name, QString::fromUtf8(e.name));
        if (e.code != 0) {
            EXPECT_EQ(d.Date, DayNumberOf(year, e.month, e.day));
            EXPECT_EQ(d.DayOfYear, DayNumberOf(year, e.month, e.day) - DayNumberOf(year, 1, 1) + 1);
        }
    }
}

// IsHoliday is added as a number, so this counts the flagged days only while the flag holds 0 or
// 1, which expectDays checks for the listed days.
int publicHolidayCount(const TYearHolidays &days)
{
    int count = 0;
    for (const THolidayData &d : days)
        count += d.IsHoliday;
    return count;
}

}

TEST(HolidayRules, BavariaKeepsItsCatholicHolidays)
{
    // Region 1 of Germany is the one RegionName calls Bayern. Special days such as Rosenmontag
    // carry a code and the special flag but no day off. Reformationstag carries its code 36 with
    // neither flag.
    const auto days = HolidayRules::HolidaysOfYear(2024, TState::stGermany, 1);
    expectDays(days, 2024, {
        {1, 1, 1, true, false, "Neujahr"},
        {1, 6, 3, true, false, "Heilige Drei Könige"},
        {2, 12, 8, false, true, "Rosenmontag"},
        {2, 8, 7, false, true, "Weiberfastnacht"},
        {3, 28, 14, false, true, "Gründonnerstag"},
        {3, 29, 15, true, false, "Karfreitag"},
        {3, 31, 16, true, false, "Ostersonntag"},
        {4, 1, 17, true, false, "Ostermontag"},
        {5, 1, 18, true, false, "Maifeiertag"},
        {5, 9, 21, true, false, "Christi Himmelfahrt"},
        {5, 12, 19, false, true, "Muttertag"},
        {5, 20, 23, true, false, "Pfingstmontag"},
        {5, 30, 24, true, false, "Fronleichnam"},
        {8, 15, 28, true, false, "Mariä Himmelfahrt"},
        {10, 3, 33, true, false, "Tag der deutschen Einheit"},
        {9, 29, 32, false, true, "Erntedankfest"},
        {10, 31, 36, false, false, "Reformationstag"},
        {11, 1, 37, true, false, "Allerheiligen"},
        {11, 20, 41, false, true, "Buß- und Bettag"},
        {12, 1, 44, false, true, "1. Advent"},
        {12, 22, 47, false, true, "4. Advent"},
        {12, 24, 49, false, true, "Heiligabend"},
        {12, 25, 50, true, false, "1. Weihnachtstag"},
        {12, 26, 51, true, false, "2. Weihnachtstag"},
        {7, 10, 0, false, false, ""},
    });
    // The fourteen days flagged true above plus Whit Sunday on 19 May, which the next test lists,
    // make fifteen.
    EXPECT_EQ(publicHolidayCount(days), 15);
}

TEST(HolidayRules, PublicHolidaysOfOneRegionPerCountry)
{
    struct MonthDay { int month, day; };
    struct Case { TState country; int region; std::vector<MonthDay> days; };
    // Each list must be in calendar order, because found collects the flagged days in the order
    // the result holds them. stOther must yield an empty list.
    const Case cases[] = {
        {TState::stGermany, 1, {{1, 1}, {1, 6}, {3, 29}, {3, 31}, {4, 1}, {5, 1}, {5, 9}, {5, 19}, {5, 20}, {5, 30},
                                {8, 15}, {10, 3}, {11, 1}, {12, 25}, {12, 26}}},
        {TState::stAustria, 8, {{1, 1}, {1, 6}, {4, 1}, {5, 1}, {5, 9}, {5, 20}, {5, 30}, {8, 15},
                                {10, 26}, {11, 1}, {11, 15}, {12, 8}, {12, 25}, {12, 26}}},
        {TState::stSwitzerland, 25, {{1, 1}, {3, 29}, {4, 1}, {5, 1}, {5, 9}, {5, 20}, {8, 1}, {12, 25}, {12, 26}}},
        {TState::stLiechtenstein, -1, {{1, 1}, {1, 6}, {4, 1}, {5, 1}, {5, 9}, {5, 20}, {5, 30}, {9, 8}, {11, 1},
                                       {12, 8}, {12, 25}, {12, 26}}},
        {TState::stOther, -1, {}},
    };
    for (const Case &c : cases) {
        const auto days = HolidayRules::HolidaysOfYear(2024, c.country, c.region);
        std::vector<int> expected;
        for (const MonthDay &md : c.days)
            expected.push_back(DayNumberOf(2024, md.month, md.day));
        std::vector<int> found;
        for (const THolidayData &d : days) {
            if (d.IsHoliday)
                found.push_back(d.Date);
        }
        EXPECT_EQ(found, expected) << HolidayRules::CountryName(c.country).toStdString();
    }
}

TEST(HolidayRules, CorpusChristiIsADayOffOnlyWhereTheStateKeepsIt)
{
    // Corpus Christi on 30 May 2024 is expected to keep code 24 in every case; only the day-off
    // flag depends on the region. Region -1 gives no day off in Germany but one in Austria.
    struct Case { TState country; int region; bool dayOff; };
    const Case cases[] = {
        {TState::stGermany, 9, true},   // Nordrhein-Westfalen
        {TState::stGermany, 15, true},  // Thüringen
        {TState::stGermany, 2, false},  // Berlin
        {TState::stGermany, 12, false}, // Sachsen
        {TState::stGermany, -1, false},
        {TState::stAustria, -1, true},
        {TState::stSwitzerland, 5, false},
    };
    for (const Case &c : cases) {
        const auto days = HolidayRules::HolidaysOfYear(2024, c.country, c.region);
        const THolidayData &d = dayOf(days, 2024, 5, 30);
        EXPECT_EQ(d.Code, 24);
        EXPECT_EQ(d.IsHoliday, c.dayOff ? 1 : 0) << int(c.country) << "/" << c.region;
    }
}

TEST(HolidayRules, TicinoAndAustriaFollowTheirOwnTables)
{
    // Region 19 of Switzerland has its own table. Good Friday carries its code without a day off,
    // 19 March and 1 August are days off, and Easter Sunday is only a special day.
    const auto ticino = HolidayRules::HolidaysOfYear(2024, TState::stSwitzerland, 19);
    expectDays(ticino, 2024, {
        {3, 29, 15, false, false, "Karfreitag"},
        {3, 19, 11, true, false, "Heiliger Josef"},
        {6, 29, 26, false, false, "Peter und Paul"},
        {8, 1, 27, true, false, "Bundesfeier"},
        {5, 1, 18, true, false, "Tag der Arbeit"},
        {12, 25, 50, true, false, "Weihnachtstag"},
        {12, 26, 51, true, false, "Stephanstag"},
        {3, 31, 16, false, true, "Ostersonntag"},
    });

    // The Austrian table for region 8 gives its own names to shared codes, such as Staatsfeiertag
    // for code 18 and Christtag for 50. Rosenmontag keeps code 8 with neither flag.
    const auto austria = HolidayRules::HolidaysOfYear(2024, TState::stAustria, 8);
    expectDays(austria, 2024, {
        {5, 1, 18, true, false, "Staatsfeiertag"},
        {11, 15, 39, true, false, "Heiliger Leopold"},
        {10, 26, 35, true, false, "Nationalfeiertag"},
        {12, 24, 49, false, true, "Heiliger Abend"},
        {12, 25, 50, true, false, "Christtag"},
        {12, 26, 51, true, false, "Stephanitag"},
        {12, 31, 52, false, true, "Silvester"},
        {3, 29, 15, false, true, "Karfreitag"},
        {2, 12, 8, false, false, "Rosenmontag"},
    });
}

TEST(HolidayRules, LaterRulesReplaceCodesButKeepEarlierNamesAndFlags)
{
    // 2008: Ascension Day falls on 1 May.
    const auto austria = HolidayRules::HolidaysOfYear(2008, TState::stAustria, -1);
    // In 2008 1 May takes Ascension's code 21 while keeping the name and day-off flag of
    // Staatsfeiertag.
    expectDays(austria, 2008, {{5, 1, 21, true, false, "Staatsfeiertag"}});

    // 2023: 24 December is the fourth Sunday of Advent and stays Christmas Eve.
    const auto germany = HolidayRules::HolidaysOfYear(2023, TState::stGermany, 9);
    // In 2023 24 December keeps code 49 and its name. The other Sundays still count back from it:
    // 17 December is the third and 3 December the first Advent.
    expectDays(germany, 2023, {
        {12, 24, 49, false, true, "Heiligabend"},
        {12, 17, 46, false, true, "3. Advent"},
        {12, 3, 44, false, true, "1. Advent"},
        {11, 26, 42, false, true, "Totensonntag"},
        {11, 22, 41, false, true, "Buß- und Bettag"},
        {11, 19, 40, false, true, "Volkstrauertag"},
    });
}

TEST(HolidayRules, MothersDayMovesAWeekEarlierForWhitSunday)
{
    // 2035: Whit Sunday is 13 May, the second Sunday of May.
    const auto days = HolidayRules::HolidaysOfYear(2035, TState::stGermany, 9);
    // Mother's Day, normally the second Sunday of May, moves to 6 May when Whit Sunday takes 13
    // May.
    expectDays(days, 2035, {
        {5, 13, 22, true, false, "Pfingstsonntag"},
        {5, 6, 19, false, true, "Muttertag"},
    });
    // 2008 would move it to 4 May, which the Florian rule has already taken.
    const auto days2008 = HolidayRules::HolidaysOfYear(2008, TState::stGermany, 9);
    // The moved date keeps the Florian code 20 and its name, with neither flag in region 9.
    expectDays(days2008, 2008, {{5, 4, 20, false, false, "Heiliger Florian"}});
}

TEST(HolidayRules, OtherCountriesGetCodesButNoFlags)
{
    // Other countries still get codes and names for the days, but neither flag is set, whatever
    // region is passed.
    const auto days = HolidayRules::HolidaysOfYear(2024, TState::stOther, 3);
    EXPECT_EQ(publicHolidayCount(days), 0);
    expectDays(days, 2024, {{12, 25, 50, false, false, "1. Weihnachtstag"}, {3, 31, 16, false, false, "Ostersonntag"}});
    for (const THolidayData &d : days)
        EXPECT_EQ(d.IsSpecialDay, 0);
}

TEST(HolidayRules, RegionAndCountryNames)
{
    // RegionName writes into its last argument. The long form names region and country, and the
    // short form joins country and region with a slash. A region such as 9 in Austria, 0 in
    // Liechtenstein or -1 in Germany yields the country name alone.
    struct Case { TState country; int region; bool longForm; const char *text; };
    const Case cases[] = {
        {TState::stGermany, 1, false, "Bayern"},
        {TState::stGermany, 1, true, "Bayern in Deutschland"},
        {TState::stSwitzerland, 25, true, "Zürich in der Schweiz"},
        {TState::stSwitzerland, 25, false, "Schweiz/Zürich"},
        {TState::stAustria, 8, false, "Österreich/Wien"},
        {TState::stAustria, 9, false, "Österreich"},
        {TState::stLiechtenstein, 0, true, "Liechtenstein"},
        {TState::stGermany, -1, false, "Deutschland"},
        {TState::stOther, 2, false, "Anderes Land"},
    };
    for (const Case &c : cases) {
        QString text;
        RegionName(c.country, c.region, c.longForm, text);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
    // DayCodeName returns the text stored for a code exactly as it stands, and an empty string for
    // code 53.
    EXPECT_EQ(HolidayRules::DayCodeName(25), QStringLiteral("Sommmeranfang"));
    EXPECT_EQ(HolidayRules::DayCodeName(53), QString());
}

TEST(HolidayRules, StatesKeepTheHolidaysTheyAddedLaterFromTheirYearOn)
{
    // Each pair checks a day before and from the year a state added it. Reformationstag in region
    // 8 is no day off in 2016 but is one in 2018, and Women's Day in region 2 exists from 2019.
    // Children's Day is kept by region 15 but not region 2. Days a region lacks carry code 0, no
    // name and no flags.
    constexpr int Berlin = 2, Niedersachsen = 8, Thueringen = 15;
    expectDays(HolidayRules::HolidaysOfYear(2016, TState::stGermany, Niedersachsen),
               2016, {{10, 31, 36, false, false, "Reformationstag"}});
    expectDays(HolidayRules::HolidaysOfYear(2018, TState::stGermany, Niedersachsen),
               2018, {{10, 31, 36, true, false, "Reformationstag"}});
    expectDays(HolidayRules::HolidaysOfYear(2019, TState::stGermany, Berlin),
               2019, {{3, 8, HolidayRules::WomensDayCode, true, false, "Internationaler Frauentag"}});
    expectDays(HolidayRules::HolidaysOfYear(2018, TState::stGermany, Berlin), 2018, {{3, 8, 0, false, false, ""}});
    expectDays(HolidayRules::HolidaysOfYear(2024, TState::stGermany, Thueringen),
               2024, {{9, 20, HolidayRules::ChildrensDayCode, true, false, "Weltkindertag"}});
    expectDays(HolidayRules::HolidaysOfYear(2024, TState::stGermany, Berlin), 2024, {{9, 20, 0, false, false, ""}});
    // Good Friday stopped being a public holiday in Austria in 2019.
    expectDays(HolidayRules::HolidaysOfYear(2018, TState::stAustria, 8),
               2018, {{3, 30, 15, true, false, "Karfreitag"}});
}
