/*
 * Text helpers for the program's German-language lists and settings: cutting and splitting fields,
 * case changes kept within Windows-1252, wrapping, comparing, matching, entity decoding, number
 * reading and a byte-wise scramble. The functions keep no state between calls; the static tables
 * and strings they read never change. Number reading runs one path: TextToFloat collects a cleaned
 * number text, evaluateCollected reads it with the C locale or, for a fraction, the German
 * conversion, and a failed or infinite result becomes 0.
 */
#include "TextRoutines.h"

#include "platform/Cp1252.h"
#include "platform/GermanFormat.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Only ASCII 0 to 9, unlike QChar::isDigit, which accepts the digits of every script.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// Removes the control characters and blanks at both ends, as the list readers expect.
QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Every code up to and including the space counts as blank, tabs and line ends among them; an
    // all-blank text gives an empty string.
    while (begin < end && text.at(begin).unicode() <= u' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

char16_t asciiUpper(char16_t c)
{
    // Only a to z change, so the comparison does not depend on the locale or on letters beyond
    // ASCII.
    return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
}

// A failed or non-finite conversion gives ok == false.
double finiteOrFail(double value, bool converted, bool *ok)
{
    *ok = converted && std::isfinite(value);
    return *ok ? value : 0.0;
}

double pointNumber(const QString &text, bool *ok)
{
    bool converted = false;
    // TextToFloat has already turned a comma into a point, so the C locale's point reading fits
    // the collected text.
    const double value = QLocale::c().toDouble(text, &converted);
    return finiteOrFail(value, converted, ok);
}

double germanNumber(QStringView text, bool *ok)
{
    bool converted = false;
    const double value = GermanFormat::toDouble(text, &converted);
    return finiteOrFail(value, converted, ok);
}

// "a/b" read with the German conversion; ok is false on an unreadable part, a zero
// divisor or a quotient too large to hold.
double germanFraction(const QString &text, qsizetype slash, bool *ok)
{
    bool dividendOk = false;
    bool divisorOk = false;
    // For "3/4" slash is 1, so "3" and "4" are read apart and give 0.75; "1/0" fails on the zero
    // divisor.
    const double dividend = germanNumber(QStringView(text).left(slash), &dividendOk);
    const double divisor = germanNumber(QStringView(text).mid(slash + 1), &divisorOk);
    const bool converted = dividendOk && divisorOk && divisor != 0.0;
    return finiteOrFail(converted ? dividend / divisor : 0.0, converted, ok);
}

// The number text TextToFloat collected: point decimals, or a fraction read the German way.
double evaluateCollected(const QString &collected)
{
    // An empty collection, as from a text without digits, reads as 0, and so does any failed
    // reading, so TextToFloat never reports an error.
    if (collected.isEmpty())
        return 0.0;
    bool ok = false;
    const qsizetype slash = collected.indexOf(QLatin1Char('/'));
    const double value = slash < 0 ? pointNumber(collected, &ok) : germanFraction(collected, slash, &ok);
    return ok ? value : 0.0;
}

QString fractionText(QChar c)
{
    // Only the three fraction characters listed become "a/b" text; any other character gives an
    // empty string, which the callers test for.
    switch (c.unicode()) {
    case 0xBD:
        return QStringLiteral("1/2");
    case 0xBC:
        return QStringLiteral("1/4");
    case 0xBE:
        return QStringLiteral("3/4");
    default:
        return {};
    }
}

bool isCapitalizeLetter(QChar c)
{
    // Only ASCII letters, the German umlauts and ß keep a word going; after any other character
    // the next one starts a new word.
    if (isAsciiLetter(c))
        return true;
    switch (c.unicode()) {
    case 0xC4: // Ä
    case 0xD6: // Ö
    case 0xDC: // Ü
    case 0xDF: // ß
    case 0xE4: // ä
    case 0xF6: // ö
    case 0xFC: // ü
        return true;
    default:
        return false;
    }
}

bool isEmailCharacter(QChar c)
{
    // Only letters, digits and "-._@" are allowed, so an address holding "+" or any other
    // character fails IsValidEmail.
    return isAsciiLetter(c) || isAsciiDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('.')
           || c == QLatin1Char('@') || c == QLatin1Char('_');
}

// Characters behind which a wrapped line may end.
bool isWrapPoint(QChar c)
{
    static const QString points = QStringLiteral(" -,.!?:;/\\+_=*");
    return points.contains(c);
}

const QString &hardBreak()
{
    // The six-character marker for a forced line break; WrapTextToList ends a line at it and adds
    // an empty line after.
    static const QString text = QStringLiteral("$13$10");
    return text;
}

// One named or numeric reference and the single UTF-16 character it becomes.
struct Entity {
    const char *name;
    char16_t character;
};

// Latin-1 entities share their codes with the Windows Western code page; twelve of
// them are deliberately not decoded. The two numeric references turn German
// low-high quotes into English ones.
constexpr std::array<Entity, 90> Entities{{
    {"&lt;", u'<'},         {"&gt;", u'>'},         {"&amp;", u'&'},        {"&quot;", u'"'},
    {"&nbsp;", 0xA0},       {"&cent;", 0xA2},       {"&pound;", 0xA3},      {"&yen;", 0xA5},
    {"&brvbar;", 0xA6},     {"&sect;", 0xA7},       {"&copy;", 0xA9},       {"&laquo;", 0xAB},
    {"&reg;", 0xAE},        {"&deg;", 0xB0},        {"&plusmn;", 0xB1},     {"&sup2;", 0xB2},
    {"&sup3;", 0xB3},       {"&micro;", 0xB5},      {"&para;", 0xB6},       {"&middot;", 0xB7},
    {"&sup1;", 0xB9},       {"&raquo;", 0xBB},      {"&frac14;", 0xBC},     {"&frac12;", 0xBD},
    {"&frac34;", 0xBE},     {"&iquest;", 0xBF},     {"&Agrave;", 0xC0},     {"&Aacute;", 0xC1},
    {"&Acirc;", 0xC2},      {"&Atilde;", 0xC3},     {"&Auml;", 0xC4},       {"&Aring;", 0xC5},
    {"&AElig;", 0xC6},      {"&Ccedil;", 0xC7},     {"&Egrave;", 0xC8},     {"&Eacute;", 0xC9},
    {"&Ecirc;", 0xCA},      {"&Euml;", 0xCB},       {"&Igrave;", 0xCC},     {"&Iacute;", 0xCD},
    {"&Icirc;", 0xCE},      {"&Iuml;", 0xCF},       {"&ETH;", 0xD0},        {"&Ntilde;", 0xD1},
    {"&Ograve;", 0xD2},     {"&Oacute;", 0xD3},     {"&Ocirc;", 0xD4},      {"&Otilde;", 0xD5},
    {"&Ouml;", 0xD6},       {"&Oslash;", 0xD8},     {"&Ugrave;", 0xD9},     {"&Uacute;", 0xDA},
    {"&Ucirc;", 0xDB},      {"&Uuml;", 0xDC},       {"&Yacute;", 0xDD},     {"&THORN;", 0xDE},
    {"&szlig;", 0xDF},      {"&agrave;", 0xE0},     {"&aacute;", 0xE1},     {"&acirc;", 0xE2},
    {"&atilde;", 0xE3},     {"&auml;", 0xE4},       {"&aring;", 0xE5},      {"&aelig;", 0xE6},
    {"&ccedil;", 0xE7},     {"&egrave;", 0xE8},     {"&eacute;", 0xE9},     {"&ecirc;", 0xEA},
    {"&euml;", 0xEB},       {"&igrave;", 0xEC},     {"&iacute;", 0xED},     {"&icirc;", 0xEE},
    {"&iuml;", 0xEF},       {"&eth;", 0xF0},        {"&ntilde;", 0xF1},     {"&ograve;", 0xF2},
    {"&oacute;", 0xF3},     {"&ocirc;", 0xF4},      {"&otilde;", 0xF5},     {"&ouml;", 0xF6},
    {"&oslash;", 0xF8},     {"&ugrave;", 0xF9},     {"&uacute;", 0xFA},     {"&ucirc;", 0xFB},
    {"&uuml;", 0xFC},       {"&yacute;", 0xFD},     {"&thorn;", 0xFE},      {"&yuml;", 0xFF},
    {"&#132;", 0x201C},     {"&#147;", 0x201D},
}};

// Adds (sign 1) or subtracts (sign -1) the key's codes to the text's, byte-wise in
// the code page the settings files are written in, so old files read back.
QString scramble(const QString &text, const QString &key, int sign)
{
    // An empty key leaves the text as it is, which also spares the modulo by a zero key length
    // below.
    if (key.isEmpty())
        return text;
    QByteArray bytes = Cp1252::encode(text);
    const QByteArray keyBytes = Cp1252::encode(key);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int code = static_cast<unsigned char>(bytes.at(i));
        // The key repeats over the text: with a 3-byte key, text byte 3 (from 0) takes key byte 0
        // again.
        const int keyCode = static_cast<unsigned char>(keyBytes.at(i % keyBytes.size()));
        // Adding 256 keeps the sum positive before the modulo, so subtraction wraps: 10 minus key
        // 20 gives 246, and adding 20 back gives 266 % 256 = 10.
        bytes[i] = static_cast<char>((code + sign * keyCode + 256) % 256);
    }
    return Cp1252::decode(bytes);
}

}

