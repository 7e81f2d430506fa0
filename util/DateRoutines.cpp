/*
 * Reads dates and times from text, and splits, counts and places the double date-times of the data
 * files. TextToDate reads up to three numbers and lets decideOrder choose their order from their
 * ranges. It builds the date through makeDate, which also keeps years within 1 to 9999, and passes
 * any text after the third number to TextToTime. TextToTime tries the strict German form first,
 * then cuts hour, minute and second parts at unit markers. Every conversion between QDate and the
 * double goes through DateTimeValue, and the week routines give a week to the year of the day
 * three days after its start.
 */
#include "DateRoutines.h"

#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "util/TextRoutines.h"

#include <QDate>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

// Settings of the date reader. The program never changes them: an order the
// numbers leave open is month-day-year, and two-digit years are no years.
constexpr int PreferredOrder = 0;
constexpr int SecondPreferredOrder = 0;
constexpr int TwoDigitPivot = 0;
constexpr int Century = 0;

// Monday in the platform's count of 1 Sunday to 7 Saturday; also the fallback for any first day
// outside 1 to 7.
constexpr int MondayFirst = 2;
// 7 - WeekDayOffset is 3, so a week belongs to the year of the day three days after its start, for
// Monday-first weeks its Thursday.
constexpr int WeekDayOffset = 4;

enum class DateOrder { MonthDayYear = 0, DayMonthYear = 1, YearMonthDay };

// makeDate refuses years outside these even where QDate would accept them.
constexpr int FirstYear = 1;
constexpr int LastYear = 9999;

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads a run of digits at pos; -1 when there is none. Long runs stop growing
// far beyond any day, month or year, so they stay invalid without overflowing.
int readNumber(const QString &text, qsizetype &pos)
{
    if (pos >= text.size() || !isDigit(text.at(pos)))
        return -1;
    int value = 0;
    for (; pos < text.size() && isDigit(text.at(pos)); ++pos) {
        // Once the value reaches 100000000, further digits are consumed but not added, so it stays
        // below 10^9 and fits an int.
        if (value < 100000000)
            value = value * 10 + (text.at(pos).unicode() - u'0');
    }
    return value;
}

void skipNonDigits(const QString &text, qsizetype &pos)
{
    while (pos < text.size() && !isDigit(text.at(pos)))
        ++pos;
}

bool inDayRange(int value)
{
    return value >= 1 && value <= 31;
}

DateOrder settledOrder(int order)
{
    // Any setting other than 0 reads the day first.
    return order == 0 ? DateOrder::MonthDayYear : DateOrder::DayMonthYear;
}

// With both settings 0, as here, this is month-day-year; the day-month-year fallback is reached
// only when neither setting is 0 or 1.
DateOrder openOrder()
{
    if (PreferredOrder == 0 || PreferredOrder == 1)
        return settledOrder(PreferredOrder);
    if (SecondPreferredOrder == 0 || SecondPreferredOrder == 1)
        return settledOrder(SecondPreferredOrder);
    return DateOrder::DayMonthYear;
}

// A first number out of day range means the year came first, as in 2003-12-24. With the third out
// of range, 24.12.2003 is day-month-year because 24 is over 12, while 12/24/2003 and 5.6.2003 go
// to openOrder. Three small numbers are day-month-year only when the first two are equal. A
// missing number reads -1 and so is out of range.
DateOrder decideOrder(int a, int b, int c)
{
    if (!inDayRange(a))
        return DateOrder::YearMonthDay;
    if (!inDayRange(c)) {
        if (!inDayRange(b) || a > 12)
            return DateOrder::DayMonthYear;
        return openOrder();
    }
    return b == a ? DateOrder::DayMonthYear : openOrder();
}

// With TwoDigitPivot and Century 0, years 1 to 100 become -99 to 0 (03 gives -97) and 0 stays 0,
// all refused by makeDate; only years above 100 pass unchanged.
int applyTwoDigitRule(int year)
{
    if (year > 100)
        return year;
    if (year > TwoDigitPivot)
        year -= 100;
    return year + Century;
}

