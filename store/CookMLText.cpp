/*
 * Reads and writes CookML's ISO date-time text as the program's day-based date values, and
 * resolves the XML character references in attribute and element texts. The date layout is fixed:
 * each part is read at a fixed offset from the first dash.
 */
#include "CookML.h"

#include "platform/DateTimeValue.h"

#include <algorithm>

namespace {

// A part that is missing or not numeric reads as 0, and ParseISODateTime rejects a 0 month or day.
int twoDigits(QStringView text, qsizetype position)
{
    bool ok = false;
    const int value = text.mid(position, 2).toInt(&ok);
    return ok ? value : 0;
}

// Zero-padded to width, keeping only the lowest digits: 7 at width 2 gives "07", 12345 at width 4
// gives "2345".
void appendDigits(QString &text, int value, int width)
{
    char digits[8];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = char('0' + value % 10);
        value /= 10;
    }
    text += QLatin1String(digits, width);
}

QString characterOfReference(QStringView name)
{
    if (name == u"amp")
        return QStringLiteral("&");
    if (name == u"lt")
        return QStringLiteral("<");
    if (name == u"gt")
        return QStringLiteral(">");
    if (name == u"quot")
        return QStringLiteral("\"");
    if (name == u"apos")
        return QStringLiteral("'");
    // Numeric references are decimal or hexadecimal: "#65" and "#x41" both give "A".
    if (name.size() < 2 || name.front() != QLatin1Char('#'))
        return {};
    bool ok = false;
    const bool hex = name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X');
    const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
    // Zero, surrogate halves and values past the last code point are not characters, so the
    // reference stays as it is.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    const char32_t character = code;
    return QString::fromUcs4(&character, 1);
}

}

QString FormatISODateTime(double dateTime)
{
    if (dateTime <= 0)
        return {};
    // The value already is local time: no time zone is asked.
    const QDate date = DateTimeValue::toDate(dateTime);
    if (!date.isValid())
        return {};
    const QTime time = DateTimeValue::toTime(dateTime);
    QString text;
    text.reserve(19);
    appendDigits(text, date.year(), 4);
    text += QLatin1Char('-');
    appendDigits(text, date.month(), 2);
    text += QLatin1Char('-');
    appendDigits(text, date.day(), 2);
    text += QLatin1Char('T');
    appendDigits(text, time.hour(), 2);
    text += QLatin1Char(':');
    appendDigits(text, time.minute(), 2);
    text += QLatin1Char(':');
    appendDigits(text, time.second(), 2);
    return text;
}

double ParseISODateTime(QStringView text)
{
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return DateTimeValue::NoDate;
    bool ok = false;
    int year = text.left(dash).toInt(&ok);
    if (!ok)
        return DateTimeValue::NoDate;
    // A year of fewer than four digits is read as two-digit: 80 or less gains 2000, anything
    // higher 1900.
    if (dash < 4)
        year += year <= 80 ? 2000 : 1900;
    const int month = twoDigits(text, dash + 1);
    const int day = twoDigits(text, dash + 4);
    const QDate date(year, month, day);
    if (year == 0 || month == 0 || day == 0 || !date.isValid())
        return DateTimeValue::NoDate;
    double result = DateTimeValue::fromDate(date);
    // The time part follows only after a "T" right after the day; hours, minutes and seconds
    // become a fraction of a day.
    if (text.size() > dash + 6 && text.at(dash + 6) == QLatin1Char('T')) {
        const int seconds = twoDigits(text, dash + 7) * 3600 + twoDigits(text, dash + 10) * 60
                            + twoDigits(text, dash + 13);
        result += seconds / 86400.0;
    }
    return result;
}

QString DecodeXmlEntities(QStringView text)
{
    // Text without "&" is copied as it is.
    if (!text.contains(QLatin1Char('&')))
        return text.toString();
    constexpr qsizetype LongestReference = 10;
    QString decoded;
    decoded.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) == QLatin1Char('&')) {
            // A reference counts only if its ";" falls within the next ten characters and its name
            // is not empty.
            const qsizetype end = text.mid(i + 1, LongestReference).indexOf(QLatin1Char(';'));
            if (end > 0) {
                if (const QString character = characterOfReference(text.mid(i + 1, end)); !character.isEmpty()) {
                    decoded += character;
                    // Scanning resumes after the ";", so a decoded "&" is not read again:
                    // "&amp;lt;" gives "&lt;".
                    i += end + 2;
                    continue;
                }
            }
        }
        // An unknown or unfinished reference is kept literally, one character at a time.
        decoded += text.at(i);
        ++i;
    }
    return decoded;
}
