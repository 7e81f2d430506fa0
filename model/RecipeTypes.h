#pragma once

#include "model/EnumSet.h"

#include <QString>

#include <array>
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

inline constexpr int RecipeFlagCount = 8;
inline constexpr int RecipeTypeCount = 7;

// German names as texts show them, and the identifiers filter files store.
[[nodiscard]] QString RecipeFlagName(TRecipeFlag flag);
[[nodiscard]] QString RecipeFlagKey(TRecipeFlag flag);
[[nodiscard]] QString RecipeTypeName(TRecipeType type);
// "rtSuppplement" keeps the spelling stored filter files carry.
[[nodiscard]] QString RecipeTypeKey(TRecipeType type);
// The names of the set members in value order, joined by ", ".
[[nodiscard]] QString RecipeFlagsText(TRecipeFlags flags);
[[nodiscard]] QString RecipeTypesText(TRecipeTypes types);

// The order in which the courses of a meal are listed.
inline constexpr std::array<TRecipeType, RecipeTypeCount> CourseOrder{
    TRecipeType::rtStarter, TRecipeType::rtMainCourse, TRecipeType::rtSnack, TRecipeType::rtSupplement,
    TRecipeType::rtDessert, TRecipeType::rtSweets,     TRecipeType::rtDrink,
};

// Portion categories: the weight of one portion of each kind of dish.
struct TPortionCategory {
    const char *Name;
    int Grams;
};
inline constexpr int PortionCategoryCount = 10;
inline constexpr std::array<TPortionCategory, PortionCategoryCount> PortionWeightTable{{
    {"Unbekannt", 0},
    {"Komplette Mahlzeit", 500},
    {"Vorspeise: Eintopf/Suppe", 250},
    {"Fleisch, Geflügel, Wild, Fisch", 200},
    {"Fleisch, Geflügel, Wild, Fisch mit Knochen", 300},
    {"Wurst", 150},
    {"Beilage: Gemüse", 200},
    {"Beilage: Kartoffeln", 200},
    {"Beilage: Nudeln", 100},
    {"Beilage: Reis", 100},
}};

// The meals of a meal-plan entry; 0 has no name.
inline constexpr int MealCount = 6;
[[nodiscard]] QString MealName(int meal);
