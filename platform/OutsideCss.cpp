/*
 * Reduces outside CSS to a fixed table of properties, each with a reducer that accepts only a
 * narrow form of value and rewrites lengths into clamped pixels, points or percentages.
 * ReducedDeclarations splits a declaration list at semicolons outside quotes and parentheses, and
 * looks each name up in the table. It keeps the last accepted value for each kept name, in the
 * order that value was last set. ReduceStyleSheet strips comments, skips at-rules, keeps only
 * plain selectors and passes each flat rule body to ReducedDeclarations, counting the selectors it
 * writes. The colour, font-family and length-attribute reducers are exported for HTML attributes
 * as well.
 */
#include "platform/OutsideCss.h"

#include "platform/RichTextMeasure.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace {

// The largest font the program's RTF reader takes.
constexpr double MaxFontPixels = MaxFontPoints * PixelsPerPoint;
// Border widths are held to this many pixels, whether given in border-width or inside the border
// shorthand.
constexpr double MaxBorderPixels = 16;
constexpr int MaxIndentSteps = 16;
// Longer family lists and selectors are dropped whole rather than cut.
constexpr qsizetype MaxFamiliesLength = 256;
constexpr qsizetype MaxSelectorLength = 256;
// Selectors with more compound parts than this are dropped; isPlainSelector shows how parts are
// counted.
constexpr int MaxSelectorParts = 8;

// A parsed number and its lowercased unit, which is empty for a bare number.
struct TNumber {
    double Value = 0;
    QString Unit;
};

// A number and its unit ("12.5pt", "-3px", "40%"); none when the text is
// anything else.
std::optional<TNumber> numberOf(QStringView text)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    const qsizetype digits = i;
    while (i < text.size() && (text[i].isDigit() || text[i] == u'.'))
        ++i;
    if (i == digits || i - digits > 12)
        return std::nullopt;
    bool ok = false;
    const double value = text.first(i).toDouble(&ok);
    // The unit is everything after the number: "12pt" gives pt, "12pts" fails on length, and
    // "12p-" fails on the '-'. "12px 3px" also fails, since its unit text is longer than two.
    const QString unit = text.sliced(i).toString().toLower();
    if (!ok || !std::isfinite(value) || unit.size() > 2)
        return std::nullopt;
    for (const QChar c : unit) {
        if (!(c.isLetter() || c == u'%'))
            return std::nullopt;
    }
    return TNumber{value, unit};
}

// Pixels of an absolute length; none for a relative one or no length.
std::optional<double> pixelsOf(const TNumber &number)
{
    // Factors to CSS pixels at 96 per inch, and the empty unit counts as pixels, so "12" is 12px.
    // Relative units such as em, ex and % are not listed and give none.
    static const QList<std::pair<QString, double>> units = {
        {QStringLiteral("px"), 1.0}, {QStringLiteral("pt"), PixelsPerPoint}, {QStringLiteral("pc"), 16.0},
        {QStringLiteral("in"), 96.0}, {QStringLiteral("cm"), 96.0 / 2.54}, {QStringLiteral("mm"), 96.0 / 25.4},
        {QString(), 1.0}};
    for (const auto &[unit, pixels] : units) {
        if (number.Unit == unit)
            return number.Value * pixels;
    }
    return std::nullopt;
}

QString pixels(double value)
{
    // Rounds to hundredths and prints in plain form, so 13.3333 gives "13.33px" and 20 gives
    // "20px".
    return QString::number(std::round(value * 100) / 100, 'g', 10) + QStringLiteral("px");
}

// A length held to [lowest, highest] pixels, or a percentage of at most
// highestPercent where one is allowed.
QString lengthWithin(QStringView text, double lowest, double highest, double highestPercent = -1)
{
    const std::optional<TNumber> number = numberOf(text.trimmed());
    if (!number)
        return {};
    // A percentage is clamped, not converted: with highestPercent 100, "150%" gives "100%". A
    // negative highestPercent, the default, refuses percentages.
    if (number->Unit == u"%") {
        if (highestPercent < 0)
            return {};
        return QString::number(std::clamp(number->Value, 0.0, highestPercent), 'g', 10) + QLatin1Char('%');
    }
    const std::optional<double> value = pixelsOf(*number);
    // An absolute length is converted to pixels and then clamped: "-5mm" with lowest 0 gives
    // "0px", and "1in" with highest 50 gives "50px".
    return value ? pixels(std::clamp(*value, lowest, highest)) : QString();
}