// Takes the text up to the first delimiter off the front; the delimiter always leaves the text but
// joins the token only with includeDelimiter. "a;b;c" gives "a" and leaves "b;c"; without a
// delimiter the whole text is the token and text becomes empty.
QString CutToken(QString &text, QChar delimiter, bool includeDelimiter)
{
    const qsizetype at = text.indexOf(delimiter);
    if (at < 0)
        return std::exchange(text, QString());
    QString token = text.left(includeDelimiter ? at + 1 : at);
    text.remove(0, at + 1);
    return token;
}

QString MessageWithReason(const QString &message, const QString &reason)
{
    // A blank line separates the reason from the message; an empty reason adds nothing.
    return reason.isEmpty() ? message : message + QStringLiteral("\n\n") + reason;
}

QString ShortenedList(const QStringList &items, const QString &separator)
{
    // Only the first ten items are joined: 13 items give those ten and " ... und 3 weitere", the
    // count grouped the German way.
    constexpr qsizetype shown = 10;
    QString text = items.mid(0, shown).join(separator);
    if (items.size() > shown)
        text += QStringLiteral(" ... und %1 weitere").arg(GermanFormat::numberGrouped(double(items.size() - shown), 0));
    return text;
}

QString TrimChar(QChar character, const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Only the given character is taken from both ends: "--a-b--" with '-' gives "a-b".
    while (begin < end && text.at(begin) == character)
        ++begin;
    while (end > begin && text.at(end - 1) == character)
        --end;
    return text.mid(begin, end - begin);
}

