/*
 * Tests the readers that fill a TDayBuffer of year days from ini lists and a school-holiday file,
 * and the name-to-colour lookup of TCalendarSource. The three helpers turn buffers and day ranges
 * into sets of day indexes, so each expected result is written as a set of days of the year.
 */
#include "controls/calendar/CalendarFiles.h"
#include "controls/calendar/CalendarSource.h"
#include "controls/calendar/CalendarUtils.h"

#include "util/IniList.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Collects the indexes of non-zero entries; the index is the day of the year.
std::set<int> markedDays(const TDayBuffer &days)
{
    std::set<int> marked;
    for (int d = 0; d < int(days.size()); ++d) {
        if (days[std::size_t(d)])
            marked.insert(d);
    }
    return marked;
}

std::set<int> range(int first, int last)
{
    std::set<int> days;
    for (int d = first; d <= last; ++d)
        days.insert(d);
    return days;
}

// Merges several day sets into one expected set.
std::set<int> joined(std::initializer_list<std::set<int>> parts)
{
    std::set<int> all;
    for (const auto &part : parts)
        all.insert(part.begin(), part.end());
    return all;
}

}

TEST(CalendarFiles, PeriodsAreCutToTheYear)
{
    TIniList list;
    // Periods that reach over the year's edges keep only their 2024 days (1 to 2 and 366). The
    // malformed "Kaputt" entry and the 2025 section add nothing; "Rosen" marks days 43 to 47.
    list.WriteString(QStringLiteral("2024"), QStringLiteral("Winter"), QStringLiteral("45290;45293"));
    list.WriteString(QStringLiteral("2024"), QStringLiteral("Silvester"), QStringLiteral("45657;45700"));
    list.WriteString(QStringLiteral("2024"), QStringLiteral("Kaputt"), QStringLiteral("x;45300"));
    list.WriteString(QStringLiteral("2024"), QStringLiteral("Rosen"), QStringLiteral("45334;45338"));
    list.WriteString(QStringLiteral("2025"), QStringLiteral("Andere"), QStringLiteral("45700;45710"));
    TDayBuffer days;
    // The buffer is prefilled with 1 to show that the reader clears it first.
    days.fill(1);
    ReadPeriodDays(&list, 2024, days);
    EXPECT_EQ(markedDays(days), joined({range(1, 2), range(43, 47), {366}}));

    // A null list leaves the buffer cleared.
    ReadPeriodDays(nullptr, 2024, days);
    EXPECT_TRUE(markedDays(days).empty());
}

TEST(CalendarFiles, NotesMarkTheirDayOnly)
{
    TIniList list;
    // Only the first key marks a day (126). Blank text, a non-numeric key and a key from another
    // year mark nothing.
    list.WriteString(QStringLiteral("2024"), QStringLiteral("45417"), QStringLiteral("Zahnarzt"));
    list.WriteString(QStringLiteral("2024"), QStringLiteral("45418"), QStringLiteral("  "));
    list.WriteString(QStringLiteral("2024"), QStringLiteral("abc"), QStringLiteral("Notiz"));
    list.WriteString(QStringLiteral("2024"), QStringLiteral("45000"), QStringLiteral("aus dem Vorjahr"));
    TDayBuffer days;
    ReadNoteDays(&list, 2024, days);
    EXPECT_EQ(markedDays(days), (std::set<int>{126}));
    // Year 0 marks no day.
    ReadNoteDays(&list, 0, days);
    EXPECT_TRUE(markedDays(days).empty());
}

TEST(CalendarFiles, SchoolHolidaysOfTheRegion)
{
    const QString file = TestEnvironment::dataFile(QStringLiteral("calendar/school-holidays.ini"));
    TDayBuffer days;
    // Germany region 1 gets three ranges and region 2 one, while Austria has none in this file.
    ReadSchoolHolidayDays(file, 2024, TState::stGermany, 1, days);
    EXPECT_EQ(markedDays(days), joined({range(1, 5), range(211, 253), range(358, 366)}));

    ReadSchoolHolidayDays(file, 2024, TState::stGermany, 2, days);
    EXPECT_EQ(markedDays(days), range(43, 47));

    ReadSchoolHolidayDays(file, 2024, TState::stAustria, 1, days);
    EXPECT_TRUE(markedDays(days).empty());

    // A file with one section and a missing file both leave the buffer empty, without failing.
    ReadSchoolHolidayDays(TestEnvironment::dataFile(QStringLiteral("calendar/one-section.ini")), 2024,
                          TState::stGermany, 1, days);
    EXPECT_TRUE(markedDays(days).empty());
    ReadSchoolHolidayDays(QStringLiteral("/nonexistent/ferien.ini"), 2024, TState::stGermany, 1, days);
    EXPECT_TRUE(markedDays(days).empty());
}

TEST(CalendarSource, ColoursByCategoryName)
{
    TCalendarSource source;
    source.SetDefaultColor(0x123456);
    source.SetColorTable({QStringLiteral("Arbeit=#FF8000"), QStringLiteral("Privat=#00FF00"),
                          QStringLiteral("ohne Wert"), QStringLiteral("Kaputt=#zz0000")});
    // The hex text's first and last byte pairs swap places, so "#FF8000" becomes 0x0080FF.
    EXPECT_EQ(SourceColorOfName(&source, QStringLiteral("Arbeit")), 0x0080FF);
    EXPECT_EQ(SourceColorOfName(&source, QStringLiteral("Privat")), 0x00FF00);
    // Lookup is case-sensitive, and an unknown or empty name falls back to the default colour.
    EXPECT_EQ(SourceColorOfName(&source, QStringLiteral("arbeit")), 0x123456);
    EXPECT_EQ(SourceColorOfName(&source, QString()), 0x123456);
    // A bad hex value gives 0, not the default.
    EXPECT_EQ(SourceColorOfName(&source, QStringLiteral("Kaputt")), 0u);
    // Entries without "=" still count, with an empty name, and an index past the end returns the
    // default colour.
    EXPECT_EQ(source.ColorCount(), 4);
    EXPECT_EQ(source.ColorName(2), QString());
    EXPECT_EQ(source.ColorAt(9), 0x123456);
}
