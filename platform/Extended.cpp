#include "Extended.h"

#include <bit>
#include <limits>

namespace {

constexpr int ExtendedBias = 16383;
constexpr int DoubleBias = 1023;
constexpr std::uint64_t TopBit = std::uint64_t(1) << 63;

Extended::Bytes pack(bool negative, int exponentField, std::uint64_t mantissa)
{
    Extended::Bytes bytes{};
    for (int i = 0; i < 8; ++i)
        bytes[i] = std::uint8_t(mantissa >> (8 * i));
    const unsigned signAndExponent = (negative ? 0x8000u : 0u) | unsigned(exponentField & 0x7FFF);
    bytes[8] = std::uint8_t(signAndExponent);
    bytes[9] = std::uint8_t(signAndExponent >> 8);
    return bytes;
}

// Rounds mantissa >> shift to nearest, ties to even; shift is 1 to 64.
std::uint64_t shiftRounded(std::uint64_t mantissa, int shift)
{
    if (shift >= 64) {
        // Shifting 64 places leaves only the rounding: 1 when the mantissa is above half of 2^64,
        // that is above TopBit; an exact tie goes to the even 0, and any larger shift is always
        // below half.
        const bool above = shift == 64 && mantissa > TopBit;
        return above ? 1 : 0;
    }
    const std::uint64_t kept = mantissa >> shift;
    const std::uint64_t rest = mantissa & ((std::uint64_t(1) << shift) - 1);
    const std::uint64_t half = std::uint64_t(1) << (shift - 1);
    if (rest > half || (rest == half && (kept & 1)))
        return kept + 1;
    return kept;
}

}

namespace Extended {

Bytes fromDouble(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = bits >> 63;
    const int exponent = int((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);

    if (exponent == 0 && fraction == 0)
        return pack(negative, 0, 0);
    if (exponent == 0x7FF) {
        // Infinity keeps only the integer bit; a NaN also sets the top fraction bit, making it
        // quiet, with its payload shifted beneath it.
        const std::uint64_t mantissa = fraction == 0 ? TopBit : (TopBit | (std::uint64_t(1) << 62) | (fraction << 11));
        return pack(negative, 0x7FFF, mantissa);
    }
    if (exponent == 0) {
        // Subnormal doubles are normal numbers in the wider exponent range.
        const int highest = 63 - std::countl_zero(fraction);
        // Fraction 1, the value 2^-1074, has highest 0 and gives exponent field 15309 with
        // mantissa TopBit.
        return pack(negative, highest - 1074 + ExtendedBias, fraction << (63 - highest));
    }
    // The exponent is rebiased and the integer bit, implicit in a double, is set: 1.0 gives field
    // 16383 and mantissa TopBit.
    return pack(negative, exponent - DoubleBias + ExtendedBias, TopBit | (fraction << 11));
}

double toDouble(const Bytes &bytes)
{
    std::uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i)
        mantissa = (mantissa << 8) | bytes[i];
    const unsigned signAndExponent = unsigned(bytes[8]) | (unsigned(bytes[9]) << 8);
    const bool negative = signAndExponent & 0x8000;
    const int exponentField = int(signAndExponent & 0x7FFF);
    const std::uint64_t sign = negative ? TopBit : 0;

    if (exponentField == 0x7FFF) {
        // Ignoring the integer bit, an empty fraction is infinity; any other is a NaN, whose
        // payload and sign are dropped.
        if ((mantissa << 1) == 0)
            return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (mantissa == 0)
        return std::bit_cast<double>(sign);

    // Field 0 stands for the same scale as field 1; the mantissa is then shifted until its top bit
    // is set, lowering the exponent, so a mantissa with a clear integer bit is normalized too.
    int exponent = (exponentField == 0 ? 1 : exponentField) - ExtendedBias;
    const int leadingZeros = std::countl_zero(mantissa);
    mantissa <<= leadingZeros;
    exponent -= leadingZeros;

    if (exponent > DoubleBias)
        return std::bit_cast<double>(sign | (std::uint64_t(0x7FF) << 52));
    if (exponent >= 1 - DoubleBias) {
        // Keeps the top 53 bits; rounding up from all ones yields 2^53, which is halved with the
        // exponent raised and may then overflow.
        std::uint64_t significand = shiftRounded(mantissa, 11);
        if (significand == (std::uint64_t(1) << 53)) {
            significand >>= 1;
            ++exponent;
            if (exponent > DoubleBias)
                return std::bit_cast<double>(sign | (std::uint64_t(0x7FF) << 52));
        }
        const std::uint64_t field = std::uint64_t(exponent + DoubleBias) << 52;
        return std::bit_cast<double>(sign | field | (significand & ((std::uint64_t(1) << 52) - 1)));
    }
    // Subnormal result; a carry into bit 52 yields the smallest normal by itself.
    const int shift = 11 + (1 - DoubleBias - exponent);
    return std::bit_cast<double>(sign | shiftRounded(mantissa, shift));
}

}