QString RemoveChar(QChar character, const QString &text)
{
    // Every occurrence goes, not only those at the ends as with TrimChar.
    QString result = text;
    return result.remove(character);
}

QString PadLeft(const QString &text, QChar character, std::uint16_t length)
{
    // A text as long as length or longer comes back unchanged and is never cut.
    if (text.size() >= length)
        return text;
    return QString(length - text.size(), character) + text;
}

QString IntToStrZero(std::int32_t value, int width)
{
    // In 64 bits so that the smallest 32-bit value has an absolute value.
    const std::int64_t wide = value;
    const QString digits = QString::number(std::llabs(wide));
    // The width counts digits only and the minus goes in front: -5 with width 3 gives "-005", four
    // characters.
    const QString padded = width > digits.size() ? QString(width - digits.size(), QLatin1Char('0')) + digits : digits;
    return wide < 0 ? QLatin1Char('-') + padded : padded;
}

// Gives a 1-based position, and 0 for no hit or an empty pattern. offset is used as a 0-based
// start, so PosFrom("a", "abcabc", 1) searches from index 1 and gives 4: a previous result passed
// back finds the next hit. An offset below 1 starts at 0.
int PosFrom(const QString &pattern, const QString &text, int offset)
{
    if (pattern.isEmpty())
        return 0;
    const qsizetype from = offset < 1 ? 0 : offset;
    if (from >= text.size())
        return 0;
    return int(text.indexOf(pattern, from) + 1);
}

