#pragma once

#include <QString>

// Number formats of the number edit, German whatever the system locale is.
enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// The value rounded to `precision` significant digits:
// - ffGeneral: shortest form, "1,5E20" style when the exponent is below -4 or
//   not below the precision;
// - ffExponent: "1,235E+03", the exponent with at least `digits` digits;
// - ffFixed, ffNumber, ffCurrency: `digits` decimals, ffNumber and ffCurrency
//   with thousands points, ffCurrency followed by " €"; a value with more whole
//   digits than the precision falls back to the exponent form.
// Values that are not finite give an empty text.
[[nodiscard]] QString FloatToStrF(double value, TFloatFormat format, int precision, int digits);

// As FloatToStrF, but the fixed forms show as many decimals beyond `digits` as
// the value has to `precision` significant digits, so that the text reads as
// the value: 0.003 with two digits gives "0,003", 1.5 gives "1,50".
[[nodiscard]] QString FloatToStrKeepingValue(double value, TFloatFormat format, int precision, int digits);

// The general form with 15 significant digits.
[[nodiscard]] QString FloatToStr(double value);