QStringList wordsOf(QStringView text)
{
    // Splits on plain spaces only and lowercases each word, so tabs and newlines stay inside a
    // word and make it fail its check.
    QStringList words;
    for (const QStringView word : text.split(u' ', Qt::SkipEmptyParts))
        words.append(word.toString().toLower());
    return words;
}

QString oneOf(QStringView text, std::initializer_list<const char *> allowed)
{
    // Gives back the matched word lowercased, or empty. Callers read empty as "not kept", so an
    // empty choice could never be told apart.
    const QString word = text.trimmed().toString().toLower();
    for (const char *choice : allowed) {
        if (word == QLatin1String(choice))
            return word;
    }
    return {};
}

// One to four lengths, as margin and padding take them.
QString boxLengths(QStringView text, double lowest, double highest)
{
    // Each of the one to four words must be an absolute length, or the whole value is dropped.
    // "1px auto" and "10%" give empty, while "1pt 2mm" gives two pixel lengths.
    const QStringList words = wordsOf(text);
    if (words.isEmpty() || words.size() > 4)
        return {};
    QStringList lengths;
    for (const QString &word : words) {
        const QString length = lengthWithin(word, lowest, highest);
        if (length.isEmpty())
            return {};
        lengths.append(length);
    }
    return lengths.join(QLatin1Char(' '));
}

// Points stay points and pixels pixels, as Qt keeps them apart in a format.
QString fontSize(QStringView text)
{
    const QString keyword =
        oneOf(text, {"xx-small", "x-small", "small", "medium", "large", "x-large", "xx-large"});
    if (!keyword.isEmpty())
        return keyword;
    const std::optional<TNumber> number = numberOf(text.trimmed());
    const std::optional<double> size = number ? pixelsOf(*number) : std::nullopt;
    if (!size)
        return {};
    // A bare number or px stays in pixels. Any other absolute unit goes through pixels to points,
    // so "1in" comes out in pt and "12pt" stays 12pt.
    if (number->Unit == u"px" || number->Unit.isEmpty())
        return pixels(std::clamp(*size, 1.0, MaxFontPixels));
    // The point bound is the pixel bound converted, so both forms share one largest font, and
    // neither can go below 1.
    const double points = std::clamp(*size / PixelsPerPoint, 1.0, MaxFontPixels / PixelsPerPoint);
    return QString::number(std::round(points * 100) / 100, 'g', 10) + QStringLiteral("pt");
}

QString fontWeight(QStringView text)
{
    const QString keyword = oneOf(text, {"normal", "bold", "bolder", "lighter"});
    if (!keyword.isEmpty())
        return keyword;
    bool ok = false;
    // A CSS boldness from 100 to 900, no amount.
    const int boldness = text.trimmed().toInt(&ok);
    // "bold" and "700" pass, while "750", "1000" and "0" are refused.
    return ok && boldness >= 100 && boldness <= 900 && boldness % 100 == 0 ? QString::number(boldness) : QString();
}

QString textDecoration(QStringView text)
{
    // Up to four decoration keywords; any other word drops the whole value.
    const QStringList words = wordsOf(text);
    if (words.isEmpty() || words.size() > 4)
        return {};
    for (const QString &word : words) {
        if (oneOf(word, {"none", "underline", "overline", "line-through"}).isEmpty())
            return {};
    }
    return words.join(QLatin1Char(' '));
}

QString lineHeight(QStringView text)
{
    if (text.trimmed().compare(u"normal", Qt::CaseInsensitive) == 0)
        return QStringLiteral("normal");
    const std::optional<TNumber> number = numberOf(text.trimmed());
    // A bare number is a multiplier, rewritten as a percentage: "1.5" gives "150%", clamped to
    // 1000%.
    if (number && number->Unit.isEmpty())
        return QString::number(std::clamp(number->Value * 100, 0.0, 1000.0), 'g', 10) + QLatin1Char('%');
    // Any other value is a length held to a page, or a percentage of at most 1000.
    return lengthWithin(text, 0, MaxPageLength, 1000);
}