// A case partner outside the code page ("µ" would become a Greek capital) cannot
// be stored, so such a character keeps its case.
QChar LowerChar(QChar character)
{
    // A character the code page cannot hold takes its partner in any case; only an encodable one
    // whose partner is not encodable stays as it is.
    const QChar lower = character.toLower();
    return Cp1252::canEncode(lower) || !Cp1252::canEncode(character) ? lower : character;
}

QChar UpperChar(QChar character)
{
    const QChar upper = character.toUpper();
    return Cp1252::canEncode(upper) || !Cp1252::canEncode(character) ? upper : character;
}

// A character after a word letter is lowered and any other is raised: "hALLO wELT-mix" gives
// "Hallo Welt-Mix". Digits and blanks pass both conversions unchanged.
void CapitalizeWords(const QString &text, QString &result)
{
    result = text;
    bool afterLetter = false;
    for (QChar &c : result) {
        const bool letter = isCapitalizeLetter(c);
        c = afterLetter ? LowerChar(c) : UpperChar(c);
        afterLetter = letter;
    }
}

QString CapitalizeWords(const QString &text)
{
    QString result;
    CapitalizeWords(text, result);
    return result;
}

// Each field is trimmed of blanks and control characters, and a field wrapped in double quotes
// loses them: 'a; "b;c" ;d' with ";" gives "a", "b;c" and "d". An empty text gives no field, an
// empty delimiter one trimmed field, and "a;" gives "a" and an empty field.
void SplitList(const QString &text, QStringList &list, const QString &delimiter)
{
    list.clear();
    if (text.isEmpty())
        return;
    if (delimiter.isEmpty()) {
        list.append(trimBlanks(text));
        return;
    }
    qsizetype fieldStart = 0;
    while (true) {
        qsizetype searchFrom = fieldStart;
        qsizetype end = text.indexOf(delimiter, searchFrom);
        // A closed pair of double quotes before the delimiter protects what lies inside.
        while (true) {
            const qsizetype quote = text.indexOf(QLatin1Char('"'), searchFrom);
            // A quote after the delimiter belongs to a later field, and a quote without a closing
            // one protects nothing.
            if (quote < 0 || (end >= 0 && quote > end))
                break;
            const qsizetype closing = text.indexOf(QLatin1Char('"'), quote + 1);
            if (closing < 0)
                break;
            searchFrom = closing + 1;
            // The delimiter lay inside the quotes, so the next one after the closing quote is
            // sought, and the loop looks for further quote pairs before it.
            if (end >= 0 && end < searchFrom)
                end = text.indexOf(delimiter, searchFrom);
        }
        const bool last = end < 0;
        QString field = trimBlanks(text.mid(fieldStart, last ? -1 : end - fieldStart));
        // TrimChar takes every quote off both ends, so '""x""' gives "x".
        if (field.size() >= 2 && field.front() == QLatin1Char('"') && field.back() == QLatin1Char('"'))
            field = TrimChar(QLatin1Char('"'), field);
        list.append(field);
        if (last)
            return;
        fieldStart = end + delimiter.size();
    }
}

// Cuts the text into lines of at most width characters, widths below 1 counting as 1. A line that
// does not end the text ends after its last wrap point, or is cut at width when it has none.
void WrapTextToList(const QString &text, QStringList &list, int width, bool /*forceBreak*/)
{
    list.clear();
    width = std::max(width, 1);
    QString rest = text;
    while (!rest.isEmpty()) {
        // Width 10 on "Salz und Pfeffer" takes "Salz und P", cuts after the blank to "Salz und "
        // and leaves "Pfeffer" for the next line; the blank stays at the line's end.
        QString line = rest.left(width);
        const qsizetype breakAt = line.indexOf(hardBreak());
        const bool isHardBreak = breakAt >= 0;
        if (isHardBreak) {
            line.truncate(breakAt);
        } else if (rest.size() > width) {
            for (qsizetype i = line.size() - 1; i >= 0; --i) {
                if (isWrapPoint(line.at(i))) {
                    line.truncate(i + 1);
                    break;
                }
            }
        }
        list.append(line);
        rest.remove(0, line.size());
        if (isHardBreak) {
            list.append(QString());
            // The marker itself then goes and shows on no line; one at the very start of the piece
            // gives an empty line before the added one.
            if (rest.startsWith(hardBreak()))
                rest.remove(0, hardBreak().size());
        }
    }
}

