/*
 * Feeds one input to the calendar's day readers. The first two bytes pick year, country and
 * region. The rest is written to a temporary days.ini, read as a school-holiday file, split into
 * an INI list for the period and note readers, and named as both holiday files of a calendar that
 * looks up one day's holiday.
 */
#include "FuzzTarget.h"
#include "controls/calendar/CalendarData.h"
#include "controls/calendar/CalendarFiles.h"

#include "platform/Cp1252.h"
#include "util/IniList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// The bytes serve as a holiday file, a school-holiday file and as the break,
// note and user-period lists of the calendar data, for a year near the present.
KULINARO_FUZZ_TARGET(calendar_files)(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    // Static, so the folder is made once per process. /dev/shm is used when it exists, else the
    // system temp path.
    static const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static QTemporaryDir folder(base + QStringLiteral("/fuzz-calendar-XXXXXX"));
    const QString path = folder.filePath(QStringLiteral("days.ini"));
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes);
    }
    const int year = 2020 + data[0] % 8;
    const auto country = TState(data[1] % 5);
    // The country is data[1] modulo 5 and the region its quotient minus one. For example, data[1]
    // = 12 gives country 2 and region 1, and any value below 5 gives region -1.
    const int region = int(data[1] / 5) - 1;

    TDayBuffer days;
    ReadSchoolHolidayDays(path, year, country, region, days);

    TIniList list;
    list.SetStrings(Cp1252::decode(bytes).split(QLatin1Char('\n')));
    QStringList sections;
    list.ReadSections(sections);
    if (!sections.isEmpty())
        FuzzReaderReached();
    ReadPeriodDays(&list, year, days);
    ReadNoteDays(&list, year, days);

    TCalendarData calendar;
    calendar.SetDate(year * 365.25 - 693595.0);
    calendar.SetState(country);
    calendar.SetFederalState(region);
    calendar.SetHolidayCalculation(THolidayCalculation::hcAutomatic);
    calendar.SetHolidayFileName(path);
    calendar.SetSchoolHolidayFileName(path);
    calendar.SetOptions(doSchoolHol | doBreaks | doNotes | doUserPeriods);
    calendar.Breaks().SetStrings(list.Lines());
    calendar.SetNotificationActive(true);
    THolidayData holiday;
    calendar.GetHolidayOfDate(calendar.FirstDayOfYear() + data[0], holiday);
    return 0;
}
