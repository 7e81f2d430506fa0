#pragma once

#include "model/EnumSet.h"

#include <cstdint>

// The kinds the food side of the model shares with recipes and ingredients;
// the numbers are those the data files store.

enum class TAllergen : std::uint8_t {
    alCrustacean = 0,
    alEgg,
    alFish,
    alFructose,
    alGluten,
    alLactose,
    alLupin,
    alMollusc,
    alMustard,
    alNuts,
    alPeanut,
    alProtein,
    alSaddlery,
    alSesame,
    alSoya,
    alSulfite,
};
inline constexpr int AllergenCount = 16;
using TAllergens = EnumSet<TAllergen, std::uint16_t>;

enum class TFoodFlag : std::uint8_t {
    ffPork = 0,
    ffVegetarian,
    ffVegan,
    ffKosher,
};
inline constexpr int FoodFlagCount = 4;
using TFoodFlags = EnumSet<TFoodFlag, std::uint8_t>;

// The consistency of a food or the substance a unit weighs.
enum class TSubstanceCharacter : std::uint8_t {
    chUnknown = 0,
    chGas,
    chFluid,
    chSolid,
};
inline constexpr int SubstanceCharacterCount = 4;
using TSubstanceCharacters = EnumSet<TSubstanceCharacter, std::uint8_t>;

enum class TCaloricScale : std::uint8_t {
    csJoule = 0,
    csCalories,
};

// The unit a food's stock is kept in.
enum class TStockUnit : std::uint8_t {
    Milligram = 0,
    Gram = 1,
    Kilogram = 2,
    Pieces = 3,
};
