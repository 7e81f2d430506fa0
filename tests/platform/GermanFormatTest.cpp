/*
 * Checks that GermanFormat writes a decimal comma, dots between thousands and dd.MM.yyyy dates
 * even when the default locale is C, and gives empty text for infinities and NaN.
 */
#include "platform/GermanFormat.h"

#include <gtest/gtest.h>

#include <limits>

TEST(GermanFormat, NumbersAndDatesIgnoreTheSystemLocale)
{
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(GermanFormat::number(1234.5, 2), QStringLiteral("1234,50"));
    // 1234567.25 rounded to one place gives ",3", with dots grouping the thousands.
    EXPECT_EQ(GermanFormat::numberGrouped(1234567.25, 1), QStringLiteral("1.234.567,3"));
    EXPECT_EQ(GermanFormat::numberShortest(0.1), QStringLiteral("0,1"));
    EXPECT_EQ(GermanFormat::date(QDate(2024, 3, 5)), QStringLiteral("05.03.2024"));
    bool ok = false;
    EXPECT_EQ(GermanFormat::toDouble(u"1,5", &ok), 1.5);
    EXPECT_TRUE(ok);
    (void)GermanFormat::toDouble(u"1.5", &ok);
    // A dot as decimal point is not accepted and sets ok to false.
    EXPECT_FALSE(ok);
    // Resets the default to German so the C locale set above does not carry over to later tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

// A value that is no finite number is no value: no text says "inf" or "nan".
TEST(GermanFormat, NoFiniteNumberGivesNoText)
{
    for (const double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(GermanFormat::number(value, 2), QString()) << value;
        EXPECT_EQ(GermanFormat::numberGrouped(value, 0), QString()) << value;
        EXPECT_EQ(GermanFormat::numberShortest(value), QString()) << value;
    }
}
