#pragma once

#include "util/NodeData.h"

#include <cstdint>

// The rows of the meal-plan tree, which the plan's documents walk too: a day
// row with the day in Values[0] and the day's text in column 0, below it one
// entry row per plan entry, carrying the entry's identifier as ID, its day and meal.
enum class TMenuNodeKind : std::uint8_t {
    Entry = 1,
    Day = 4,
};

[[nodiscard]] inline TMenuNodeKind MenuNodeKind(const TNodeData &row)
{
    return TMenuNodeKind(row.Kind);
}
