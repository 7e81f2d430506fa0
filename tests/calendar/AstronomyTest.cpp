/*
 * Checks the date and astronomy helpers: Julian day numbers across the 1582 calendar change,
 * conversion between date values and Julian days, angle normalisation, equinox and solstice times
 * in local time, and TAstronomicalData's reporting of changes to linked listeners. BiasGuard fixes
 * the time-zone bias for one scope so that local times can be predicted, and RecordingLink counts
 * the change and destroy calls it receives.
 */
#include "controls/calendar/Astronomy.h"

#include "platform/DateTimeValue.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct BiasGuard
{
    // The source is replaced for as long as the guard lives, and the destructor restores the
    // default, even if an assertion ends the test early.
    explicit BiasGuard(int minutes) { SetTimeZoneBiasSource([minutes] { return minutes; }); }
    ~BiasGuard() { SetTimeZoneBiasSource({}); }
};

struct RecordingLink : TAstronomicalDataLink
{
    int changes = 0;
    TAstronomicalData *destroyed = nullptr;
    void AstronomicalDataChanged(TAstronomicalData *) override { ++changes; }
    // Keeps the sender so the test can see that destruction was reported.
    void AstronomicalDataDestroyed(TAstronomicalData *source) override { destroyed = source; }
};

}

TEST(Astronomy, JulianDaysAcrossTheCalendarChange)
{
    using enum AstronomyError;
    enum Calendar { Julian, Gregorian, Both };
    struct Case { Calendar calendar; int y, m, d; double jd; AstronomyError error; };
    // Dates from 5 to 14 October 1582 do not exist; JulianDay uses the Julian calendar before them
    // and the Gregorian after. 1000 and 1900 are leap years only under the Julian rule.
    const Case cases[] = {
        {Gregorian, 2000, 1, 1, 2451544.5, None},
        {Julian, 1582, 10, 4, 2299159.5, None},
        {Both, 1582, 10, 15, 2299160.5, None},
        {Both, 1582, 10, 4, 2299159.5, None},
        {Both, 1582, 10, 10, 0, CalendarChange},
        {Both, 1000, 2, 29, 2086366.5, None},
        {Gregorian, 2024, 2, 29, 2460369.5, None},
        {Gregorian, 2023, 2, 29, 0, InvalidDay},
        {Gregorian, 1900, 2, 29, 0, InvalidDay},
        {Julian, 1900, 2, 29, 2415091.5, None},
        {Gregorian, 2023, 4, 31, 0, InvalidDay},
        {Gregorian, 0, 1, 1, 0, InvalidYear},
        {Gregorian, 10000, 1, 1, 0, InvalidYear},
        {Gregorian, 2023, 15, 1, 0, InvalidMonth},
        {Gregorian, 2023, 13, 1, 2460310.5, None},
        {Gregorian, 2024, 0, 31, 2460309.5, None},
    };
    for (const Case &c : cases) {
        const AstronomyResult r = c.calendar == Julian      ? JulianDayJulian(c.y, c.m, c.d)
                                  : c.calendar == Gregorian ? JulianDayGregorian(c.y, c.m, c.d)
                                                            : JulianDay(c.y, c.m, c.d);
        EXPECT_EQ(r.Error, c.error) << c.y << "-" << c.m << "-" << c.d;
        if (c.error == None) {
            EXPECT_DOUBLE_EQ(r.Value, c.jd) << c.y << "-" << c.m << "-" << c.d;
        }
    }
    EXPECT_EQ(AstronomyErrorText(CalendarChange), QStringLiteral("Date invalid due to calendar change"));
    EXPECT_EQ(JulianDayGregorian(2023, 13, 1).Value, JulianDayGregorian(2024, 1, 1).Value);
}

TEST(Astronomy, DatesAndJulianDaysConvertBothWays)
{
    const double day = DateTimeValue::fromDate(QDate(2000, 1, 1));
    EXPECT_DOUBLE_EQ(DateToJulianDay(day + 0.5), 2451545.0);
    EXPECT_DOUBLE_EQ(JulianDayToDate(2451545.0), day + 0.5);
    // 14 October 1582 falls in the gap, so 0 is returned instead of a Julian day.
    EXPECT_EQ(DateToJulianDay(DateTimeValue::fromDate(QDate(1582, 10, 14))), 0);
    EXPECT_EQ(JulianDayToDate(2299159.5), 0);
    EXPECT_DOUBLE_EQ(DateOfCalendarDate(2024, 3, 20).Value, DateTimeValue::fromDate(QDate(2024, 3, 20)));
    EXPECT_EQ(DateOfCalendarDate(1582, 10, 12).Error, AstronomyError::CalendarChange);
}

