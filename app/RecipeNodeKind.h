#pragma once

#include <cstdint>

// The kinds of the main recipe list's rows, as their records store them.
enum class TRecipeNodeKind : std::uint8_t {
    Group = 0,
    Recipe = 1,
    // A kind ("Gattung") row below a group or at the top.
    Kind = 5,
};
