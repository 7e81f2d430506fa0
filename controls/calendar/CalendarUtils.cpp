/*
 * Date arithmetic on day numbers and on the whole-day part of date-time values, plus German texts
 * for recurrences, days, spans and regions. Day numbers come from DateTimeValue and count whole
 * days, with NoDay marking an invalid date. Weekdays run from 1 Sunday to 7 Saturday throughout.
 * The text builders combine the German name tables with HolidayRules for rule-based days and
 * region names.
 */
#include "CalendarUtils.h"

#include "HolidayRules.h"

#include "platform/DateTimeValue.h"
#include "platform/GermanFormat.h"
#include "util/CommaText.h"
#include "util/DateRoutines.h"
#include "util/DateText.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

QDate DateOfDayNumber(int dayNumber)
{
    return DateTimeValue::toDate(double(dayNumber));
}

int DayNumberOfDate(const QDate &date)
{
    return date.isValid() ? int(DateTimeValue::fromDate(date)) : NoDay;
}

int DayNumberOf(int year, int month, int day)
{
    // Years outside 1..9999 and impossible dates such as 31 February both give NoDay.
    if (year < 1 || year > 9999)
        return NoDay;
    return DayNumberOfDate(QDate(year, month, day));
}

int WholeDays(double dateTime)
{
    // Far beyond any calendar, but kept inside int so day arithmetic cannot overflow.
    constexpr double Limit = 1e9;
    if (!std::isfinite(dateTime))
        return 0;
    // Example: 2.75 gives 2 and -0.25 gives -1, since floor rounds down; NaN or infinity gives 0.
    return int(std::floor(std::clamp(dateTime, -Limit, Limit)));
}

int DayOfWeekOf(int dayNumber)
{
    // Day 0, 30 December 1899, was a Saturday.
    return ((dayNumber % 7) + 13) % 7 + 1;
}

int EasterDayNumber(std::uint16_t year)
{
    // The general Gregorian computus; Gauss's short form holds only from 1900 to 2099.
    const int y = year;
    // Worked for 2024: a=10, b=20, c=24, f=1, g=6, h=4, l=5, m=0, so month=123/31=3 and
    // day=123%31+1=31, giving Easter on 31 March.
    const int a = y % 19;
    const int b = y / 100;
    const int c = y % 100;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - b / 4 - g + 15) % 30;
    const int l = (32 + 2 * (b % 4) + 2 * (c / 4) - h - c % 4) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    const int result = DayNumberOf(year, month, day);
    // Years the date range rejects, such as 0 or anything above 9999, give 0 rather than NoDay.
    return result == NoDay ? 0 : result;
}

bool IsDaylightSavingTime(double dateTime)
{
    const QDate date = DateTimeValue::toDate(dateTime);
    if (!date.isValid() || date.year() < 1980)
        return false;
    const int year = date.year();
    constexpr int Sunday = 1;
    // start walks back from 31 March to the last Sunday of March. end walks back to the last
    // Sunday of October after 1995, or of September up to 1995. Example for 2024: 31 March is
    // itself a Sunday, and 31 October steps back to Sunday 27 October.
    int start = DayNumberOf(year, 3, 31);
    while (DayOfWeekOf(start) != Sunday)
        --start;
    int end = year > 1995 ? DayNumberOf(year, 10, 31) : DayNumberOf(year, 9, 30);
    while (DayOfWeekOf(end) != Sunday)
        --end;
    // Only whole days are compared, so the start Sunday counts fully as summer time and the end
    // Sunday does not.
    const int day = WholeDays(dateTime);
    return start <= day && day < end;
}

bool IsDayInSet(int weekday, std::uint8_t weekdays)
{
    // Bit weekday-1 holds the day, with Sunday in bit 0. Weekday 8 reads the top bit.
    return weekday >= 1 && weekday <= 8 && (weekdays & (1u << (weekday - 1))) != 0;
}

bool RangeHasWeekday(int weekday, int firstDay, int lastDay)
{
    if (lastDay < firstDay)
        return false;
    // A span of seven or more days, e.g. 10..16, holds every weekday, so only the weekday itself
    // is checked.
    if (lastDay - firstDay >= 6)
        return weekday >= 1 && weekday <= 7;
    for (int day = firstDay; day <= lastDay; ++day) {
        if (DayOfWeekOf(day) == weekday)
            return true;
    }
    return false;
}

int WeekdayCount(std::uint8_t weekdays)
{
    int count = 0;
    // All eight bits count, including the top one.
    for (int bit = 0; bit < 8; ++bit)
        count += (weekdays >> bit) & 1;
    return count;
}

double AddToDateTime(double dateTime, double amount)
{
    return dateTime >= 0 ? dateTime + amount : dateTime - amount;
}