std::optional<QDate> makeDate(int year, int month, int day)
{
    if (year < FirstYear || year > LastYear || !QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

// What counts as a date is left to DateTimeValue::toDate; each part-of-date routine below gives 0
// when this finds none.
std::optional<QDate> dateOf(double value)
{
    const QDate date = DateTimeValue::toDate(value);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

double timeValue(int hours, int minutes, int seconds)
{
    // A fraction of a day: 18:30 is 66600 / 86400 = 0.7708.
    return (hours * 3600.0 + minutes * 60.0 + seconds) / 86400.0;
}

// German time of day "H:mm" or "H:mm:ss", blanks around it allowed.
std::optional<double> germanTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype pos = 0;
    int parts[3] = {0, 0, 0};
    int count = 0;
    // Up to three parts of one or two digits, joined by colons; a colon after the third part is
    // left for the end check.
    while (count < 3) {
        const qsizetype start = pos;
        parts[count] = readNumber(trimmed, pos);
        if (parts[count] < 0 || pos - start > 2)
            return std::nullopt;
        ++count;
        if (pos == trimmed.size() || trimmed.at(pos) != QLatin1Char(':'))
            break;
        ++pos;
    }
    // One number alone, or anything after the parts, is no time: both "18" and "18:30:15:00" fail.
    if (count < 2 || pos != trimmed.size())
        return std::nullopt;
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        return std::nullopt;
    return timeValue(parts[0], parts[1], parts[2]);
}

// A two-digit year lies within fifty years of the current one.
int expandTwoDigitYear(int year)
{
    const int current = YearOfDate(Clock::today());
    int expanded = current - current % 100 + year;
    if (expanded > current + 50)
        expanded -= 100;
    else if (expanded <= current - 50)
        expanded += 100;
    return expanded;
}

// German short date "d.M.yyyy", "d.M.yy" or "d.M." (this year).
std::optional<double> germanDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype pos = 0;
    const int day = readNumber(trimmed, pos);
    // The day has at most two digits, since pos counts from the start, and a dot must follow it.
    if (day < 0 || pos > 2 || pos == trimmed.size() || trimmed.at(pos) != QLatin1Char('.'))
        return std::nullopt;
    const qsizetype monthStart = ++pos;
    const int month = readNumber(trimmed, pos);
    if (month < 0 || pos - monthStart > 2)
        return std::nullopt;
    // With no year part, as in "24.12" or "24.12.", the year is the current one.
    int year = YearOfDate(Clock::today());
    if (pos < trimmed.size()) {
        if (trimmed.at(pos) != QLatin1Char('.'))
            return std::nullopt;
        const qsizetype yearStart = ++pos;
        if (pos < trimmed.size()) {
            year = readNumber(trimmed, pos);
            const qsizetype digits = pos - yearStart;
            // Exactly two or four year digits, with nothing after them.
            if (pos != trimmed.size() || (digits != 2 && digits != 4))
                return std::nullopt;
            if (digits == 2)
                year = expandTwoDigitYear(year);
        }
    }
    const std::optional<QDate> date = makeDate(year, month, day);
    if (!date)
        return std::nullopt;
    return DateTimeValue::fromDate(*date);
}

// The part of a time text before the first of the markers, which is removed
// from the text up to and including the marker's first character.
std::optional<QString> cutAtMarker(QString &text, std::initializer_list<const char *> markers)
{
    for (const char *marker : markers) {
        const qsizetype at = text.indexOf(QLatin1String(marker));
        if (at >= 0) {
            QString part = text.left(at);
            text.remove(0, at + 1);
            return part;
        }
    }
    return std::nullopt;
}

// Whole part of a tolerant reading; -1 for anything that is no time part.
int timePart(const QString &text)
{
    // Whatever TextToFloat makes of the text is cut to its whole part; only 0 to 999 pass, and the
    // caller narrows further.
    const double value = std::trunc(TextToFloat(text, 0));
    return value >= 0.0 && value < 1000.0 ? int(value) : -1;
}

// Platform day of week: 1 Sunday to 7 Saturday.
int platformDayOfWeek(const QDate &date)
{
    // Qt counts 1 Monday to 7 Sunday: Monday gives 1 % 7 + 1 = 2, Sunday 7 % 7 + 1 = 1.
    return date.dayOfWeek() % 7 + 1;
}

int normalizedFirstDay(int firstDay)
{
    return firstDay >= 1 && firstDay <= 7 ? firstDay : MondayFirst;
}

}

