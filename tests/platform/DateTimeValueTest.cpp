/*
 * Checks that DateTimeValue counts days from 30 December 1899, with the time of day as a fraction,
 * and that Clock reads a replaceable time source and a seedable random generator.
 */
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"

#include <gtest/gtest.h>

TEST(DateTimeValue, CountsDaysFromTheEpochWithTimeAsFraction)
{
    EXPECT_EQ(DateTimeValue::fromDate(QDate(1899, 12, 30)), 0.0);
    // 1900-01-01 is two days after the epoch, so it gives 2.0.
    EXPECT_EQ(DateTimeValue::fromDate(QDate(1900, 1, 1)), 2.0);
    EXPECT_EQ(DateTimeValue::fromDate(QDate(2024, 3, 12)), 45363.0);
    EXPECT_EQ(DateTimeValue::fromDateTime(QDateTime(QDate(2024, 3, 12), QTime(12, 0))), 45363.5);
    EXPECT_EQ(DateTimeValue::toDateTime(45363.75), QDateTime(QDate(2024, 3, 12), QTime(18, 0)));
    // Days are counted by flooring, as dayNumber(-0.5) giving -1 shows, so -1.25 lies in day -2,
    // which is 28 December 1899.
    EXPECT_EQ(DateTimeValue::toDate(-1.25), QDate(1899, 12, 28));
    EXPECT_FALSE(DateTimeValue::toDate(1e12).isValid());
    EXPECT_EQ(DateTimeValue::dayNumber(-0.5), -1);
}

TEST(Clock, TestsCanFixTheTime)
{
    Clock::setTimeSource([] { return QDateTime(QDate(2024, 3, 12), QTime(6, 0)); });
    // 6:00 is a quarter of a day, so the value is 45363.25.
    EXPECT_EQ(Clock::now(), 45363.25);
    EXPECT_EQ(Clock::today(), 45363.0);
    // An empty source switches back to the system time, so the fixed 2024 morning does not reach
    // later tests.
    Clock::setTimeSource({});
    EXPECT_GT(Clock::now(), 45363.0);

    Clock::seedRandom(7);
    const int first = Clock::random(1000);
    Clock::seedRandom(7);
    EXPECT_EQ(Clock::random(1000), first);
    EXPECT_EQ(Clock::random(0), 0);
}

TEST(Clock, SystemTimeAgreesWithTheLocalDateTime)
{
    const double before = DateTimeValue::fromDateTime(QDateTime::currentDateTime());
    const double now = Clock::now();
    const double after = DateTimeValue::fromDateTime(QDateTime::currentDateTime());
    // One millisecond of slack allows for rounding between the two conversions.
    const double oneMillisecond = 1.0 / 86400000.0;
    EXPECT_GE(now, before - oneMillisecond);
    EXPECT_LE(now, after + oneMillisecond);
}
