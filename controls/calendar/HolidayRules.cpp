/*
 * Works out, for one year, country and region, which days are public holidays and which are
 * special days, and what each is called. Each rule carries flag columns that list, per country,
 * the regions whose flag it sets, as region bitmasks. HolidaysOfYear runs the fixed-date rules
 * over every day of the year. It then runs the Easter-, Advent- and weekday-based rules through a
 * callback that maps day numbers to table entries. Last, it fills in default names and day-of-year
 * numbers for the days that got a code.
 */
#include "HolidayRules.h"

#include "CalendarUtils.h"

#include <array>
#include <cstdint>
#include <initializer_list>

namespace {

// Which regions of one country a flag column lists.
constexpr std::uint32_t AllRegions = 1u << 31;
// Bits 31 and 30 mark a mask as all regions or as all but the listed ones; bits 0 to 29 are region
// numbers.
constexpr std::uint32_t ExceptRegions = 1u << 30;

constexpr std::uint32_t only(std::initializer_list<int> regions)
{
    std::uint32_t mask = 0;
    for (int region : regions)
        mask |= 1u << region;
    return mask;
}

constexpr std::uint32_t except(std::initializer_list<int> regions)
{
    return ExceptRegions | only(regions);
}

// One flag column of a rule: the regions listed per country. An unfilled column
// leaves the flag as an earlier rule set it.
struct Column
{
    // A filled column of all zeros clears its flag in every region, as the holiday columns of the
    // 24 and 31 December rules do.
    bool filled = false;
    std::uint32_t de = 0, at = 0, ch = 0, li = 0;
};

constexpr Column none() { return {}; }
constexpr Column cols(std::uint32_t de, std::uint32_t at, std::uint32_t ch, std::uint32_t li)
{
    return {true, de, at, ch, li};
}
constexpr std::uint32_t A = AllRegions;
constexpr Column allFour = cols(A, A, A, A);

// Example: with except({0, 6}), region 6 is not listed and region 1 is. A region outside 0 to 29
// is never in the mask, so an except list counts it as listed and a plain list does not. Other
// countries are never listed.
bool listed(const Column &column, TState country, int region)
{
    std::uint32_t mask = 0;
    switch (country) {
    case TState::stGermany: mask = column.de; break;
    case TState::stAustria: mask = column.at; break;
    case TState::stSwitzerland: mask = column.ch; break;
    case TState::stLiechtenstein: mask = column.li; break;
    case TState::stOther: return false;
    }
    if (mask == 0)
        return false;
    if (mask & AllRegions)
        return true;
    const bool inMask = region >= 0 && region < 30 && (mask & (1u << region));
    return (mask & ExceptRegions) ? !inMask : inMask;
}

// Names that replace the default day name in Austria, Switzerland and Liechtenstein; nullptr keeps
// the default, and Germany always keeps it.
struct RenamedFor
{
    const char *at = nullptr, *ch = nullptr, *li = nullptr;
};

struct FixedRule
{
    // The code is the position in DayNames counted from 1, as DayCodeName reads it; every day
    // whose month and day match gets the rule.
    int month, day, code;
    Column holiday, special;
    RenamedFor names;
};

struct RelativeRule
{
    // The offset counts days from Easter Sunday. For example, -2 carries code 15, Karfreitag, and
    // 50 carries code 23, Pfingstmontag.
    int offset, code;
    Column holiday, special;
};

const std::array<FixedRule, 26> FixedRules{{
    {1, 1, 1, allFour, none(), {}},
    {1, 2, 2, cols(0, 0, only({5, 10, 20, 22}), 0),
     cols(0, 0, only({6, 8, 11, 12, 14, 15, 17, 24, 25}), 0), {}},
    {1, 6, 3, cols(only({0, 1, 13}), A, only({16, 19, 21}), A), none(), {}},
    {2, 2, 4, none(), cols(A, 0, 0, A), {}},
    {2, 14, 5, none(), cols(A, 0, 0, 0), {}},
    {3, 19, 11, cols(0, only({1, 5, 6, 7}), only({13, 16, 19, 21, 23}), 0), cols(0, 0, 0, A), {}},
    {3, 25, 12, none(), cols(A, 0, 0, 0), {}},
    {5, 1, 18, cols(A, A, only({3, 4, 10, 12, 15, 17, 19, 20, 25}), A), none(),
     {"Staatsfeiertag", "Tag der Arbeit", "Tag der Arbeit"}},
    {5, 4, 20, cols(0, only({3}), 0, 0), none(), {}},
    {6, 29, 26, none(), cols(A, 0, 0, 0), {}},
    {8, 1, 27, cols(0, 0, A, 0), none(), {}},
    {8, 15, 28, cols(only({1, 11}), A, only({2, 10, 11, 13, 14, 16, 19, 21, 23, 24}), 0), none(), {}},
    {9, 8, 29, cols(0, 0, 0, A), cols(A, 0, 0, 0), {}},
    {9, 24, 31, cols(0, only({4}), 0, 0), none(), {}},
    {10, 3, 33, cols(A, 0, 0, 0), none(), {}},
    {10, 10, 34, cols(0, only({1}), 0, 0), none(), {}},
    {10, 26, 35, cols(0, A, 0, 0), none(), {}},
    {10, 31, 36, cols(only({3, 7, 12, 13, 15}), 0, 0, 0), none(), {}},
    {11, 1, 37, cols(only({0, 1, 9, 10, 11}), A, only({2, 8, 10, 11, 13, 14, 16, 18, 19, 21, 23, 24}), A),
     none(), {}},
    {11, 11, 38, cols(0, only({0}), 0, 0), cols(A, 0, 0, 0), {}},
    {11, 15, 39, cols(0, only({2, 8}), 0, 0), none(), {}},
    {12, 8, 43, cols(0, A, only({2, 11, 13, 14, 16, 19, 21, 23, 24}), A), cols(A, 0, 0, 0), {}},
    // In Austria Christmas Eve and New Year's Eve are customary days off, not public holidays.
    {12, 24, 49, cols(0, 0, 0, 0), cols(A, A, A, A), {"Heiliger Abend", nullptr, nullptr}},
    {12, 25, 50, allFour, none(), {"Christtag", "Weihnachtstag", "Weihnachten"}},
    {12, 26, 51, cols(A, A, only({1, 2, 3, 4, 5, 8, 9, 11, 15, 16, 18, 19, 20, 21, 25}), A), none(),
     {"Stephanitag", "Stephanstag", "Stephanstag"}},
    {12, 31, 52, cols(0, 0, 0, 0), cols(A, A, A, A), {}},
}};

// Whit Monday and Easter Monday share the Swiss cantons that do not keep them.
constexpr std::uint32_t EasterMondayCantons = except({0, 6, 11, 12, 13, 14, 17, 23, 24});

// Corpus Christi is a day off only in the states that keep it, not all over Germany.
const std::array<RelativeRule, 9> EasterRules{{
    {0, 16, cols(A, 0, 0, 0), cols(0, A, A, A)},
    {1, 17, cols(A, A, EasterMondayCantons, A), none()},
    {-2, 15, cols(A, A, except({19, 23}), 0), cols(0, 0, 0, A)},
    {-3, 14, none(), allFour},
    {-7, 13, none(), allFour},
    {39, 21, allFour, none()},
    {49, 22, cols(A, 0, 0, 0), cols(0, A, A, A)},
    {50, 23, cols(A, A, EasterMondayCantons, A), none()},
    {60, 24, cols(only({0, 1, 6, 9, 10, 11, 15}), A, only({2, 10, 11, 13, 14, 16, 19, 21, 23, 24}), A),
     none()},
}};

// CountryName indexes this array by the numeric TState value.
const std::array<const char *, 5> CountryNames{"Deutschland", "Österreich", "Schweiz", "Liechtenstein",
                                               "Anderes Land"};

// Region numbers in the flag columns and in RegionNameOf are positions in these arrays.
const std::array<const char *, 16> GermanRegions{
    "Baden-Württemberg", "Bayern", "Berlin", "Brandenburg", "Bremen", "Hamburg", "Hessen",
    "Mecklenburg-Vorpommern", "Niedersachsen", "Nordrhein-Westfalen", "Rheinland-Pfalz",
    "Saarland", "Sachsen", "Sachsen-Anhalt", "Schleswig-Holstein", "Thüringen"};
const std::array<const char *, 9> AustrianRegions{
    "Burgenland", "Kärnten", "Niederösterreich", "Oberösterreich", "Salzburg", "Steiermark",
    "Tirol", "Vorarlberg", "Wien"};
const std::array<const char *, 26> SwissRegions{
    "Aargau", "Appenzell Ausserrhoden", "Appenzell Innerrhoden", "Basel-Landschaft",
    "Basel-Stadt", "Bern", "Freiburg", "Genf", "Glarus", "Graubünden", "Jura", "Luzern",
    "Neuenburg", "Nidwalden", "Obwalden", "Schaffhausen", "Schwyz", "Solothurn", "St. Gallen",
    "Tessin", "Thurgau", "Uri", "Waadt", "Wallis", "Zug", "Zürich"};

// The misspelt summer entry is the name the program has always shown.
const std::array<const char *, 52> DayNames{
    "Neujahr", "Berchtoldstag", "Heilige Drei Könige", "Mariä Lichtmess", "Valentinstag",
    "Frühlingsanfang", "Weiberfastnacht", "Rosenmontag", "Fastnacht", "Aschermittwoch",
    "Heiliger Josef", "Mariä Verkündigung", "Palmsonntag", "Gründonnerstag", "Karfreitag",
    "Ostersonntag", "Ostermontag", "Maifeiertag", "Muttertag", "Heiliger Florian",
    "Christi Himmelfahrt", "Pfingstsonntag", "Pfingstmontag", "Fronleichnam", "Sommmeranfang",
    "Peter und Paul", "Bundesfeier", "Mariä Himmelfahrt", "Mariä Geburt", "Herbstanfang",
    "Heiliger Rupert", "Erntedankfest", "Tag der deutschen Einheit", "Volksabstimmung",
    "Nationalfeiertag", "Reformationstag", "Allerheiligen", "Heiliger Martin", "Heiliger Leopold",
    "Volkstrauertag", "Buß- und Bettag", "Totensonntag", "Mariä Empfängnis", "1. Advent",
    "2. Advent", "3. Advent", "4. Advent", "Winteranfang", "Heiligabend", "1. Weihnachtstag",
    "2. Weihnachtstag", "Silvester"};

const char *renamed(const RenamedFor &names, TState country)
{
    switch (country) {
    case TState::stAustria: return names.at;
    case TState::stSwitzerland: return names.ch;
    case TState::stLiechtenstein: return names.li;
    default: return nullptr;
    }
}

// Every matching rule sets the code and date, so the last one wins; a flag changes only when its
// column is filled.
void apply(THolidayData &day, int dayNumber, int code, const Column &holiday, const Column &special,
           TState country, int region)
{
    day.Code = std::uint8_t(code);
    day.Date = dayNumber;
    if (holiday.filled)
        day.IsHoliday = listed(holiday, country, region) ? 1 : 0;
    if (special.filled)
        day.IsSpecialDay = listed(special, country, region) ? 1 : 0;
}

// Returns the day itself when it already has that weekday; weekdays run from 1 Sunday to 7
// Saturday.
int stepBackTo(int dayNumber, int weekday)
{
    while (DayOfWeekOf(dayNumber) != weekday)
        --dayNumber;
    return dayNumber;
}

constexpr int Sunday = 1;
constexpr int Monday = 2;

// Public holidays that German states added in later years; earlier years read as before.
struct DatedHoliday
{
    int month, day, code, region, fromYear;
};

constexpr int Bremen = 4, Hamburg = 5, Niedersachsen = 8, SchleswigHolstein = 14;
constexpr int Berlin = 2, MecklenburgVorpommern = 7, Thueringen = 15;

const std::array<DatedHoliday, 7> DatedHolidays{{
    {10, 31, 36, Bremen, 2018},
    {10, 31, 36, Hamburg, 2018},
    {10, 31, 36, Niedersachsen, 2018},
    {10, 31, 36, SchleswigHolstein, 2018},
    {3, 8, HolidayRules::WomensDayCode, Berlin, 2019},
    {3, 8, HolidayRules::WomensDayCode, MecklenburgVorpommern, 2023},
    {9, 20, HolidayRules::ChildrensDayCode, Thueringen, 2019},
}};

constexpr int AustrianGoodFridayEnd = 2019;

}