QString RelativeDayName(double referenceDay, double day)
{
    // Only the day parts count: a day one after the reference gives index 1, "Morgen". A day more
    // than two days away, or NaN, fails the test and gives an empty text.
    const double index = std::floor(referenceDay) - std::floor(day) + 2;
    if (!(index >= 0 && index < double(RelativeDayNames.size())))
        return {};
    return RelativeDayNames[std::size_t(index)];
}

double TextToDate(const QString &text, bool withTime)
{
    if (text.isEmpty())
        return DateTimeValue::NoDate;
    qsizetype pos = 0;
    // skipNonDigits lets any separators stand between the three numbers; a missing one reads -1.
    const int a = readNumber(text, pos);
    skipNonDigits(text, pos);
    const int b = readNumber(text, pos);
    skipNonDigits(text, pos);
    const int c = readNumber(text, pos);
    // Whatever follows the third number is kept as a possible time of day.
    const QString timeText = text.mid(pos).trimmed();

    const DateOrder order = decideOrder(a, b, c);
    int year = 0;
    int month = 0;
    int day = 0;
    switch (order) {
    case DateOrder::YearMonthDay:
        year = applyTwoDigitRule(a);
        month = b;
        day = c;
        break;
    case DateOrder::DayMonthYear:
        day = a;
        month = b;
        year = applyTwoDigitRule(c);
        break;
    case DateOrder::MonthDayYear:
        month = a;
        day = b;
        year = applyTwoDigitRule(c);
        break;
    }
    // These are the fields taken from the second and third numbers, whichever parts they became;
    // both must be positive before QDate is asked.
    const int second = order == DateOrder::MonthDayYear ? day : month;
    const int third = order == DateOrder::YearMonthDay ? day : year;
    if (second <= 0 || third <= 0)
        return DateTimeValue::NoDate;
    const std::optional<QDate> date = makeDate(year, month, day);
    if (!date)
        return DateTimeValue::NoDate;
    double result = DateTimeValue::fromDate(*date);
    // The time is added only on request; a time text TextToTime can't read adds 0.
    if (withTime && !timeText.isEmpty())
        result += TextToTime(timeText);
    return result;
}

double TextToTime(const QString &text)
{
    if (text.isEmpty())
        return 0.0;
    // A strict time wins unless it is midnight; "0:00" falls through to the tolerant reading.
    if (const std::optional<double> time = germanTime(text); time && *time != 0.0)
        return *time;

    // Each part is cut at the first marker of its list that occurs anywhere in the rest, tried in
    // list order, not at the earliest marker in the text.
    QString rest = text.toLower();
    QString hourText;
    // Without an hour marker the hours stay empty and the whole text is searched for minutes, so
    // "45 min" has only a minute part.
    if (std::optional<QString> hours = cutAtMarker(rest, {":", "std", "stunden", "h"}))
        hourText = *hours;
    QString minuteText;
    if (!rest.isEmpty()) {
        std::optional<QString> minutes = cutAtMarker(rest, {"min", "m", ":"});
        // Without a minute marker the whole rest becomes the minutes and nothing is left for
        // seconds.
        minuteText = minutes ? *minutes : std::exchange(rest, QString());
    }
    QString secondText;
    if (!rest.isEmpty()) {
        std::optional<QString> seconds = cutAtMarker(rest, {"sec", "sek", "s", ":"});
        secondText = seconds ? *seconds : rest;
    }
    const int hours = timePart(hourText);
    const int minutes = timePart(minuteText);
    const int seconds = timePart(secondText);
    // Any part out of range discards the whole time rather than clamping it.
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59)
        return 0.0;
    return timeValue(hours, minutes, seconds);
}

double TextToDateDef(const QString &text, double defaultValue)
{
    // Only the strict German forms are read here, not TextToDate's looser orders.
    return germanDate(text).value_or(defaultValue);
}

double TextToTimeDef(const QString &text, double defaultValue)
{
    return germanTime(text).value_or(defaultValue);
}

std::uint16_t DayOfDate(double date)
{
    const auto d = dateOf(date);
    return d ? std::uint16_t(d->day()) : 0;
}

std::uint16_t MonthOfDate(double date)
{
    const auto d = dateOf(date);
    return d ? std::uint16_t(d->month()) : 0;
}