QString whiteSpace(QStringView text)
{
    // Lines that never wrap are no part of the stored text, and Qt lays out
    // a long one without a break at a cost that grows with its square.
    const QString mode = oneOf(text, {"normal", "pre", "nowrap", "pre-wrap", "pre-line"});
    // pre becomes pre-wrap and nowrap becomes normal, so every mode that is kept wraps.
    if (mode == QLatin1String("pre"))
        return QStringLiteral("pre-wrap");
    if (mode == QLatin1String("nowrap"))
        return QStringLiteral("normal");
    return mode;
}

QString listStyle(QStringView text)
{
    // The first word naming a list kind wins, so "square inside" gives "square"; positions and
    // pictures in list-style are dropped.
    for (const QString &word : wordsOf(text)) {
        const QString kind = oneOf(word, {"disc", "circle", "square", "decimal", "lower-alpha", "upper-alpha",
                                          "lower-roman", "upper-roman", "none"});
        if (!kind.isEmpty())
            return kind;
    }
    return {};
}

QString borderStyle(QStringView text)
{
    return oneOf(text, {"none", "dotted", "dashed", "solid", "double", "groove", "ridge", "inset", "outset"});
}

// "1pt solid black" in any order; empty when a word is none of width, style
// and colour.
QString border(QStringView text)
{
    QStringList parts;
    for (const QString &word : wordsOf(text)) {
        // Each word is tried as a width, then as a style, then as a colour. A percentage is never
        // a width here.
        QString part = lengthWithin(word, 0, MaxBorderPixels);
        if (part.isEmpty())
            part = borderStyle(word);
        if (part.isEmpty())
            part = ReducedColour(word);
        if (part.isEmpty())
            return {};
        parts.append(part);
    }
    // More than three parts, such as two widths with a style and a colour, drop the value. An
    // empty value gives empty as well.
    return parts.size() <= 3 ? parts.join(QLatin1Char(' ')) : QString();
}

QString indentSteps(QStringView text, int lowest)
{
    bool ok = false;
    const int steps = text.trimmed().toInt(&ok);
    // Counts out of range are clamped, not dropped: "40" gives MaxIndentSteps and "-2" gives
    // lowest. Text that is not a number gives empty.
    return ok ? QString::number(std::clamp(steps, lowest, MaxIndentSteps)) : QString();
}

QString listNumberAffix(QStringView text)
{
    const QStringView value = text.trimmed();
    // Only a string of at most 16 characters between matching quotes, with no quote or backslash
    // inside. The quotes themselves are kept in the result.
    if (value.size() < 2 || value.size() > 18 || value.front() != value.back()
        || (value.front() != u'"' && value.front() != u'\''))
        return {};
    const QStringView inner = value.sliced(1, value.size() - 2);
    if (inner.contains(u'"') || inner.contains(u'\'') || inner.contains(u'\\'))
        return {};
    return value.toString();
}

using TValueReducer = std::function<QString(QStringView)>;

// A property kept, the name it is kept under and what it keeps of a value.
struct TKeptProperty {
    QString Name;
    QString KeptAs;
    TValueReducer Reduce;
};

