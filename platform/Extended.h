#pragma once

#include <array>
#include <cstdint>

// The 10-byte x87 extended float of the data files, converted bit by bit so the
// result does not depend on what long double is on this machine.
namespace Extended {

using Bytes = std::array<std::uint8_t, 10>;

[[nodiscard]] Bytes fromDouble(double value);

// Rounds to the nearest double (ties to even); too large gives infinity.
[[nodiscard]] double toDouble(const Bytes &bytes);

}
