#pragma once

#include "model/EnumSet.h"

#include <cstdint>

// The kinds the food and recipe filters share; the numbers are those the
// filter files store.

// How a set criterion reads: off, free of the chosen items, or holding all of them.
enum class TFilterFlagStyle : std::uint8_t {
    fsNone = 0,
    fsFalse = 1,
    fsTrue = 2,
};

enum class TFilterOption : std::uint8_t {
    foLiteral = 0,
    foCaseSensitive = 1,
    foExcludeFlags = 2,
};
using TFilterOptions = EnumSet<TFilterOption, std::uint8_t>;