const QList<TKeptProperty> &properties()
{
    // Built once, on first use. Each name appears once; background and list-style are kept under
    // the names of background-color and list-style-type, so a later one of either pair replaces
    // the earlier.
    static const QList<TKeptProperty> table = [] {
        QList<TKeptProperty> kept;
        const auto add = [&kept](const char *name, const char *keptAs, TValueReducer reducer) {
            kept.append({QLatin1String(name), QLatin1String(keptAs), std::move(reducer)});
        };
        add("color", "color", ReducedColour);
        add("background-color", "background-color", ReducedColour);
        // Only a plain colour: a picture would be a resource to read.
        add("background", "background-color", ReducedColour);
        add("font-family", "font-family", ReducedFontFamilies);
        add("font-size", "font-size", fontSize);
        add("font-weight", "font-weight", fontWeight);
        add("font-style", "font-style", [](QStringView v) { return oneOf(v, {"normal", "italic", "oblique"}); });
        add("text-decoration", "text-decoration", textDecoration);
        add("vertical-align", "vertical-align", [](QStringView v) {
            return oneOf(v, {"baseline", "sub", "super", "middle", "top", "bottom", "text-top", "text-bottom"});
        });
        add("text-align", "text-align",
            [](QStringView v) { return oneOf(v, {"left", "right", "center", "justify", "start", "end"}); });
        for (const char *side : {"margin", "margin-top", "margin-right", "margin-bottom", "margin-left", "padding",
                                 "padding-top", "padding-right", "padding-bottom", "padding-left"})
            add(side, side, [](QStringView v) { return boxLengths(v, 0, MaxPageLength); });
        // Only text-indent may be negative, down to minus a page.
        add("text-indent", "text-indent", [](QStringView v) { return lengthWithin(v, -MaxPageLength, MaxPageLength); });
        add("line-height", "line-height", lineHeight);
        add("white-space", "white-space", whiteSpace);
        add("width", "width", [](QStringView v) { return lengthWithin(v, 0, MaxPageLength, 100); });
        add("height", "height", [](QStringView v) { return lengthWithin(v, 0, MaxPageLength, 100); });
        add("list-style-type", "list-style-type", listStyle);
        add("list-style", "list-style-type", listStyle);
        add("page-break-before", "page-break-before", [](QStringView v) { return oneOf(v, {"auto", "always"}); });
        add("page-break-after", "page-break-after", [](QStringView v) { return oneOf(v, {"auto", "always"}); });
        add("border", "border", border);
        add("border-width", "border-width", [](QStringView v) { return boxLengths(v, 0, MaxBorderPixels); });
        add("border-style", "border-style", borderStyle);
        add("border-color", "border-color", ReducedColour);
        add("border-collapse", "border-collapse", [](QStringView v) { return oneOf(v, {"collapse", "separate"}); });
        add("-qt-block-indent", "-qt-block-indent", [](QStringView v) { return indentSteps(v, 0); });
        add("-qt-list-indent", "-qt-list-indent", [](QStringView v) { return indentSteps(v, 1); });
        add("-qt-paragraph-type", "-qt-paragraph-type", [](QStringView v) { return oneOf(v, {"empty"}); });
        add("-qt-list-number-prefix", "-qt-list-number-prefix", listNumberAffix);
        add("-qt-list-number-suffix", "-qt-list-number-suffix", listNumberAffix);
        return kept;
    }();
    return table;
}

// Splits at the separator where it stands outside quotes and parentheses.
QList<QStringView> splitOutside(QStringView text, QChar separator)
{
    // Quotes do not nest, and a quote inside parentheses still starts quoting. An unmatched ')' is
    // ignored rather than driving the count below zero.
    QList<QStringView> parts;
    QChar quote;
    int parentheses = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'(') {
            ++parentheses;
        } else if (c == u')') {
            parentheses = std::max(parentheses - 1, 0);
        } else if (c == separator && parentheses == 0) {
            parts.append(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    // The tail after the last separator is always added, so empty input gives one empty part and
    // "a;" gives "a" and an empty part.
    parts.append(text.sliced(start));
    return parts;
}

bool isSelectorCharacter(QChar c)
{
    // Letters and digits, plus the signs of type, class, id, universal, pseudo-class, combinator
    // and attribute selectors. Parentheses and braces are not among them, so ":not(p)" fails.
    return c.isLetterOrNumber() || QStringView(u" _-.#*:>+~[]=\"'").contains(c);
}

// A selector Qt checks at a cost it counts: plain characters and a few parts.
bool isPlainSelector(QStringView selector)
{
    if (selector.isEmpty() || selector.size() > MaxSelectorLength)
        return false;
    if (!std::all_of(selector.begin(), selector.end(), isSelectorCharacter))
        return false;
    // Counts runs of characters that are not combinators: "div > p.a b" has three parts, and "a>b"
    // has two.
    int parts = 0;
    bool inPart = false;
    for (const QChar c : selector) {
        const bool separates = c == u' ' || c == u'>' || c == u'+' || c == u'~';
        if (!separates && !inPart)
            ++parts;
        inPart = !separates;
    }
    return parts <= MaxSelectorParts;
}

QString withoutComments(QStringView sheet)
{
    QString text;
    text.reserve(sheet.size());
    for (qsizetype i = 0; i < sheet.size(); ++i) {
        if (sheet.sliced(i).startsWith(u"/*")) {
            const qsizetype end = sheet.indexOf(u"*/", i + 2);
            // An unclosed comment drops the rest of the sheet.
            if (end < 0)
                break;
            i = end + 1;
            continue;
        }
        if (sheet.sliced(i).startsWith(u"<!--")) {
            i += 3;
            continue;
        }
        if (sheet.sliced(i).startsWith(u"-->")) {
            i += 2;
            continue;
        }
        text += sheet[i];
    }
    return text;
}

// The end of the block that opens at the brace, nested blocks within; the
// text's end when it is not closed.
qsizetype blockEnd(QStringView text, qsizetype brace)
{
    // Counts braces from the opening one. For "{a{b}c}" from 0 the depth runs 1, 2, 1, 0, and the
    // index of the last brace is returned.
    int depth = 0;
    for (qsizetype i = brace; i < text.size(); ++i) {
        if (text[i] == u'{')
            ++depth;
        else if (text[i] == u'}' && --depth == 0)
            return i;
    }
    return text.size();
}

} // namespace