namespace HolidayRules {

QString CountryName(TState country)
{
    const auto index = std::size_t(country);
    return index < CountryNames.size() ? QString::fromUtf8(CountryNames[index]) : QString();
}

int RegionCount(TState country)
{
    // Liechtenstein and other countries have no regions, so RegionNameOf gives an empty name for
    // them.
    switch (country) {
    case TState::stGermany: return int(GermanRegions.size());
    case TState::stAustria: return int(AustrianRegions.size());
    case TState::stSwitzerland: return int(SwissRegions.size());
    default: return 0;
    }
}

QString RegionNameOf(TState country, int region)
{
    if (region < 0 || region >= RegionCount(country))
        return {};
    const auto index = std::size_t(region);
    switch (country) {
    case TState::stGermany: return QString::fromUtf8(GermanRegions[index]);
    case TState::stAustria: return QString::fromUtf8(AustrianRegions[index]);
    case TState::stSwitzerland: return QString::fromUtf8(SwissRegions[index]);
    default: return {};
    }
}

QString DayCodeName(int code)
{
    // These two codes are tested before the range check, so they get names whatever their values.
    if (code == WomensDayCode)
        return QStringLiteral("Internationaler Frauentag");
    if (code == ChildrensDayCode)
        return QStringLiteral("Weltkindertag");
    if (code < 1 || code > LastRuleCode)
        return {};
    return QString::fromUtf8(DayNames[std::size_t(code - 1)]);
}

void ApplyFixedDateRules(THolidayData &day, int dayNumber, TState country, int region)
{
    const QDate date = DateOfDayNumber(dayNumber);
    // An invalid date leaves the entry untouched.
    if (!date.isValid())
        return;
    for (const FixedRule &rule : FixedRules) {
        if (rule.month != date.month() || rule.day != date.day())
            continue;
        apply(day, dayNumber, rule.code, rule.holiday, rule.special, country, region);
        // Without a name for this country the name stays empty, and HolidaysOfYear later fills it
        // in from the code.
        if (const char *name = renamed(rule.names, country))
            day.Name = QString::fromUtf8(name);
    }
    if (country != TState::stGermany)
        return;
    // Runs after the table, so a matching law overrides the code and sets the holiday flag, but
    // only for the exact region number and only from fromYear on.
    for (const DatedHoliday &law : DatedHolidays) {
        if (law.month == date.month() && law.day == date.day() && law.region == region
            && date.year() >= law.fromYear) {
            day.Code = std::uint8_t(law.code);
            day.Date = dayNumber;
            day.IsHoliday = 1;
        }
    }
}

void ApplyMovableRules(int year, TState country, int region, const DayEntry &entryOf)
{
    // Years outside 1 to 9999 leave every entry as it is.
    if (year < 1 || year > 9999)
        return;
    auto rule = [&](int dayNumber, int code, const Column &holiday, const Column &special,
                    bool onlyWhenFree) {
        THolidayData *day = entryOf(dayNumber);
        // Days the callback does not map, such as days outside the table's year, are skipped.
        // Rules with onlyWhenFree also skip a day that already has a code. Example: when 24
        // December is a Sunday, the fourth Advent falls on it, and the day keeps Christmas Eve's
        // code 49.
        if (!day || (onlyWhenFree && day->Code != 0))
            return;
        apply(*day, dayNumber, code, holiday, special, country, region);
    };

    const int easter = EasterDayNumber(std::uint16_t(year));
    // An Easter day number of 0 skips every Easter-based rule, but the Advent, Mother's Day and
    // harvest rules still run.
    if (easter != 0) {
        for (const RelativeRule &relative : EasterRules)
            rule(easter + relative.offset, relative.code, relative.holiday, relative.special, false);
        if (country == TState::stAustria && year >= AustrianGoodFridayEnd) {
            // Runs after the Easter rules, so from AustrianGoodFridayEnd on, Good Friday in
            // Austria becomes a special day instead of a holiday.
            if (THolidayData *goodFriday = entryOf(easter - 2)) {
                goodFriday->IsHoliday = 0;
                goodFriday->IsSpecialDay = 1;
            }
        }

        const Column carnival = cols(A, 0, 0, 0);
        // Easter minus 45 is a Thursday, so stepping back gives the Monday 48 days before Easter.
        // The rules then mark that Monday, the Tuesday and Wednesday after it, and the Thursday
        // before it.
        const int monday = stepBackTo(easter - 45, Monday);
        rule(monday, 8, none(), carnival, false);
        rule(monday + 1, 9, none(), carnival, false);
        rule(monday + 2, 10, none(), carnival, false);
        rule(monday - 4, 7, none(), carnival, false);
    }

    const Column german = cols(A, 0, 0, 0);
    // The Sunday on or before 24 December is the fourth Advent, and the earlier Advent Sundays are
    // one, two and three weeks back. The three German days before them fall 28, 32 and 35 days
    // back; the one at 32 is a Wednesday and a holiday only in region 12.
    const int advent = stepBackTo(DayNumberOf(year, 12, 24), Sunday);
    rule(advent, 47, none(), allFour, true);
    rule(advent - 7, 46, none(), allFour, false);
    rule(advent - 14, 45, none(), allFour, false);
    rule(advent - 21, 44, none(), allFour, false);
    rule(advent - 28, 42, none(), german, false);
    rule(advent - 32, 41, cols(only({12}), 0, 0, 0), german, false);
    rule(advent - 35, 40, none(), german, false);

    // aprilSunday + 14 is always the second Sunday in May; when that is Whit Sunday (Easter + 49),
    // Mother's Day moves to the first Sunday.
    const int aprilSunday = stepBackTo(DayNumberOf(year, 4, 30), Sunday);
    int mothersDay = aprilSunday + 14;
    if (easter != 0 && mothersDay == easter + 49)
        mothersDay = aprilSunday + 7;
    rule(mothersDay, 19, none(), german, true);

    // The first Sunday on or after 29 September.
    int harvest = DayNumberOf(year, 9, 29);
    while (DayOfWeekOf(harvest) != Sunday)
        ++harvest;
    rule(harvest, 32, none(), german, true);
}

TYearHolidays HolidaysOfYear(int year, TState country, int region)
{
    // Entries are indexed by day of year from 1, so index 0 stays unused; a year that DayNumberOf
    // rejects gives an empty table.
    TYearHolidays days{};
    const int first = DayNumberOf(year, 1, 1);
    if (first == NoDay)
        return days;
    const int count = QDate::isLeapYear(year) ? 366 : 365;
    for (int d = 1; d <= count; ++d)
        ApplyFixedDateRules(days[std::size_t(d)], first + d - 1, country, region);
    // The callback maps a day number to its entry and gives nullptr for day numbers outside this
    // year.
    ApplyMovableRules(year, country, region, [&](int dayNumber) -> THolidayData * {
        const int d = dayNumber - first + 1;
        return d >= 1 && d <= count ? &days[std::size_t(d)] : nullptr;
    });
    // Only days that got a code are named and numbered; the others keep their defaults.
    for (int d = 1; d <= count; ++d) {
        THolidayData &day = days[std::size_t(d)];
        if (day.Code == 0)
            continue;
        if (day.Name.isEmpty())
            day.Name = DayCodeName(day.Code);
        day.DayOfYear = d;
    }
    return days;
}

}
