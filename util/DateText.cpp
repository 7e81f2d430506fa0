/*
 * Turns a double date-time into German text by a pattern of classic format letters. FormatDateTime
 * converts the value once through DateTimeValue and hands it to a DateTimeFormatter. Its format
 * walks the pattern, groups each run of one letter regardless of case, and lets appendField write
 * the field for that letter and run length. Composite fields such as t, c and ddddd call format
 * again on the same formatter with a fixed pattern. The one state kept between runs,
 * m_lastWasHour, lets an m run right after an hour mean minutes.
 */
#include "DateText.h"

#include "platform/DateTimeValue.h"

#include <QDateTime>

#include <utility>

namespace {

QString twoDigits(int value)
{
    // Pads to two digits: 5 gives "05".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

class DateTimeFormatter {
public:
    explicit DateTimeFormatter(const QDateTime &value) : m_date(value.date()), m_time(value.time()) {}

    QString format(const QString &pattern)
    {
        QString out;
        qsizetype i = 0;
        while (i < pattern.size()) {
            const QChar c = pattern.at(i);
            const char16_t letter = c.toLower().unicode();
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                // A quote with no closing partner copies the rest of the pattern.
                const qsizetype end = pattern.indexOf(c, i + 1);
                const qsizetype stop = end < 0 ? pattern.size() : end;
                out += pattern.mid(i + 1, stop - i - 1);
                i = stop + 1;
                continue;
            }
            qsizetype count = 1;
            while (i + count < pattern.size() && pattern.at(i + count).toLower().unicode() == letter)
                ++count;
            // A run that is no field copies only its first character; count set back to 1 makes
            // the loop read the others one at a time.
            if (!appendField(out, letter, count)) {
                out += c;
                count = 1;
            }
            i += count;
        }
        return out;
    }

private:
    // False for a character that is no field; separators and quoted text between
    // an hour and "m" keep it meaning minutes.
    bool appendField(QString &out, char16_t letter, qsizetype count)
    {
        // In "hh:mm" the hour sets the flag, ":" passes it on and "mm" reads it; "mmm" after an
        // hour is still a month name.
        const bool afterHour = std::exchange(m_lastWasHour, false);
        switch (letter) {
        case u'd':
            appendDay(out, count);
            return true;
        case u'm':
            if (afterHour && count <= 2)
                out += count == 1 ? QString::number(m_time.minute()) : twoDigits(m_time.minute());
            else
                appendMonth(out, count);
            return true;
        case u'y':
            // yy gives the last two year digits; three or more y give the year padded to four.
            out += count <= 2 ? twoDigits(m_date.year() % 100) : QStringLiteral("%1").arg(m_date.year(), 4, 10, QLatin1Char('0'));
            return true;
        case u'h':
            out += count == 1 ? QString::number(m_time.hour()) : twoDigits(m_time.hour());
            m_lastWasHour = true;
            return true;
        case u'n':
            out += count == 1 ? QString::number(m_time.minute()) : twoDigits(m_time.minute());
            return true;
        case u's':
            out += count == 1 ? QString::number(m_time.second()) : twoDigits(m_time.second());
            return true;
        case u'z':
            out += count < 3 ? QString::number(m_time.msec()) : QStringLiteral("%1").arg(m_time.msec(), 3, 10, QLatin1Char('0'));
            return true;
        case u't':
            out += format(count == 1 ? QStringLiteral("hh:nn") : QStringLiteral("hh:nn:ss"));
            return true;
        case u'c':
            out += format(QStringLiteral("ddddd"));
            // c adds the time only when it isn't exactly midnight.
            if (m_time.msecsSinceStartOfDay() != 0)
                out += QLatin1Char(' ') + format(QStringLiteral("tt"));
            return true;
        case u'/':
            out += QLatin1Char('.');
            m_lastWasHour = afterHour;
            return true;
        default:
            m_lastWasHour = afterHour;
            return false;
        }
    }

    void appendDay(QString &out, qsizetype count)
    {
        // Qt's 1 Monday to 7 Sunday becomes the tables' Sunday-first index: Sunday gives 7 % 7 =
        // 0.
        const int dayIndex = m_date.dayOfWeek() % 7;
        switch (count) {
        case 1:
            out += QString::number(m_date.day());
            break;
        case 2:
            out += twoDigits(m_date.day());
            break;
        case 3:
            out += GermanShortDayNames[dayIndex];
            break;
        case 4:
            out += GermanLongDayNames[dayIndex];
            break;
        case 5:
            out += format(QStringLiteral("dd.mm.yyyy"));
            break;
        // Six or more d give the long date.
        default:
            out += format(QStringLiteral("dddd, d. mmmm yyyy"));
            break;
        }
    }

    void appendMonth(QString &out, qsizetype count)
    {
        const int month = m_date.month();
        switch (count) {
        case 1:
            out += QString::number(month);
            break;
        case 2:
            out += twoDigits(month);
            break;
        case 3:
            out += GermanShortMonthNames[month - 1];
            break;
        // Four or more m give the full month name.
        default:
            out += GermanLongMonthNames[month - 1];
            break;
        }
    }

    QDate m_date;
    QTime m_time;
    bool m_lastWasHour = false;
};

}

QString FormatDateTime(const QString &format, double dateTime)
{
    const QDateTime value = DateTimeValue::toDateTime(dateTime);
    if (!value.isValid())
        return {};
    return DateTimeFormatter(value).format(format);
}
