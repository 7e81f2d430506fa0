/*
 * Text routines for numbers, times, searches and sentences, each a function of its arguments
 * alone. Numbers are written in German form and read back with the C-locale point accepted too.
 * FindText and FindFirstMatch share findOccurrence, which walks the hits of indexOfPattern and
 * applies the whole-word rule; they differ only in whether a rejected hit ends the search.
 * SplitSentences calls NextSentenceEnd over and over, and each candidate end is filtered through
 * closesSentence and isAbbreviationStop.
 */
#include "ProgramUtilities.h"

#include "platform/Cp1252.h"
#include "platform/GermanFormat.h"
#include "util/ConstantTables.h"
#include "util/DateRoutines.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// What ExtractNumber gives when the text holds fewer than two digits.
constexpr double NoDate = -50000.0;

// Only these count as word characters for the whole-word rule, so a hit next to "ß" or any other
// letter still stands as a word.
bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')
           || u == u'Ä' || u == u'Ö' || u == u'Ü' || u == u'ä' || u == u'ö' || u == u'ü';
}

bool closesSentence(QChar c)
{
    switch (c.unicode()) {
    case u')':
    case u']':
    case u'}':
    case u'"':
    case u'\'':
    case u'\u00AB':
    case u'\u00BB':
    case u'\u2018':
    case u'\u2019':
    case u'\u201C':
    case u'\u201D':
        return true;
    default:
        return false;
    }
}

// "ca.", "10 Min." and "2 Std." end no sentence.
bool isAbbreviationStop(QStringView text, qsizetype stop)
{
    // A full stop among the first three characters counts as an abbreviation.
    if (stop < 3)
        return true;
    // Example: in "10 Min." the three characters before the stop are "Min", which matches; in "Der
    // Topf." they are "opf", and the stop ends the sentence.
    const QStringView before = text.mid(stop - 3, 3);
    for (const QChar c : before) {
        if (c.isSpace())
            return true;
    }
    // Most stops follow other letters: compared without case only where the
    // first letter can match ("s" also as the long s, which folds to it).
    const char16_t first = before.front().unicode();
    if (first == u'm' || first == u'M')
        return before.compare(QLatin1String("min"), Qt::CaseInsensitive) == 0;
    if (first == u's' || first == u'S' || first == u'\u017F')
        return before.compare(QLatin1String("std"), Qt::CaseInsensitive) == 0;
    return false;
}

}

QString GeneralFloatText(double Value)
{
    // What is no number is written as none, never as "INF" or "NAN".
    if (Value == 0 || !std::isfinite(Value))
        return QStringLiteral("0");
    // Fifteen significant digits: one before the point and 14 after it.
    const QString scientific = QString::number(std::fabs(Value), 'e', 14);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    const int exponent = scientific.mid(e + 1).toInt();
    QString digits = scientific.left(e);
    digits.remove(QLatin1Char('.'));
    // Trailing zeros are dropped, but one digit always remains.
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    const QString sign = Value < 0 ? QStringLiteral("-") : QString();
    const QChar comma = GermanFormat::decimalSeparator();
    // Example: 1e20 has exponent 20, digits "1" and no fraction, giving "1E20"; 1e-6 gives "1E-6".
    if (exponent < -5 || exponent >= 15) {
        const QString fraction = digits.size() > 1 ? comma + digits.mid(1) : QString();
        return sign + digits.at(0) + fraction + QLatin1Char('E') + QString::number(exponent);
    }
    if (exponent >= 0) {
        QString whole = digits.left(exponent + 1);
        // Pads with zeros when there are fewer digits than places: 1e14 gives "1" and 14 zeros.
        whole += QString(exponent + 1 - whole.size(), QLatin1Char('0'));
        // Example: 45000.123456789 gives digits "45000123456789" with exponent 4, so "45000"
        // before the comma and "123456789" after it.
        const QString fraction = digits.mid(exponent + 1);
        return sign + whole + (fraction.isEmpty() ? QString() : comma + fraction);
    }
    // Example: 0.001 has exponent -3, so two zeros follow "0," and then the digits: "0,001".
    return sign + QLatin1Char('0') + comma + QString(-exponent - 1, QLatin1Char('0')) + digits;
}

double DecimalTextToFloat(const QString &Text, double Default)
{
    const QString text = Text.trimmed();
    if (text.isEmpty())
        return Default;
    bool ok = false;
    double value = GermanFormat::toDouble(text, &ok);
    // Only text the German reading rejects is read in the C locale, where group separators are
    // refused.
    if (!ok) {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        value = c.toDouble(text, &ok);
    }
    // An infinite or NaN result gives Default, just as unreadable text does.
    return ok && std::isfinite(value) ? value : Default;
}