namespace {

// Weekday 1 Sunday .. 7 Saturday.
QString dayName(int weekday, bool longName)
{
    const auto index = std::size_t(weekday - 1);
    return longName ? GermanLongDayNames[index] : GermanShortDayNames[index];
}

QString weekdayName(const QDate &date, bool longName)
{
    // QDate numbers Monday 1 to Sunday 7, and %7+1 turns this into 1 for Sunday: Sunday 7 gives 1,
    // and Monday 1 gives 2.
    return dayName(date.dayOfWeek() % 7 + 1, longName);
}

QString dailyText(std::uint8_t weekdays)
{
    switch (weekdays) {
    case EveryDaySet: return QStringLiteral("jeden Tag");
    case WorkingDaySet: return QStringLiteral("jeden Werktag");
    case WeekendSet: return QStringLiteral("jedes Wochenende");
    default: break;
    }
    // Long names are used only when exactly one of the seven weekday bits is set, so a single day
    // reads in full, while several days read short and are joined by ", ".
    const bool longNames = WeekdayCount(weekdays & 0x7F) == 1;
    QStringList names;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        if (IsDayInSet(weekday, weekdays))
            names << dayName(weekday, longNames);
    }
    return QStringLiteral("jeden ") + names.join(QStringLiteral(", "));
}

QString monthlyText(const TRecurrence &r, int style, const QDate &first, const QString &weekday)
{
    const int n = r.Interval;
    const QString everyNth = QStringLiteral(" in jedem %1. Monat").arg(n);
    // Style 0 or ordinal 0 gives only the interval, e.g. interval 3 gives "jeden 3. Monat". Other
    // styles add the day of the month of the first date.
    if (style == 0 || r.Ordinal == 0) {
        QString text = n == 1 ? QStringLiteral("jeden Monat") : QStringLiteral("jeden %1. Monat").arg(n);
        if (style != 0)
            text += QStringLiteral(" am %1.").arg(first.day());
        return text;
    }
    const QString tail = n == 1 ? QStringLiteral(" im Monat") : everyNth;
    // Ordinal 6 means the last such weekday and 7 the last day of the month. Other values print as
    // an ordinal: 2 with interval 3 gives "an jedem 2. " + weekday + " in jedem 3. Monat".
    switch (r.Ordinal) {
    case 6: return QStringLiteral("an jedem letzten ") + weekday + tail;
    case 7: return QStringLiteral("an jedem letzten Tag") + tail;
    default: return QStringLiteral("an jedem %1. ").arg(r.Ordinal) + weekday + tail;
    }
}

QString yearlyText(const TRecurrence &r, int style, const QDate &first, const QString &weekday,
                   const QString &month)
{
    const int n = r.Interval;
    // Ordinal 8 names a holiday rule by its code. A code out of range falls through to the plain
    // ordinal text.
    if (style != 0 && r.Ordinal > 0) {
        QString text = n < 2 ? QStringLiteral("jedes Jahr ") : QStringLiteral("alle %1 Jahre ").arg(n);
        if (r.Ordinal == 6)
            return text + QStringLiteral("am letzten ") + weekday + QStringLiteral(" im ") + month;
        if (r.Ordinal == 7)
            return text + QStringLiteral("am letzten Tag im ") + month;
        if (r.Ordinal == 8 && r.HolidayCode >= 1 && r.HolidayCode <= HolidayRules::LastRuleCode)
            return text + QStringLiteral("an ") + HolidayRules::DayCodeName(r.HolidayCode);
        return text + QStringLiteral("am %1. ").arg(r.Ordinal) + weekday + QStringLiteral(" im ") + month;
    }
    // Example: interval 1, style 1 and a first date of 24 December give "jedes Jahr am 24.12.".
    QString text = n == 1 ? QStringLiteral("jedes Jahr") : QStringLiteral("jedes %1. Jahr").arg(n);
    if (style != 0)
        text += QStringLiteral(" am %1.%2.").arg(first.day()).arg(first.month());
    return text;
}

}