QString ReducedColour(QStringView value)
{
    // Three forms are accepted, all lowercased. Hex needs 3, 6 or 8 digits. rgb() or rgba() may
    // hold only digits, dots, commas, percent signs and spaces, and may be at most 40 characters.
    // A name is up to 32 ASCII letters, not checked against a list of colours.
    const QString colour = value.trimmed().toString().toLower();
    if (colour.startsWith(QLatin1Char('#'))) {
        const QStringView digits = QStringView(colour).sliced(1);
        const bool hex = std::all_of(digits.begin(), digits.end(), [](QChar c) {
            return c.isDigit() || (c >= u'a' && c <= u'f');
        });
        return hex && (digits.size() == 3 || digits.size() == 6 || digits.size() == 8) ? colour : QString();
    }
    if (colour.startsWith(QLatin1String("rgb(")) || colour.startsWith(QLatin1String("rgba("))) {
        const qsizetype open = colour.indexOf(QLatin1Char('('));
        if (!colour.endsWith(QLatin1Char(')')) || colour.size() > 40)
            return {};
        // The text between the first '(' and the closing ')'.
        const QStringView inner = QStringView(colour).sliced(open + 1, colour.size() - open - 2);
        const bool plain = std::all_of(inner.begin(), inner.end(), [](QChar c) {
            return c.isDigit() || c == u'.' || c == u',' || c == u'%' || c == u' ';
        });
        return plain ? colour : QString();
    }
    const bool named = !colour.isEmpty() && colour.size() <= 32
                       && std::all_of(colour.begin(), colour.end(), [](QChar c) { return c >= u'a' && c <= u'z'; });
    return named ? colour : QString();
}

QString ReducedFontFamilies(QStringView value)
{
    const QStringView families = value.trimmed();
    if (families.isEmpty() || families.size() > MaxFamiliesLength)
        return {};
    // Letters, digits, spaces, hyphen, underscore, comma, dot and quotes only; any other
    // character, such as ';' or '(', drops the whole list.
    const bool plain = std::all_of(families.begin(), families.end(), [](QChar c) {
        return c.isLetterOrNumber() || QStringView(u" -_,.'\"").contains(c);
    });
    return plain ? families.toString() : QString();
}

QString ReducedLengthAttribute(QStringView value)
{
    // Negative numbers are refused. A percentage is capped at 100 and kept; a bare or px number is
    // capped at MaxPageLength and rounded, so "120.6px" gives "121".
    const std::optional<TNumber> number = numberOf(value.trimmed());
    if (!number || number->Value < 0)
        return {};
    if (number->Unit == u"%")
        return QString::number(std::min(number->Value, 100.0), 'g', 10) + QLatin1Char('%');
    if (!number->Unit.isEmpty() && number->Unit != u"px")
        return {};
    return QString::number(std::round(std::min(number->Value, double(MaxPageLength))));
}

