/*
 * Turns raw FTP folder listings, in MLSD fact form or Unix-style LIST form, into FtpEntry records
 * with name, size, folder flag and UTC time, and decides which server names may be used as local
 * file names. Both parsers first split the bytes into non-empty lines, decode each name as UTF-8
 * with a Cp1252 fallback, and drop entries whose name fails isSafeFileName. No state is kept
 * between calls; the Unix parser takes the current time from its caller, which decides the year of
 * entries that show a clock time instead of one.
 */
#include "platform/net/FtpListing.h"

#include "platform/Cp1252.h"

#include <QStringDecoder>

namespace Net {

namespace {

// Counted in QChar units, since it is compared with QString::size().
constexpr qsizetype maxFileNameLength = 1024;

QString decodeName(QByteArrayView bytes)
{
    // Each name is decoded on its own; any invalid UTF-8 sequence makes the whole name be decoded
    // again as Cp1252, so a name never mixes the two.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString name = utf8.decode(bytes);
    if (utf8.hasError())
        name = Cp1252::decode(bytes);
    return name;
}

QList<QByteArrayView> splitLines(QByteArrayView listing)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    // The loop runs up to i == size so that a last line with no newline is still taken: "a\r\nb"
    // gives "a" and "b". Lines that are empty or hold only "\r" are dropped.
    for (qsizetype i = 0; i <= listing.size(); ++i) {
        if (i == listing.size() || listing[i] == '\n') {
            QByteArrayView line = listing.sliced(start, i - start);
            if (!line.isEmpty() && line.back() == '\r')
                line.chop(1);
            if (!line.isEmpty())
                lines.append(line);
            start = i + 1;
        }
    }
    return lines;
}

// "YYYYMMDDHHMMSS" with optional ".fraction", always UTC.
QDateTime parseFactTime(QByteArrayView value)
{
    // Only the first 14 characters are read, so a fractional second after them is ignored.
    if (value.size() < 14)
        return {};
    for (qsizetype i = 0; i < 14; ++i) {
        if (value[i] < '0' || value[i] > '9')
            return {};
    }
    auto number = [&](qsizetype from, qsizetype length) {
        return value.sliced(from, length).toInt();
    };
    const QDate date(number(0, 4), number(4, 2), number(6, 2));
    const QTime time(number(8, 2), number(10, 2), number(12, 2));
    // A month of 13 or an hour of 24 fails here and gives a null QDateTime, so entry.modified
    // stays invalid.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

bool parseSize(QByteArrayView text, qint64 &size)
{
    // At most 18 digits, so toLongLong cannot overflow qint64. On false, size is left as it was.
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    size = text.toLongLong();
    return true;
}

int monthNumber(QByteArrayView name)
{
    static const char *const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    // Returns 1 to 12 for a three-letter English month name in any case, and 0 for anything else.
    if (name.size() != 3)
        return 0;
    const QByteArray lower = name.toByteArray().toLower();
    for (int i = 0; i < 12; ++i) {
        if (lower == months[i])
            return i + 1;
    }
    return 0;
}

// The next blank-separated word from position, moving position behind it.
QByteArrayView nextWord(QByteArrayView line, qsizetype &position)
{
    // Only spaces separate words; a tab is part of a word. At the end of the line the result is
    // empty.
    while (position < line.size() && line[position] == ' ')
        ++position;
    const qsizetype start = position;
    while (position < line.size() && line[position] != ' ')
        ++position;
    return line.sliced(start, position - start);
}

}

bool isSafeFileName(const QString &name)
{
    if (name.isEmpty() || name.size() > maxFileNameLength || name == QLatin1String(".")
        || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

QList<FtpEntry> parseMachineListing(QByteArrayView listing)
{
    QList<FtpEntry> entries;
    for (const QByteArrayView line : splitLines(listing)) {
        // The name starts right after the first space, so it may itself contain spaces; a line
        // without a space is skipped.
        const qsizetype blank = line.indexOf(' ');
        if (blank < 0)
            continue;
        FtpEntry entry;
        entry.name = decodeName(line.sliced(blank + 1));
        QByteArray type;
        bool sizeKnown = false;
        int factCount = 0;
        qsizetype start = 0;
        const QByteArrayView facts = line.first(blank);
        while (start < facts.size()) {
            qsizetype end = facts.indexOf(';', start);
            if (end < 0)
                end = facts.size();
            const QByteArrayView fact = facts.sliced(start, end - start);
            start = end + 1;
            const qsizetype equals = fact.indexOf('=');
            // A fact with no '=' or an empty key, such as the empty piece after a trailing ';', is
            // not counted.
            if (equals <= 0)
                continue;
            ++factCount;
            const QByteArray key = fact.first(equals).toByteArray().toLower();
            const QByteArrayView value = fact.sliced(equals + 1);
            // A parsed "size" always wins whatever the order: "sizd" is read only while no size is
            // known, and a failed parse leaves the earlier value and flag.
            if (key == "type")
                type = value.toByteArray().toLower();
            else if (key == "size" || (key == "sizd" && !sizeKnown))
                sizeKnown = parseSize(value, entry.size) || sizeKnown;
            else if (key == "modify")
                entry.modified = parseFactTime(value);
        }
        // The "cdir" and "pdir" entries are the folder itself and its parent; a line with no
        // counted fact is dropped.
        if (factCount == 0 || type == "cdir" || type == "pdir" || !isSafeFileName(entry.name))
            continue;
        // Only type "dir" is a folder; a missing or other type counts as a file.
        entry.isFolder = type == "dir";
        entry.sizeKnown = sizeKnown;
        entries.append(entry);
    }
    return entries;
}

QList<FtpEntry> parseUnixListing(QByteArrayView listing, const QDateTime &nowUtc)
{
    QList<FtpEntry> entries;
    const QDate today = nowUtc.toUTC().date();
    for (const QByteArrayView line : splitLines(listing)) {
        // mode links owner group size month day (time|year) name
        if (line.isEmpty() || (line[0] != '-' && line[0] != 'd' && line[0] != 'l'))
            continue;
        qsizetype position = 0;
        QByteArrayView words[8];
        for (auto &word : words)
            word = nextWord(line, position);
        // Eight words are mode, links, owner, group, size, month, day and time or year; a name
        // must follow them.
        if (words[7].isEmpty() || position >= line.size())
            continue;
        // Some servers leave out the group column; then the size is one word earlier.
        int sizeIndex = 4;
        // Without a group column, words[4] is the month and words[5] the day. For "-rw-r--r-- 1 me
        // 1234 Jan 5 12:00 a b", the size index is 3, and position is moved back to just after
        // "12:00", so the name is "a b".
        if (monthNumber(words[5]) == 0 && monthNumber(words[4]) != 0) {
            sizeIndex = 3;
            position = 0;
            for (int i = 0; i < 7; ++i)
                nextWord(line, position);
        }
        FtpEntry entry;
        if (!parseSize(words[sizeIndex], entry.size))
            continue;
        entry.sizeKnown = true;
        const int month = monthNumber(words[sizeIndex + 1]);
        const int day = words[sizeIndex + 2].toInt();
        const QByteArrayView yearOrTime = words[sizeIndex + 3];
        // The day is only range-checked here; an invalid date such as Feb 30 keeps the entry, but
        // without a time.
        if (month == 0 || day < 1 || day > 31)
            continue;
        QString name = decodeName(line.sliced(position + 1));
        // A link keeps only the part before " -> " and never counts as a folder.
        if (line[0] == 'l') {
            const qsizetype arrow = name.indexOf(QLatin1String(" -> "));
            if (arrow >= 0)
                name.truncate(arrow);
        }
        entry.name = name;
        entry.isFolder = line[0] == 'd';
        if (yearOrTime.contains(':')) {
            const QTime time = QTime::fromString(QString::fromLatin1(yearOrTime), QStringLiteral("H:mm"));
            QDate date(today.year(), month, day);
            // A date more than one day after today belongs to last year: a December entry read in
            // March gets the previous year. Feb 29 in a non-leap year stays invalid, and the entry
            // gets no time.
            if (date.isValid() && date > today.addDays(1))
                date = QDate(today.year() - 1, month, day);
            if (date.isValid() && time.isValid())
                entry.modified = QDateTime(date, time, Qt::UTC);
        } else {
            // A year word that is not a number gives year 0, which QDate rejects.
            const QDate date(yearOrTime.toInt(), month, day);
            if (date.isValid())
                entry.modified = QDateTime(date, QTime(0, 0), Qt::UTC);
        }
        if (isSafeFileName(entry.name))
            entries.append(entry);
    }
    return entries;
}

}