TEST(Astronomy, Angles)
{
    EXPECT_DOUBLE_EQ(NormalizeAngle(-30), 330);
    EXPECT_DOUBLE_EQ(NormalizeAngle(725), 5);
    // Results lie from 0 up to but not including 360: -30 becomes 330 and 725 becomes 5.
    EXPECT_DOUBLE_EQ(NormalizeAngle(540), 180);
    // 420 degrees is 60, whose cosine is 0.5.
    EXPECT_NEAR(CosDeg(420), 0.5, 1e-12);
}

TEST(Astronomy, EquinoxesAndSolsticesInLocalTime)
{
    // A bias of -60 minutes puts local time one hour ahead of UTC, hence the added 60/1440 below.
    const BiasGuard centralEurope(-60);
    struct Case { int year, kind; QDate day; QTime utc; };
    // Kind 1 is the March equinox, 2 the June solstice, 3 the September equinox and 0 the December
    // solstice.
    const Case cases[] = {
        {2024, 1, QDate(2024, 3, 20), QTime(3, 6)},
        {2024, 2, QDate(2024, 6, 20), QTime(20, 51)},
        {2024, 3, QDate(2024, 9, 22), QTime(12, 44)},
        {2024, 0, QDate(2024, 12, 21), QTime(9, 20)},
        {2000, 1, QDate(2000, 3, 20), QTime(7, 35)},
    };
    for (const Case &c : cases) {
        const AstronomyResult r = EquinoxDate(c.year, c.kind);
        ASSERT_TRUE(r.ok());
        const double expectedLocal = DateTimeValue::fromDate(c.day) + DateTimeValue::fromTime(c.utc) + 60.0 / 1440;
        // A tolerance of two minutes is allowed.
        EXPECT_NEAR(r.Value, expectedLocal, 2.0 / 1440) << c.year << "/" << c.kind;
    }
    // The mean-instant method of the tables, checked against its worked example.
    const BiasGuard universal(0);
    EXPECT_NEAR(DateToJulianDay(EquinoxDate(1962, 2).Value), 2437837.39245, 1e-4);
    // Years from -1000 through 3000 are accepted; one year beyond either end is refused.
    EXPECT_EQ(EquinoxDate(3001, 1).Error, AstronomyError::OutOfAlgorithmRange);
    EXPECT_EQ(EquinoxDate(-1001, 1).Error, AstronomyError::OutOfAlgorithmRange);
    EXPECT_TRUE(EquinoxDate(500, 1).ok());
}

TEST(Astronomy, DataTellsLinksOnlyOfRealChanges)
{
    TAstronomicalData data;
    RecordingLink link;
    data.AddLink(&link);
    data.AddLink(&link);
    // Linking the same object twice keeps a single entry.
    EXPECT_EQ(data.IndexOfLink(&link), 0);

    data.SetLatitude(data.Latitude());
    // Setting the value it already holds tells no link.
    EXPECT_EQ(link.changes, 0);
    data.SetLatitude(48.5f);
    EXPECT_EQ(link.changes, 1);

    int dateChanges = 0;
    data.OnDateChange = [&](TAstronomicalData *) { ++dateChanges; };
    data.SetDate(DateTimeValue::fromDate(QDate(2024, 7, 1)));
    EXPECT_TRUE(data.IsSummerTime());
    EXPECT_EQ(dateChanges, 1);
    data.SetRegardDST(false);
    // With RegardDST off, a July date no longer counts as summer time.
    EXPECT_FALSE(data.IsSummerTime());

    TAstronomicalData copy;
    copy.Assign(data);
    EXPECT_EQ(copy.Latitude(), 48.5f);
    EXPECT_EQ(copy.Date(), data.Date());
    EXPECT_FALSE(copy.RegardDST());

    {
        TAstronomicalData shortLived;
        shortLived.AddLink(&link);
        const int before = link.changes;
        shortLived.BeginUpdate();
        shortLived.SetLongitude(-7.5f);
        // Between BeginUpdate and EndUpdate changes are held back, and EndUpdate then reports them
        // once.
        EXPECT_EQ(link.changes, before);
        shortLived.EndUpdate();
        EXPECT_EQ(link.changes, before + 1);
    }
    // shortLived's destructor told the link it was going away.
    EXPECT_NE(link.destroyed, nullptr);
    data.RemoveLink(&link);
    EXPECT_EQ(data.IndexOfLink(&link), -1);
}