void RecurrenceText(const TRecurrence &recurrence, int style, QString &text, double first,
                    int seriesEnd)
{
    const QDate firstDate = DateTimeValue::toDate(first);
    // Style 2 picks long weekday and month names, and short month names get a trailing period.
    const bool longNames = style == 2;
    const QString weekday = firstDate.isValid() ? weekdayName(firstDate, longNames) : QString();
    QString month;
    if (firstDate.isValid()) {
        const auto index = std::size_t(firstDate.month() - 1);
        month = longNames ? GermanLongMonthNames[index] : GermanShortMonthNames[index] + QLatin1Char('.');
    }
    const int n = recurrence.Interval;
    // Kind 1 gives a daily text, 2 weekly, 3 monthly and 4 yearly; any other kind reads
    // "einmalig". Only yearly texts add the series end.
    switch (recurrence.Kind) {
    case 1:
        text = dailyText(recurrence.Weekdays);
        break;
    case 2:
        text = n == 1 ? QStringLiteral("jede Woche ") : QStringLiteral("alle %1 Wochen ").arg(n);
        if (firstDate.isValid())
            text += style != 0 ? weekdayName(firstDate, true) + QLatin1Char('s') : weekdayName(firstDate, false);
        break;
    case 3:
        text = monthlyText(recurrence, style, firstDate, weekday);
        break;
    case 4:
        text = yearlyText(recurrence, style, firstDate, weekday, month);
        if (seriesEnd != NoDay)
            text += QStringLiteral(" bis ") + GermanFormat::date(DateOfDayNumber(seriesEnd));
        break;
    default:
        text = QStringLiteral("einmalig");
        break;
    }
}

void DayText(const QString &defaultText, QString &text, double date, double reference)
{
    const QDate day = DateTimeValue::toDate(date);
    const QDate ref = DateTimeValue::toDate(reference);
    if (!day.isValid() || !ref.isValid()) {
        text = defaultText;
        return;
    }
    // The difference is reference minus date, so a date one day after the reference gives -1 and
    // table index 1. A date in the same year outside that window prints as "dd.MM.", and any other
    // date in full.
    const int difference = WholeDays(reference) - WholeDays(date);
    if (difference >= -2 && difference <= 2)
        text = RelativeDayNames[std::size_t(difference + 2)];
    else if (day.year() == ref.year())
        text = day.toString(QStringLiteral("dd.MM."));
    else
        text = GermanFormat::date(day);
}

void SpanText(QString &text, double duration)
{
    text.clear();
    // A non-finite duration leaves the text empty.
    if (!std::isfinite(duration))
        return;
    const double days = std::trunc(duration);
    if (days > 0)
        text = QString::number(days, 'f', 0) + (days == 1 ? QStringLiteral(" Tag") : QStringLiteral(" Tage"));
    // A zero or negative duration also leaves the text empty: its day count is not positive and
    // its remainder is not above zero.
    if (duration - days <= 0)
        return;
    const QTime time = DateTimeValue::toTime(duration);
    // Zero hours or minutes are left out, and ", " separates the parts only after a first one.
    auto append = [&](int value, const char *unit) {
        if (value == 0)
            return;
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += QString::number(value) + QLatin1Char(' ') + QLatin1String(unit);
    };
    append(time.hour(), "Std.");
    append(time.minute(), "min");
}

void RegionName(TState country, int region, bool longForm, QString &text)
{
    const QString countryName = HolidayRules::CountryName(country);
    const QString regionName = HolidayRules::RegionNameOf(country, region);
    // Without a region, the text is the country alone. The long form reads "region in country",
    // with "in der" for Switzerland. The short form, which ReadSchoolHolidayDays matches against
    // section names, drops the country for Germany.
    if (regionName.isEmpty())
        text = countryName;
    else if (longForm)
        text = regionName + (country == TState::stSwitzerland ? QStringLiteral(" in der ") : QStringLiteral(" in "))
               + countryName;
    else
        text = country == TState::stGermany ? regionName : countryName + QLatin1Char('/') + regionName;
}

// This resets the record to its default: code 0, date NoDay and an empty name.
void ClearHolidayData(THolidayData &holiday)
{
    holiday = THolidayData{};
}

void ClearDays(TDayBuffer &days)
{
    days.fill(0);
}

bool CommaItemsMatch(const QString &items, const QString &allowed, bool all)
{
    // An empty text on either side matches nothing, even when all is set.
    if (items.isEmpty() || allowed.isEmpty())
        return false;
    const QStringList itemList = ParseCommaText(items, CommaTextStyle::Delimited);
    const QStringList allowedList = ParseCommaText(allowed, CommaTextStyle::Delimited);
    auto found = [&](const QString &item) { return allowedList.contains(item, Qt::CaseInsensitive); };
    // Matching ignores case. all requires every item to be allowed; otherwise one allowed item
    // suffices.
    if (all)
        return std::all_of(itemList.begin(), itemList.end(), found);
    return std::any_of(itemList.begin(), itemList.end(), found);
}

int HexToInt(const QString &text)
{
    std::uint32_t value = 0;
    for (const QChar c : text.toUpper()) {
        int digit = -1;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = c.unicode() - '0';
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            digit = c.unicode() - 'A' + 10;
        // Any character that is not a hex digit makes the whole result 0, e.g. "1A" gives 26 and
        // "1G" gives 0. Digits beyond eight push the earliest ones out of the 32-bit value.
        if (digit < 0)
            return 0;
        value = (value << 4) | std::uint32_t(digit);
    }
    return int(value);
}
