#pragma once

#include <cstdint>

// What a batch edit does with the chosen set S to each item's set T; the
// numbers are the positions of the dialogs' action choices.
enum class TSetAction : std::uint8_t {
    Add = 0,
    Remove = 1,
    Replace = 2,
};
