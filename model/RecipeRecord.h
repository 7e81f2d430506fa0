#pragma once

#include "model/RecipeTypes.h"

#include <cstdint>

// Flag words of older recipe records: bit i of the word maps to a flag or
// type as each layout had it.

// Records up to "2.30": types and flags in one word; bit 11 meant no pork.
void ConvertOldRecipeFlagWord(std::uint16_t word, TRecipeFlags &flags, TRecipeTypes &types);
// Records after "2.30" up to "4.02".
[[nodiscard]] TRecipeFlags ConvertRecipeFlagWordV402(std::uint16_t word);
// Records after "4.02" up to "4.30".
[[nodiscard]] TRecipeFlags ConvertRecipeFlagWordV430(std::uint16_t word);
