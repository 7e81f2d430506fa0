#include "TextRoutines.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

// The numbers a person types into a field, as a small grammar of its own. The
// tolerant reader of web pages (TextToFloat) skips what it does not know and
// glues the digits around it: typed, "2-3" would be 23. Here a text is one of
// these forms or no number at all:
//   number    1,5  1.5  1.250  1.234,50  ,5   (points group thousands when
//             every group after the first has three digits)
//   fraction  3/4  3 / 4
//   sign      ½  ¼  ¾
//   mixed     1 1/2  1½  1 ½
// each with a leading minus, and blanks at both ends.

namespace {

// Digits are [0-9]: a digit of another script is no number typed here.

const QRegularExpression &grouped()
{
    static const QRegularExpression form(QStringLiteral(R"(^([1-9][0-9]{0,2}(?:\.[0-9]{3})+)(?:,([0-9]*))?$)"));
    return form;
}

const QRegularExpression &plain()
{
    static const QRegularExpression form(QStringLiteral(R"(^([0-9]*)(?:[.,]([0-9]*))?$)"));
    return form;
}

const QRegularExpression &fraction()
{
    static const QRegularExpression form(QStringLiteral(R"(^(?:([0-9]+)\h+)?([0-9]+)\h*/\h*([0-9]+)$)"));
    return form;
}

const QRegularExpression &fractionSign()
{
    static const QRegularExpression form(QStringLiteral(R"(^(?:([0-9]+)\h*)?([\x{00BD}\x{00BC}\x{00BE}])$)"));
    return form;
}

double digitsValue(const QString &whole, const QString &decimals = QString())
{
    return QLocale::c().toDouble(QString(whole).remove(QLatin1Char('.')) + QLatin1Char('.') + decimals + QLatin1Char('0'));
}

double signValue(QChar sign)
{
    if (sign == QChar(0xBD))
        return 0.5;
    return sign == QChar(0xBC) ? 0.25 : 0.75;
}

// The value of a text without its sign, when it is one of the forms.
std::optional<double> unsignedValue(const QString &text)
{
    if (const QRegularExpressionMatch m = grouped().match(text); m.hasMatch())
        return digitsValue(m.captured(1), m.captured(2));
    if (const QRegularExpressionMatch m = plain().match(text); m.hasMatch()) {
        // A lone separator holds no digit.
        if (m.captured(1).isEmpty() && m.captured(2).isEmpty())
            return std::nullopt;
        return digitsValue(m.captured(1).isEmpty() ? QStringLiteral("0") : m.captured(1), m.captured(2));
    }
    if (const QRegularExpressionMatch m = fraction().match(text); m.hasMatch()) {
        const double divisor = digitsValue(m.captured(3));
        if (divisor == 0)
            return std::nullopt;
        const double whole = m.captured(1).isEmpty() ? 0.0 : digitsValue(m.captured(1));
        return whole + digitsValue(m.captured(2)) / divisor;
    }
    if (const QRegularExpressionMatch m = fractionSign().match(text); m.hasMatch()) {
        const double whole = m.captured(1).isEmpty() ? 0.0 : digitsValue(m.captured(1));
        return whole + signValue(m.captured(2).at(0));
    }
    return std::nullopt;
}

} // namespace

std::optional<double> ReadTypedNumber(const QString &text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return 0.0;
    const bool negative = typed.startsWith(QLatin1Char('-'));
    const std::optional<double> value = unsignedValue(negative ? typed.mid(1) : typed);
    // Digits beyond what a number holds, or a quotient of two, are no number.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return negative ? -*value : *value;
}