std::uint16_t YearOfDate(double date)
{
    const auto d = dateOf(date);
    return d ? std::uint16_t(d->year()) : 0;
}

std::uint8_t HourOfTime(double dateTime)
{
    // The time parts also need the value to hold a valid date, else 0.
    return dateOf(dateTime) ? std::uint8_t(DateTimeValue::toTime(dateTime).hour()) : 0;
}

std::uint8_t MinuteOfTime(double dateTime)
{
    return dateOf(dateTime) ? std::uint8_t(DateTimeValue::toTime(dateTime).minute()) : 0;
}

int DayNumberOfYear(double date)
{
    const auto d = dateOf(date);
    return d ? d->dayOfYear() : 0;
}

int DaysOfMonth(int year, int month)
{
    static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    // February gets its extra day in leap years: DaysOfMonth(2000, 2) is 29, DaysOfMonth(1900, 2)
    // is 28.
    return Days[month - 1] + (month == 2 && DaysOfYear(year) == 366 ? 1 : 0);
}

int DaysOfYear(int year)
{
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return leap ? 366 : 365;
}

double FirstDayOfMonth(int year, int month)
{
    // 0.0 stands for a month or year makeDate refuses.
    const auto d = makeDate(year, month, 1);
    return d ? DateTimeValue::fromDate(*d) : 0.0;
}

double LastDayOfMonth(int year, int month)
{
    // An invalid month gives 0 days, which makeDate refuses, so the result is 0.0.
    const auto d = makeDate(year, month, DaysOfMonth(year, month));
    return d ? DateTimeValue::fromDate(*d) : 0.0;
}

double FirstDayOfYear(double date)
{
    const auto d = dateOf(date);
    return d ? DateTimeValue::fromDate(QDate(d->year(), 1, 1)) : 0.0;
}

double LastDayOfYear(double date)
{
    const auto d = dateOf(date);
    return d ? DateTimeValue::fromDate(QDate(d->year(), 12, 31)) : 0.0;
}

int WeekNumber(double date)
{
    return WeekNumberFrom(MondayFirst, date);
}

int WeekNumberFrom(int firstDay, double date)
{
    const auto d = dateOf(date);
    if (!d)
        return 0;
    firstDay = normalizedFirstDay(firstDay);
    // Steps back to the last firstDay on or before the date: a Sunday with weeks starting Monday
    // goes (1 - 2 + 7) % 7 = 6 days back.
    const QDate weekStart = d->addDays(-((platformDayOfWeek(*d) - firstDay + 7) % 7));
    const QDate marker = weekStart.addDays(7 - WeekDayOffset);
    // Counted from 1 January of the marker's year: a week whose marker is 29 December of a common
    // year gives 362 / 7 + 1 = 52.
    return int(QDate(marker.year(), 1, 1).daysTo(marker) / 7 + 1);
}

int WeeksOfYear(int year)
{
    const auto lastDay = makeDate(year, 12, 31);
    if (!lastDay)
        return 0;
    const int week = WeekNumber(DateTimeValue::fromDate(*lastDay));
    // When 31 December already lies in week 1 of the next year the year has 52 weeks; otherwise
    // its own last week number is the count.
    return week == 1 ? 52 : week;
}

double DateOfWeekAndDay(std::uint16_t week, int year, int firstDay)
{
    const auto newYear = makeDate(year, 1, 1);
    if (!newYear)
        return 0.0;
    firstDay = normalizedFirstDay(firstDay);
    QDate day = *newYear;
    // The first day of the year in week 1, always counted with Monday-first weeks whatever
    // firstDay is; it is 1 January itself when that lies in week 1.
    while (WeekNumber(DateTimeValue::fromDate(day)) != 1)
        day = day.addDays(1);
    day = day.addDays(7 * (qint64(week) - 1));
    // Then back to the nearest firstDay, which may land in the previous year.
    while (platformDayOfWeek(day) != firstDay)
        day = day.addDays(-1);
    const double result = DateTimeValue::fromDate(day);
    // Week 0 or a week past the year still gives a day; only a day outside the years 1 to 9999, or
    // no date at all, gives 0.0.
    return dateOf(result) && day.year() >= FirstYear && day.year() <= LastYear ? result : 0.0;
}
