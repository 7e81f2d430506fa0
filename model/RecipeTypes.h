#pragma once

#include "model/EnumSet.h"

#include <cstdint>

enum class TRecipeFlag : std::uint8_t {
    rfPork = 0,
    rfVegetarian,
    rfVegan,
    rfKosher,
    rfWholeFood,
    rfDiabeticSuited,
    rfLowFat,
    rfLowCalories,
};
using TRecipeFlags = EnumSet<TRecipeFlag, std::uint8_t>;

enum class TRecipeType : std::uint8_t {
    rtMainCourse = 0,
    rtDessert,
    rtStarter,
    rtSnack,
    rtSupplement,
    rtSweets,
    rtDrink,
};
using TRecipeTypes = EnumSet<TRecipeType, std::uint8_t>;

// What an ingredient line stands for.
enum class TIngredientType : std::uint8_t {
    None = 0,
    Food = 1,
    Recipe = 2,
    Text = 3,
};