std::int8_t CompareFloat(double a, double b)
{
    // An exact comparison with no tolerance: 0.1 + 0.2 and 0.3 compare as different.
    if (a == b)
        return 0;
    return a > b ? 1 : -1;
}

int CompareTimeText(const QString &a, const QString &b)
{
    // "9:30" becomes "09:30" so that it sorts before "10:00".
    const auto sortable = [](const QString &text) {
        // Any text starting at '3' or above gets the zero, so "3:00" sorts before "10:00"; a
        // leading "1" or "2" is taken as the first of two hour digits.
        return !text.isEmpty() && text.front().unicode() >= u'3' ? QLatin1Char('0') + text : text;
    };
    const QString left = sortable(a);
    const QString right = sortable(b);
    const qsizetype common = std::min(left.size(), right.size());
    // Case is ignored for ASCII letters only; at the first difference the smaller code sorts
    // first.
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t l = asciiUpper(left.at(i).unicode());
        const char16_t r = asciiUpper(right.at(i).unicode());
        if (l != r)
            return l < r ? -1 : 1;
    }
    return left.size() < right.size() ? -1 : 1;
}

// '*' stands for any run of characters, even none, and '?' for exactly one; other characters must
// match with their case. A mismatch falls back to the last star, so "a*c" matches "abcbc" although
// its first "c" ends the mask early.
bool MatchWildcard(const QString &text, const QString &mask)
{
    qsizetype t = 0;
    qsizetype m = 0;
    qsizetype starMask = -1;
    qsizetype starText = 0;
    while (t < text.size()) {
        if (m < mask.size() && mask.at(m) == QLatin1Char('*')) {
            starMask = m++;
            starText = t;
        } else if (m < mask.size() && (mask.at(m) == QLatin1Char('?') || mask.at(m) == text.at(t))) {
            ++m;
            ++t;
        } else if (starMask >= 0) {
            // Let the last star cover one more character and try again.
            m = starMask + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    // Stars left at the end match the empty rest, so "abc" matches "abc**".
    while (m < mask.size() && mask.at(m) == QLatin1Char('*'))
        ++m;
    return m == mask.size();
}

bool IsValidEmail(const QString &address)
{
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    const qsizetype dot = address.lastIndexOf(QLatin1Char('.'));
    if (at < 2 || dot < at + 3 || dot == address.size() - 1)
        return false;
    return std::all_of(address.begin(), address.end(), isEmailCharacter);
}

// Compares the whole text against the table, with case; an unknown entity, or one without its
// semicolon, comes back unchanged.
QString HtmlEntityToChar(const QString &entity)
{
    for (const Entity &e : Entities) {
        if (entity == QLatin1String(e.name))
            return QString(QChar(e.character));
    }
    return entity;
}

QString DecodeHtmlEntities(const QString &text)
{
    // The longest names in the table, such as "&plusmn;", have eight characters, so the semicolon
    // is sought among the seven characters after '&'.
    constexpr qsizetype LongestEntity = 8;
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) == QLatin1Char('&')) {
            const qsizetype semicolon = QStringView(text).mid(i + 1, LongestEntity - 1).indexOf(QLatin1Char(';'));
            if (semicolon >= 0) {
                const qsizetype length = semicolon + 2;
                // A span with a semicolon near enough but no known name passes through whole, so
                // "&foo;" stays as written.
                result += HtmlEntityToChar(text.mid(i, length));
                i += length;
                continue;
            }
        }
        result += text.at(i);
        ++i;
    }
    return result;
}

namespace {

// Digits, "/" and a digit from position start on.
bool startsSimpleFraction(const QString &text, qsizetype start)
{
    qsizetype i = start;
    while (i < text.size() && isAsciiDigit(text.at(i)))
        ++i;
    return i > start && i + 1 < text.size() && text.at(i) == QLatin1Char('/') && isAsciiDigit(text.at(i + 1));
}

}

