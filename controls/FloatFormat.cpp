/*
 * Turns doubles into German-style number text by rounding them once to a count of significant
 * digits with the C library's exponent notation. toDecimal yields the digits, decimal exponent,
 * sign and rounded value that every form reads. exponentForm assembles mantissa and exponent from
 * them, FloatToStrF picks the form by format and exponent, and the other two functions only choose
 * its arguments.
 */
#include "FloatFormat.h"

#include "platform/GermanFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

struct Decimal {
    QString digits; // significant digits without trailing zeros, at least "0"
    int exponent = 0; // the value is 0,digits × 10^exponent
    bool negative = false;
    double rounded = 0.0; // the value with those digits
};

Decimal toDecimal(double value, int precision)
{
    Decimal result;
    // Zero, including -0.0, counts as not negative, so it never shows a minus sign.
    result.negative = std::signbit(value) && value != 0.0;
    if (value == 0.0) {
        result.digits = QStringLiteral("0");
        return result;
    }
    char buffer[64];
    // %.*e with precision - 1 decimals gives precision significant digits: 1234.56 at precision 4
    // gives "1.235e+03".
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, std::fabs(value));
    // Reading that text back gives the value as rounded, with its sign restored.
    result.rounded = std::copysign(std::strtod(buffer, nullptr), value);
    const QString text = QString::fromLatin1(buffer);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    QString digits = text.left(e);
    digits.remove(QLatin1Char('.'));
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    result.digits = digits;
    // The C exponent belongs to the d.ddd form, and one more fits the 0,digits form: "1.235e+03"
    // gives digits "1235" and exponent 4.
    result.exponent = text.mid(e + 1).toInt() + 1;
    return result;
}

QString exponentForm(const Decimal &d, int precision, int exponentDigits, bool general)
{
    QString mantissa = d.digits.left(1);
    QString rest = d.digits.mid(1);
    // The exponent format shows exactly precision digits: digits "15" at precision 4 become
    // "1,500".
    if (!general)
        rest = rest.leftJustified(precision - 1, QLatin1Char('0'));
    if (!rest.isEmpty())
        mantissa += GermanFormat::decimalSeparator() + rest;
    // The zero Decimal has exponent 0, which would otherwise print E-1.
    const int exponent = d.digits == QLatin1String("0") ? 0 : d.exponent - 1;
    QString text = (d.negative ? QStringLiteral("-") : QString()) + mantissa + QLatin1Char('E');
    if (general) {
        text += QString::number(exponent);
    } else {
        text += exponent < 0 ? QLatin1Char('-') : QLatin1Char('+');
        text += QString::number(std::abs(exponent)).rightJustified(exponentDigits, QLatin1Char('0'));
    }
    return text;
}

}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits)
{
    if (!std::isfinite(value))
        return QString();
    precision = std::clamp(precision, 1, 18);
    digits = std::clamp(digits, 0, 18);
    const Decimal d = toDecimal(value, precision);
    double rounded = d.rounded;
    switch (format) {
    case TFloatFormat::ffGeneral: {
        // Scientific exponent below -4, or more whole digits than the precision: 0.00001 gives
        // "1E-5", and 123456 at precision 5 gives "1,2346E5".
        if (d.exponent - 1 < -4 || d.exponent > precision)
            return exponentForm(d, precision, 0, true);
        return GermanFormat::numberShortest(rounded);
    }
    case TFloatFormat::ffExponent: return exponentForm(d, precision, std::min(digits, 4), false);
    default: break;
    }
    // The fixed forms fall back to a two-digit exponent form when the whole digits exceed the
    // precision.
    if (d.exponent > precision)
        return exponentForm(d, precision, 2, false);
    // A value that rounds to zero shows no minus sign.
    if (std::round(std::fabs(rounded) * std::pow(10.0, digits)) == 0.0)
        rounded = 0.0;
    if (format == TFloatFormat::ffFixed)
        return GermanFormat::number(rounded, digits);
    const QString grouped = GermanFormat::numberGrouped(rounded, digits);
    return format == TFloatFormat::ffCurrency ? grouped + QStringLiteral(" €") : grouped;
}

QString FloatToStrKeepingValue(double value, TFloatFormat format, int precision, int digits)
{
    const bool fixedForm = format == TFloatFormat::ffFixed || format == TFloatFormat::ffNumber
                           || format == TFloatFormat::ffCurrency;
    if (fixedForm && std::isfinite(value) && value != 0.0) {
        const Decimal d = toDecimal(value, std::clamp(precision, 1, 18));
        // Decimals needed for every significant digit: 0.003 gives digits "3" and exponent -2, so
        // 1 - (-2) = 3; the caller's digits are never lowered.
        digits = std::max(digits, int(d.digits.size()) - d.exponent);
    }
    return FloatToStrF(value, format, precision, digits);
}

QString FloatToStr(double value)
{
    return FloatToStrF(value, TFloatFormat::ffGeneral, 15, 0);
}