QString WeightToStr(double Grams, int Digits)
{
    // The threshold is exact: 1999.9 g is still written in grams and 2000 g in kilograms.
    if (Grams >= 2000)
        return AmountToStr(Grams / 1000, FixedForm(Digits, true)) + QStringLiteral(" kg");
    return AmountToStr(Grams, DecimalForm(0, true)) + QStringLiteral(" g");
}

QString MinutesToStr(int Count)
{
    // The unsigned cast wraps negative counts: -1 becomes 65535, and 65535 % 1440 is 735, so
    // "12:15"; 1500 gives 60, so "01:00".
    const int minutes = std::uint16_t(Count) % 1440;
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

double DaysToSeconds(double Days)
{
    return Days * 86400.0;
}

QString ByteToStr(int Value)
{
    // Only the low byte is kept: 300 gives "44" and -1 gives "255".
    return QString::number(std::uint8_t(Value));
}

void SplitTextValue(const QString &Text, QString &Name, double &Value)
{
    // Only the first bar splits; everything behind it, further bars included, is read as one
    // number, and unreadable text gives 0.
    const qsizetype bar = Text.indexOf(QLatin1Char('|'));
    Name = bar < 0 ? Text : Text.left(bar);
    Value = bar < 0 ? 0 : DecimalTextToFloat(Text.mid(bar + 1), 0);
}

double ExtractNumber(const QString &Text)
{
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (Text.at(i).unicode() >= u'0' && Text.at(i).unicode() <= u'9') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // At least two digit positions are needed; everything between the first and last digit is
    // passed on, so "am 12.03. um" yields "12.03".
    if (first < 0 || last <= first)
        return NoDate;
    return TextToDate(Text.mid(first, last - first + 1));
}

QString SkillToStr(int Skill)
{
    switch (Skill) {
    case 1: return QStringLiteral("leicht");
    case 2: return QStringLiteral("mittel");
    case 3: return QStringLiteral("schwer");
    default: return QStringLiteral("Keine");
    }
}

QString ReplaceUmlauts(const QString &Text)
{
    QString result;
    result.reserve(Text.size() + 8);
    for (const QChar c : Text) {
        switch (c.unicode()) {
        case u'Ä': result += QLatin1String("AE"); break;
        case u'Ö': result += QLatin1String("OE"); break;
        case u'Ü': result += QLatin1String("UE"); break;
        case u'ä': result += QLatin1String("ae"); break;
        case u'ö': result += QLatin1String("oe"); break;
        case u'ü': result += QLatin1String("ue"); break;
        case u'ß': result += QLatin1String("ss"); break;
        default: result += c;
        }
    }
    return result;
}

QString ReplaceAt(const QString &Text, const QString &NewText, int Position, int Count)
{
    // Position is 1-based and both ends are clamped into the text: "Butter", "M", 1, 1 keeps
    // nothing before and everything from index 1, giving "Mutter".
    const qint64 before = qBound<qint64>(0, qint64(Position) - 1, Text.size());
    const qint64 after = qBound<qint64>(0, qint64(Position) + qint64(Count) - 1, qint64(Text.size()));
    return Text.left(before) + NewText + Text.mid(after);
}

namespace {

char16_t asciiUpperChar(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'a' && u <= u'z' ? char16_t(u - (u'a' - u'A')) : u;
}

// 0-based position of a non-empty pattern in text from index from; unless
// exact, a to z count as A to Z. Nothing is copied: every text searched
// would be copied otherwise.
qsizetype indexOfPattern(QStringView pattern, QStringView text, qsizetype from, bool exact)
{
    // The exact search leaves every character to QStringView::indexOf; the other path folds only a
    // to z, so umlauts must match as written.
    if (exact)
        return text.indexOf(pattern, from);
    const char16_t first = asciiUpperChar(pattern.front());
    // The loop stops once the pattern no longer fits in the rest of the text.
    for (qsizetype at = from; at + pattern.size() <= text.size(); ++at) {
        if (asciiUpperChar(text[at]) != first)
            continue;
        qsizetype i = 1;
        while (i < pattern.size() && asciiUpperChar(text[at + i]) == asciiUpperChar(pattern[i]))
            ++i;
        if (i == pattern.size())
            return at;
    }
    return -1;
}

// 0-based position of the first occurrence of a non-empty pattern behind
// Start that stands as a word when asked; with firstOnly a rejected occurrence
// ends the search.
qsizetype findOccurrence(QStringView pattern, QStringView text, const TSearchOptions &Options, int Start,
                         bool firstOnly)
{
    // Start is used as a 0-based index, which begins just behind 1-based position Start; Start
    // below 2 begins at the start of the text.
    qsizetype from = Start < 2 ? 0 : Start;
    while (from <= text.size()) {
        const qsizetype at = indexOfPattern(pattern, text, from, Options.CaseSensitive);
        if (at < 0)
            return -1;
        const qsizetype behind = at + pattern.size();
        // A hit stands as a word when neither neighbour is a word character; the text's edges
        // count as non-word.
        if (!Options.WholeWord
            || !((at > 0 && isWordChar(text[at - 1])) || (behind < text.size() && isWordChar(text[behind]))))
            return at;
        if (firstOnly)
            return -1;
        // The next search starts one past the rejected hit, so overlapping occurrences are tried
        // as well.
        from = at + 1;
    }
    return -1;
}

}

int FindText(const QString &Pattern, const QString &Text, const TSearchOptions &Options, int Start)
{
    if (Pattern.isEmpty())
        return 1;
    // A miss gives -1 from findOccurrence, so adding 1 yields the 0 that means not found.
    return int(findOccurrence(Pattern, Text, Options, Start, true) + 1);
}

int FindFirstMatch(const QString &Pattern, const QString &Text, const TSearchOptions &Options, int Start)
{
    if (Pattern.isEmpty())
        return 1;
    return int(findOccurrence(Pattern, Text, Options, Start, false) + 1);
}

QString FilterChars(const QString &Text)
{
    QString result;
    for (const QChar c : Text) {
        const char16_t u = c.unicode();
        // Digits and punctuation are dropped as well, so "Mehl 405" becomes "Mehl ".
        if (u == u' ' || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'Ä' || u == u'Ö'
            || u == u'Ü' || u == u'ß' || u == u'ä' || u == u'ö' || u == u'ü')
            result += c;
    }
    return result;
}

QString URLEncode(const QString &Text)
{
    static const char Hex[] = "0123456789ABCDEF";
    QString result;
    // The text is encoded to Windows-1252 first, so each character becomes one byte and one
    // escape: "Mehl 405" becomes "Mehl%20405".
    for (const char byte : Cp1252::encode(Text)) {
        const auto u = static_cast<unsigned char>(byte);
        if (u == '.' || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) {
            result += QLatin1Char(byte);
        } else {
            result += QLatin1Char('%');
            result += QLatin1Char(Hex[u >> 4]);
            result += QLatin1Char(Hex[u & 0x0F]);
        }
    }
    return result;
}

void SplitSentences(const QString &Text, QStringList &List)
{
    List.clear();
    qsizetype start = 0;
    // Each sentence starts where the last one ended, so the blank after a sentence end opens the
    // next sentence.
    for (qsizetype end = NextSentenceEnd(Text, 0); end >= 0; end = NextSentenceEnd(Text, end)) {
        List.append(Text.mid(start, end - start));
        start = end;
    }
}

qsizetype NextSentenceEnd(QStringView Text, qsizetype From)
{
    // A negative From starts at the beginning of the text.
    for (qsizetype i = std::max<qsizetype>(From, 0); i < Text.size(); ++i) {
        const QChar mark = Text[i];
        if (mark != u'.' && mark != u'!' && mark != u'?')
            continue;
        qsizetype end = i + 1;
        while (end < Text.size() && closesSentence(Text[end]))
            ++end;
        // A mark followed by anything but a blank after its closers, as in "1.5" or an address, is
        // passed over.
        if (end < Text.size() && !Text[end].isSpace())
            continue;
        // Only full stops are tested for abbreviations; "!" and "?" always end a sentence.
        if (mark == u'.' && isAbbreviationStop(Text, i))
            continue;
        return end;
    }
    return -1;
}

QString NormalizeDealerName(const QString &Name)
{
    // Both spellings of each shop are compared in upper case, and the first shop that matches
    // gives its canonical name.
    const QString upper = Name.toUpper();
    for (const TDealerName &dealer : DealerNames) {
        if (upper == dealer.Display.toUpper() || upper == dealer.Canonical.toUpper())
            return dealer.Canonical;
    }
    return {};
}
