#pragma once

#include "model/RecipeTypes.h"
#include "util/MenuEntries.h"

#include <cstdint>

// The portion-size categories a recipe's types allow: bit i for category i.
// Main courses allow 1 to 9, desserts, starters, snacks and side dishes 2 to 9,
// the other types none.
[[nodiscard]] std::uint16_t PortionCategoryMask(TRecipeTypes types);
// One entry per allowed category, "<name> (<grams> g)", the category as tag.
[[nodiscard]] TMenuEntries PortionMenuEntries(std::uint16_t mask);