QString ReducedDeclarations(QStringView declarations)
{
    QList<std::pair<QString, QString>> kept;
    for (const QStringView declaration : splitOutside(declarations, u';')) {
        // A declaration without a colon is skipped. The name is lowercased, while the value keeps
        // its case for its reducer.
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0)
            continue;
        const QString name = declaration.first(colon).trimmed().toString().toLower();
        QStringView value = declaration.sliced(colon + 1).trimmed();
        bool important = false;
        // "!important" is taken off before the reducer sees the value and is put back after it.
        if (value.endsWith(u"!important", Qt::CaseInsensitive)) {
            important = true;
            value = value.chopped(10).trimmed();
        }
        for (const TKeptProperty &property : properties()) {
            if (property.Name != name)
                continue;
            QString reduced = property.Reduce(value);
            // A refused value is dropped and leaves any earlier kept value for that name in place.
            // An unknown name matches no entry and is dropped as well.
            if (reduced.isEmpty())
                break;
            if (important)
                reduced += QStringLiteral(" !important");
            // A later declaration of a property stands for an earlier one.
            kept.erase(std::remove_if(kept.begin(), kept.end(),
                                      [&property](const auto &entry) { return entry.first == property.KeptAs; }),
                       kept.end());
            // The property moves to the end: "color: red; margin: 0; color: blue" keeps margin,
            // then color blue.
            kept.append({property.KeptAs, reduced});
            break;
        }
    }
    QStringList text;
    for (const auto &[name, value] : kept)
        text.append(name + QStringLiteral(": ") + value);
    // Joined as "name: value; name: value", with no trailing semicolon.
    return text.join(QStringLiteral("; "));
}

TReducedStyleSheet ReduceStyleSheet(QStringView sheet)
{
    TReducedStyleSheet reduced;
    // Comments go first so that braces and semicolons inside them cannot end a rule.
    const QString text = withoutComments(sheet);
    const QStringView rest(text);
    // The next brace and semicolon are looked for again only once passed, so
    // a sheet of many rules is read once, not once for each rule.
    const auto nextOf = [&rest](QChar sign, qsizetype from, qsizetype &found) {
        // found holds the last hit and is searched again only once `from` has passed it. A miss is
        // stored as the text's size, so it is never searched again.
        if (found < from) {
            found = rest.indexOf(sign, from);
            if (found < 0)
                found = rest.size();
        }
        return found;
    };
    qsizetype nextBrace = -1;
    qsizetype nextSemicolon = -1;
    qsizetype at = 0;
    while (at < rest.size()) {
        // Stray closing braces and the white space between rules are skipped.
        if (rest[at].isSpace() || rest[at] == u'}') {
            ++at;
            continue;
        }
        const qsizetype brace = nextOf(u'{', at, nextBrace);
        if (rest[at] == u'@') {
            const qsizetype semicolon = nextOf(u';', at, nextSemicolon);
            // An at-rule ends at its semicolon when that comes before any brace, as in "@import
            // x;". Otherwise its whole block, nested rules included, is skipped.
            at = semicolon < brace ? semicolon + 1 : blockEnd(rest, brace) + 1;
            continue;
        }
        // Text with no brace left is a selector without a body, and ends the sheet.
        if (brace >= rest.size())
            break;
        const qsizetype end = blockEnd(rest, brace);
        // The body runs up to the matching brace, or to the text's end when the rule is unclosed.
        const QStringView body = rest.sliced(brace + 1, std::max<qsizetype>(end - brace - 1, 0));
        QStringList selectors;
        // Each comma-separated selector is judged alone, and the rule keeps those that pass.
        for (const QStringView selector : rest.sliced(at, brace - at).split(u',')) {
            if (isPlainSelector(selector.trimmed()))
                selectors.append(selector.trimmed().toString());
        }
        // A body with nested blocks is dropped whole.
        const QString declarations = body.contains(u'{') ? QString() : ReducedDeclarations(body);
        if (!selectors.isEmpty() && !declarations.isEmpty()) {
            reduced.Text += selectors.join(QStringLiteral(", ")) + QStringLiteral(" { ") + declarations
                            + QStringLiteral(" }\n");
            // Rules counts selectors, not rules: "p, h1 { ... }" adds two.
            reduced.Rules += selectors.size();
        }
        // Moves past the closing brace; for an unclosed rule this is past the text's end, which
        // ends the loop.
        at = end + 1;
    }
    return reduced;
}
