/*
 * Turns an amount into German-formatted text in one of three fraction styles. AmountToStr first
 * replaces a non-finite value through FiniteOrNone and then picks the style from the form. Eighths
 * and Mixed give nothing outside their range and fall back to decimalText when no fraction fits.
 * decimalText uses neededDigits to widen the decimals so a small positive amount does not print as
 * 0.
 */
#include "util/AmountText.h"

#include "platform/GermanFormat.h"
#include "util/NumberBounds.h"

#include <QtGlobal>

#include <cmath>

namespace {

// Below this a fraction of an amount is none.
constexpr double WholeTolerance = 0.000001;
// The exchange texts take an amount this close to an eighth as that eighth.
constexpr double EighthTolerance = 0.00001;

// The form's decimals, or more where they would round a real amount to 0.
int neededDigits(double amount, int digits)
{
    // Example: 0.003 with two digits gives round(0.3) = 0, so three digits give round(3) = 3 and
    // the loop stops at 3. A form asking for more than MostAmountDigits keeps its count.
    digits = qBound(0, digits, 15);
    if (amount > LeastAmount) {
        while (digits < MostAmountDigits && std::round(amount * std::pow(10.0, digits)) == 0.0)
            ++digits;
    }
    return digits;
}

QString decimalText(double amount, const TAmountForm &form)
{
    // An amount within WholeTolerance above a whole number counts as whole, so 2.0000001 shows as
    // "2".
    const bool whole = amount - std::floor(amount) < WholeTolerance;
    const int digits = whole && form.Decimals != TAmountDecimals::Always ? 0 : neededDigits(amount, form.Digits);
    QString text = form.Grouped ? GermanFormat::numberGrouped(amount, digits) : GermanFormat::number(amount, digits);
    // The digits > 0 guard matters: a whole amount has no decimals, and chopping zeros from "10"
    // would give "1".
    if (form.Decimals == TAmountDecimals::Trimmed && digits > 0) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(GermanFormat::decimalSeparator()))
            text.chop(1);
    }
    return text;
}

QString eighthText(double amount)
{
    // Only exact values match. 0.3 finds none and goes on to decimals.
    static const struct { double value; const char *text; } eighths[] = {
        {0.125, "1/8"}, {0.25, "1/4"}, {0.375, "3/8"}, {0.5, "1/2"},
        {0.625, "5/8"}, {0.75, "3/4"}, {0.875, "7/8"},
    };
    for (const auto &eighth : eighths) {
        if (amount == eighth.value)
            return QString::fromLatin1(eighth.text);
    }
    return {};
}

// "2", "1/2", "1 1/4" where the amount is that close to an eighth; empty
// otherwise, and for an amount that would read as none.
QString mixedEighthText(double amount)
{
    // The tolerance makes 1.9999999 count as whole 2. Example 1.25: whole 1, eighths 2, then
    // reduced to "1 1/4".
    const double whole = std::floor(amount + WholeTolerance);
    const double eighths = (amount - whole) * 8;
    const double nearest = std::round(eighths);
    if (std::abs(eighths - nearest) >= EighthTolerance || whole + nearest == 0)
        return {};
    const int part = int(nearest);
    // part 8 comes from a remainder just below one whole and adds one to the whole; part 0 gives
    // the whole alone, such as "2".
    if (part == 0 || part == 8)
        return QString::number(qint64(whole) + part / 8);
    int numerator = part;
    int denominator = 8;
    // part is 1 to 7 here, so halving ends: 6/8 becomes 3/4.
    while (numerator % 2 == 0) {
        numerator /= 2;
        denominator /= 2;
    }
    const QString fraction = QString::number(numerator) + QLatin1Char('/') + QString::number(denominator);
    return whole > 0 ? QString::number(qint64(whole)) + QLatin1Char(' ') + fraction : fraction;
}

}

bool IsAmount(double value)
{
    return FiniteOrNone(value) > LeastAmount;
}

QString AmountToStr(double Amount, const TAmountForm &Form)
{
    Amount = FiniteOrNone(Amount);
    switch (Form.Fractions) {
    case TAmountFractions::None:
        return decimalText(Amount, Form);
    case TAmountFractions::Eighths:
        // Eighths give nothing up to LeastAmount and from AmountBound on.
        if (!(Amount > LeastAmount) || Amount >= AmountBound)
            return {};
        if (QString eighth = eighthText(Amount); !eighth.isEmpty())
            return eighth;
        return decimalText(Amount, Form);
    case TAmountFractions::Mixed:
        if (!(Amount > LeastAmount) || Amount >= 1000000000.0)
            return {};
        if (QString mixed = mixedEighthText(Amount); !mixed.isEmpty())
            return mixed;
        return decimalText(Amount, Form);
    }
    // Reached only for a Fractions value outside the three listed.
    return {};
}

QString AmountToStr(double Amount, int Digits)
{
    // The other fields keep the TAmountForm defaults: eighths as fractions, no decimals for a
    // whole amount, no grouping.
    return AmountToStr(Amount, TAmountForm{.Digits = Digits});
}
