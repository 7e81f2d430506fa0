#pragma once

#include <QString>

#include <cstdint>

// The text of an amount, in every window, document and file the program
// shows or writes one: each place names its form, the routine keeps a
// positive amount from reading as none.

// Amounts up to this are no amount.
inline constexpr double LeastAmount = 0.000001;
// The most decimals an amount's text gets; readers of amounts the program
// wrote take as many.
inline constexpr int MostAmountDigits = 6;

enum class TAmountFractions : std::uint8_t {
    // Decimals only.
    None,
    // Exactly 1/8 to 7/8 as "1/8" to "7/8"; nothing from 10.000.000 on.
    Eighths,
    // "1 1/4" where the eighths are exact, as the exchange texts write them;
    // nothing from 1.000.000.000 on.
    Mixed,
};

enum class TAmountDecimals : std::uint8_t {
    // The form's digits, none for a whole amount.
    NoneWhenWhole,
    // Always the form's digits ("2,00").
    Always,
    // At most the form's digits, without zeros at the end ("0,33", "1,5").
    Trimmed,
};

// How a place writes its amounts: its decimals where they keep an amount
// what it is, fractions, and the thousands point.
struct TAmountForm {
    int Digits = 2;
    TAmountFractions Fractions = TAmountFractions::Eighths;
    TAmountDecimals Decimals = TAmountDecimals::NoneWhenWhole;
    bool Grouped = false;
};

// Digits decimals without fractions, none for a whole amount ("1,5", "2").
[[nodiscard]] constexpr TAmountForm DecimalForm(int digits, bool grouped = false)
{
    return {.Digits = digits, .Fractions = TAmountFractions::None, .Grouped = grouped};
}
// Always Digits decimals, without fractions ("2,00").
[[nodiscard]] constexpr TAmountForm FixedForm(int digits, bool grouped)
{
    return {.Digits = digits, .Fractions = TAmountFractions::None, .Decimals = TAmountDecimals::Always,
            .Grouped = grouped};
}

// Whether the value is an amount: finite and above LeastAmount.
[[nodiscard]] bool IsAmount(double value);

// An amount above LeastAmount that the form's digits would show as 0 gets the
// decimals that show it (up to MostAmountDigits): "0,003" where two decimals
// give "0,00". No amount gives nothing in a form with fractions, else the
// number as the form writes it ("0,00"); so does a value that is no finite
// number: no text says "inf" or "nan".
[[nodiscard]] QString AmountToStr(double Amount, const TAmountForm &Form);
// Empty for amounts up to 0.000001 and from 10,000,000 on; the eighths 1/8 to
// 7/8 as fractions; otherwise Digits decimals, none for a whole amount.
[[nodiscard]] QString AmountToStr(double Amount, int Digits);
// Other callers name the digits first; that order must not compile.
QString AmountToStr(int Digits, double Amount) = delete;