// Reads a number from free text, keeping digits, one decimal mark, a leading minus and slashes
// between digits, and dropping everything else: "2,5 kg" gives 2.5. Decimals beyond maxDecimals
// are cut, not rounded: "1,2345" with 2 gives 1.23. With maxDecimals 0 a comma or point is dropped
// and its digits kept, so "1.000" reads 1000.
double TextToFloat(const QString &text, std::uint8_t maxDecimals)
{
    QString collected;
    bool decimalSeen = false;
    int decimals = 0;
    // Where the fraction of a mixed number begins: a fraction character right
    // after a whole number ("1½"), or "a/b" after a whole number and blanks ("1 1/2").
    qsizetype mixedFractionAt = -1;
    bool lastSignificantWasDigit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (const QString fraction = fractionText(c); !fraction.isEmpty()) {
            // A fraction character after digits starts the fraction of a mixed number: "1½"
            // collects "11/2", split at 1 into 1 and 1/2, giving 1.5.
            if (lastSignificantWasDigit && mixedFractionAt < 0 && !collected.contains(QLatin1Char('/')))
                mixedFractionAt = collected.size();
            collected += fraction;
            lastSignificantWasDigit = false;
            continue;
        }
        if (c == QLatin1Char('/')) {
            // A slash counts only between two digits, so "und/oder" adds nothing.
            if (i > 0 && i + 1 < text.size() && isAsciiDigit(text.at(i - 1)) && isAsciiDigit(text.at(i + 1)))
                collected += c;
        } else if (c == QLatin1Char('-')) {
            // A minus counts only before anything else is collected; a later one is dropped.
            if (collected.isEmpty())
                collected += c;
        } else if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            // Only the first comma or point becomes the decimal point; later ones are dropped,
            // while their digits still count as decimals.
            if (!decimalSeen && maxDecimals > 0)
                collected += QLatin1Char('.');
            decimalSeen = true;
        } else if (isAsciiDigit(c)) {
            // "1 1/2" marks its fraction here: the blank after a digit keeps
            // lastSignificantWasDigit, "1/2" follows, so mixedFractionAt is 1 in "11/2" and the
            // value is 1.5.
            if (mixedFractionAt < 0 && lastSignificantWasDigit && !decimalSeen && text.at(i - 1) == QLatin1Char(' ')
                && !collected.contains(QLatin1Char('/')) && startsSimpleFraction(text, i))
                mixedFractionAt = collected.size();
            if (!decimalSeen || maxDecimals == 0 || decimals < maxDecimals)
                collected += c;
            if (decimalSeen)
                ++decimals;
            lastSignificantWasDigit = true;
            continue;
        }
        if (c != QLatin1Char(' '))
            lastSignificantWasDigit = false;
    }
    if (mixedFractionAt < 0)
        return evaluateCollected(collected);
    const QString whole = collected.left(mixedFractionAt);
    const double wholeValue = evaluateCollected(whole);
    const double fractionValue = evaluateCollected(collected.mid(mixedFractionAt));
    // A negative whole number takes the fraction away: "-1 1/2" gives -1 - 0.5 = -1.5.
    const double value = whole.startsWith(QLatin1Char('-')) ? wholeValue - fractionValue : wholeValue + fractionValue;
    return std::isfinite(value) ? value : 0.0;
}

// Unlike TextToFloat, the whole text must read as a German number or as an "a/b" fraction;
// anything else, and an empty text, gives defaultValue.
double TextToFloatDef(const QString &text, double defaultValue)
{
    if (text.isEmpty())
        return defaultValue;
    bool ok = false;
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    const double value = slash < 0 ? germanNumber(text, &ok) : germanFraction(text, slash, &ok);
    return ok ? value : defaultValue;
}

bool IsFractionCharacter(QChar c)
{
    return !fractionText(c).isEmpty();
}

QString ScrambleText(const QString &text, const QString &key)
{
    return scramble(text, key, 1);
}

// Subtracts what ScrambleText added, byte for byte at the same key position.
QString UnscrambleText(const QString &text, const QString &key)
{
    return scramble(text, key, -1);
}
