/*
 * Converts recipe log entries to and from semicolon-separated lines, and loads and saves such
 * lines as text files with a two-line header. Writing replaces separators and line breaks inside
 * texts, so each field reads back by position. Reading tries a locale-free number parse before
 * falling back to DecimalTextToFloat, and handles an older layout that lacks the kind field. The
 * file helpers wrap TIniList, with UTF-8 detection turned off when loading.
 */
#include "RecipeLogEntry.h"

#include "util/IniList.h"
#include "util/ProgramUtilities.h"
#include "util/TextRoutines.h"

#include <charconv>
#include <cmath>

namespace {

// Each character is replaced by exactly one other, so the text keeps its length.
QString fieldText(const QString &text)
{
    QString field = text;
    for (QChar &c : field) {
        if (c == QLatin1Char(';'))
            c = QLatin1Char(',');
        else if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return field;
}

// Identifiers and days are written as plain digits with at most one decimal
// comma; those read without the locale, which a long log would feel.
bool readPlainNumber(const QString &text, double &value)
{
    const qsizetype length = text.size();
    // The limit keeps every character within the 41-byte buffer below; longer texts go to the
    // slower fallback.
    if (length == 0 || length > 40)
        return false;
    char digits[41];
    bool comma = false;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9')
            digits[i] = char(c);
        else if (c == u'-' && i == 0 && length > 1)
            digits[i] = '-';
        else if (c == u',' && !comma && i > 0 && i + 1 < length)
            digits[i] = '.', comma = true;
        else
            return false;
    }
    const auto [end, error] = std::from_chars(digits, digits + length, value);
    // The whole text must be consumed and the value must be finite; otherwise the caller falls
    // back.
    return error == std::errc() && end == digits + length && std::isfinite(value);
}

double numberOrZero(const QString &text)
{
    double value = 0;
    return readPlainNumber(text, value) ? value : DecimalTextToFloat(text, 0);
}

}

QString LogEntryToStr(const TLogEntry &Entry)
{
    const QChar separator = QLatin1Char(';');
    return GeneralFloatText(Entry.ID) + separator + fieldText(Entry.Kind) + separator + fieldText(Entry.Name)
           + separator + GeneralFloatText(Entry.GroupID) + separator + fieldText(Entry.GroupName) + separator
           + QString::number(Entry.Day);
}

void StrToLogEntry(const QString &Line, int Layout, TLogEntry &Entry)
{
    // Resetting first leaves any field that Line lacks at its default.
    Entry = TLogEntry{};
    QString rest = Line;
    // In the old layout a leading "-" marks a current-layout line, and the marker is stripped:
    // "-5;Suppe;..." parses as "5;Suppe;...".
    const bool oldLayout = Layout == OldLogLayout && !rest.startsWith(QLatin1Char('-'));
    if (Layout == OldLogLayout && !oldLayout)
        rest.remove(0, 1);
    const QChar separator = QLatin1Char(';');
    Entry.ID = numberOrZero(CutToken(rest, separator));
    if (!oldLayout)
        Entry.Kind = CutToken(rest, separator);
    Entry.Name = CutToken(rest, separator);
    Entry.GroupID = numberOrZero(CutToken(rest, separator));
    Entry.GroupName = CutToken(rest, separator);
    bool ok = false;
    // The day is whatever remains after the fifth separator; text that is not an integer gives 0.
    const int day = rest.trimmed().toInt(&ok);
    Entry.Day = ok ? day : 0;
}

bool LoadListSkipHeader(const QString &FileName, QStringList &List)
{
    TIniList file;
    file.SetAutoDetectUtf8(false);
    // Exactly two lines succeed with an empty list; fewer leave List untouched.
    if (!file.LoadFromFile(FileName) || file.Lines().size() < 2)
        return false;
    List = file.Lines().mid(2);
    return true;
}

bool SaveListWithHeader(const QString &FileName, const QString &Header, const QStringList &List)
{
    TIniList file;
    // The header and the empty line are the two lines that LoadListSkipHeader skips.
    file.SetStrings(QStringList{Header, QString()} + List);
    return file.SaveToFile(FileName);
}
