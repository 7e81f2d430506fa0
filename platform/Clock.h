#pragma once

#include <QDateTime>

#include <cstdint>
#include <functional>

// The one source of the current time and of random numbers, so that identifiers,
// proposals and generated meal plans can be reproduced in tests.
namespace Clock {

[[nodiscard]] QDateTime currentDateTime();
// Days since 30 December 1899, local time.
[[nodiscard]] double now();
[[nodiscard]] double today();

// A random whole number from 0 to bound - 1; 0 when bound is below 1.
[[nodiscard]] int random(int bound);

// Tests fix the clock and the random sequence; an empty function restores the system.
void setTimeSource(std::function<QDateTime()> source);
void seedRandom(std::uint32_t seed);

}
