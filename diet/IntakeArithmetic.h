#pragma once

#include <QString>

#include <cstdint>

// The energy of one diet entry of the consumption and intake dialogs, in whole
// kJ (halves to the even neighbour), and when their OK applies.

[[nodiscard]] int RoundedEnergy(double kilojoules);
// A value typed in the unit shown; the unit kcal converts it to kJ.
[[nodiscard]] int IndividualEnergy(int value, std::uint8_t caloricScale);
// The value an entry's energy shows in its edit when it is edited.
[[nodiscard]] int IndividualValueOf(int kilojoules, std::uint8_t caloricScale);
// Minutes of an activity of kJ per kg and hour at a body weight in grams.
[[nodiscard]] int ActivityDayEnergy(int minutes, int weightGrams, double kilojoulesPerKgHour);
// The whole minutes such an activity takes for some kJ; 0 without a weight or a rate.
[[nodiscard]] int ActivityMinutes(int kilojoules, int weightGrams, double kilojoulesPerKgHour);
// A preset's total kJ per kg at a body weight in grams.
[[nodiscard]] int PresetDayEnergy(double totalKilojoulesPerKg, int weightGrams);
[[nodiscard]] int RecipePortionsEnergy(int portions, double kilojoulesPerPortion);
// Nothing without a weight per portion.
[[nodiscard]] int RecipeGramsEnergy(int grams, double gramsPerPortion, double kilojoulesPerPortion);
[[nodiscard]] int FoodPiecesEnergy(int pieces, double gramsPerPiece, double kilojoulesPer100g);
[[nodiscard]] int FoodGramsEnergy(int grams, double kilojoulesPer100g);

// The energy of one entry whole and grouped in the unit shown ("2.093").
[[nodiscard]] QString EntryEnergyText(int kilojoules, std::uint8_t caloricScale);
// A description, some energy and at least one day.
[[nodiscard]] bool EntryCanBeConfirmed(const QString &description, int energy, int dayCount);
