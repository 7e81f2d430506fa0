/*
 * Checks FormatDateTime on one Monday morning. The letters d, m, y, h, n, s and z give numbers or
 * German names by how often they repeat, and m after an hour letter means minutes. Quoted text in
 * either quote kind is copied as is, even when left open, and unknown characters pass through. A
 * slash becomes the German dot, and t, tt, ddddd, dddddd and c expand to whole formats.
 */
#include "platform/DateTimeValue.h"
#include "util/DateText.h"

#include <gtest/gtest.h>

TEST(FormatDateTime, GermanNamesAndTheClassicLetters)
{
    // Monday 3 March 2025, 7:05:09.042
    const double value = DateTimeValue::fromDateTime(QDateTime(QDate(2025, 3, 3), QTime(7, 5, 9, 42)));
    const struct {
        const char *format;
        const char *expected;
    } cases[] = {
        {"dd.mm.yyyy", "03.03.2025"},
        {"ddd, dd.mm.yyyy", "Mo, 03.03.2025"},
        {"ddd, dd. mmmm yyyy", "Mo, 03. März 2025"},
        {"dddd d.m.yy", "Montag 3.3.25"},
        {"mmm yyyy", "Mär 2025"},
        {"MMMM YYYY", "März 2025"},
        {"dd.mm.", "03.03."},
        {"hh:nn", "07:05"},
        {"hh:mm:ss", "07:05:09"},          // "m" after an hour means minutes
        {"h \"Uhr\" m", "7 Uhr 5"},
        {"h:n:s.zzz", "7:5:9.042"},
        {"t", "07:05"},
        {"tt", "07:05:09"},
        {"ddddd", "03.03.2025"},
        {"dddddd", "Montag, 3. März 2025"},
        {"c", "03.03.2025 07:05:09"},
        {"dd/mm/yyyy", "03.03.2025"},
        {"'am' d. 'im' mmmm", "am 3. im März"},
        {"\"offen", "offen"},
        {"x-q", "x-q"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), value), QString::fromUtf8(c.expected)) << c.format;

    // At midnight, c leaves out the time.
    EXPECT_EQ(FormatDateTime(QStringLiteral("c"), DateTimeValue::fromDate(QDate(2024, 12, 1))), QStringLiteral("01.12.2024"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("ddd dddd mmm mmmm"), DateTimeValue::fromDate(QDate(2024, 12, 1))),
              QStringLiteral("So Sonntag Dez Dezember"));
    // A value outside the calendar formats to empty text.
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd.mm.yyyy"), 1e12), QString());
}
