/*
 * Reads settings texts and a school-holiday file into per-day byte buffers of one year. Each value
 * is a pair first;last of absolute day numbers, or, for notes, a key holding one day number.
 * periodOf and dayNumberOf parse these and reject anything that is not a whole number. markPeriod
 * turns absolute day numbers into days of the year by subtracting the day number of 1 January and
 * adding one, clips the period to the year, and sets those slots to 1.
 */
#include "CalendarFiles.h"

#include "CalendarUtils.h"

#include "util/IniList.h"

#include <QDate>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

struct Period
{
    int first = 0;
    int last = 0;
};

// Surrounding spaces are allowed. Anything toInt rejects, including an empty text, gives no value.
std::optional<int> dayNumberOf(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The value is split at the first semicolon only, so "45300;45310;x" fails because its second part
// does not parse.
std::optional<Period> periodOf(const QString &value)
{
    const qsizetype semicolon = value.indexOf(QLatin1Char(';'));
    if (semicolon < 0)
        return std::nullopt;
    const auto first = dayNumberOf(value.left(semicolon));
    const auto last = dayNumberOf(value.mid(semicolon + 1));
    if (!first || !last)
        return std::nullopt;
    return Period{*first, *last};
}

// Marks the days of the period that fall into the year.
void markPeriod(Period period, int year, TDayBuffer &days)
{
    // Example: if 1 January has day number J, a period J+40..J+400 marks days 41 through 365 or
    // 366. A period ending before J+1 marks nothing, and so does one whose last day comes before
    // its first.
    const int january1 = DayNumberOf(year, 1, 1);
    if (january1 == NoDay)
        return;
    const int daysOfYear = QDate::isLeapYear(year) ? 366 : 365;
    // qint64 keeps the subtraction from overflowing for day numbers near the int limits.
    const qint64 first = std::max<qint64>(1, qint64(period.first) - january1 + 1);
    const qint64 last = std::min<qint64>(daysOfYear, qint64(period.last) - january1 + 1);
    for (qint64 d = first; d <= last; ++d)
        days[std::size_t(d)] = 1;
}

}

void ReadPeriodDays(const TIniList *list, int year, TDayBuffer &days)
{
    ClearDays(days);
    if (!list)
        return;
    QStringList values;
    // Values come from the section named after the year, e.g. "2024", and any line that does not
    // parse as a period is skipped.
    list->ReadSectionValues(QString::number(year), values);
    for (const QString &value : values) {
        if (const auto period = periodOf(value))
            markPeriod(*period, year, days);
    }
}

void ReadNoteDays(const TIniList *list, int year, TDayBuffer &days)
{
    ClearDays(days);
    if (!list || year < 1)
        return;
    const QString section = QString::number(year);
    QStringList keys;
    list->ReadSection(section, keys);
    const int january1 = DayNumberOf(year, 1, 1);
    if (january1 == NoDay)
        return;
    const int daysOfYear = QDate::isLeapYear(year) ? 366 : 365;
    for (const QString &key : keys) {
        const auto day = dayNumberOf(key);
        // A key that is not a day number, or whose note is blank, marks nothing.
        if (!day || list->ReadString(section, key, QString()).trimmed().isEmpty())
            continue;
        // A note kept under another year's section belongs to no day of this one.
        const qint64 dayOfYear = qint64(*day) - january1 + 1;
        if (dayOfYear >= 1 && dayOfYear <= daysOfYear)
            days[std::size_t(dayOfYear)] = 1;
    }
}

void ReadSchoolHolidayDays(const QString &fileName, int year, TState country, int region, TDayBuffer &days)
{
    ClearDays(days);
    // A missing or unloadable file leaves the buffer clear.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return;
    TIniList file;
    if (!file.LoadFromFile(fileName))
        return;
    QStringList sections;
    file.ReadSections(sections);
    // A file with fewer than two sections is treated as holding no data.
    if (sections.size() < 2)
        return;
    QString regionName;
    // The short form matches the section headers: the bare region for Germany, and country/region
    // for other countries.
    RegionName(country, region, false, regionName);
    QStringList values;
    // Sections are gathered from last to first, but marking only sets slots to 1, so their order
    // does not change the result.
    for (qsizetype i = sections.size() - 1; i >= 0; --i) {
        const QStringList parts = sections.at(i).split(QLatin1Char(';'));
        if (parts.size() < 3)
            continue;
        // Parts beyond the second are joined back together, so a region name containing ';' still
        // matches.
        const QString sectionRegion = parts.mid(2).join(QLatin1Char(';'));
        // A section matches if either of its two year fields equals the year. An unparsable field
        // gives no value and therefore no match.
        const bool yearMatches = dayNumberOf(parts.at(0)) == year || dayNumberOf(parts.at(1)) == year;
        if (!yearMatches || sectionRegion != regionName)
            continue;
        QStringList sectionValues;
        file.ReadSectionValues(sections.at(i), sectionValues);
        values << sectionValues;
    }
    // A garbled day number would otherwise count as day 0 and mark the year
    // from 1 January on, so such a line is skipped.
    for (const QString &value : values) {
        if (const auto period = periodOf(value))
            markPeriod(*period, year, days);
    }
}
