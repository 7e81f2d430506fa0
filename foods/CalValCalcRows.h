#pragma once

#include <QString>

class TFood;
class TScaleUnitList;

// The arithmetic of the calorific-value calculator's rows and totals. Energies
// are kilojoules; kcal only changes what the texts show.

// Grams of amount in the unit of that text for the food: pieces without a
// unit by the food's weight per piece, else through the scale unit of that
// name or plural, a piece unit that does not weigh the food's consistency
// again by the weight per piece; 0 without food or without a weight.
[[nodiscard]] double CalculatorRowWeight(double amount, const QString &unitText, const TFood *food,
                                         const TScaleUnitList &units);
// Kilojoules of the grams of the food; 0 for a food stored without values.
[[nodiscard]] double CalculatorRowEnergy(double grams, const TFood *food);
// A food stored without values counts in no sum of the list.
[[nodiscard]] bool CalculatorFoodCounts(const TFood *food);

// A row's energy rounded half to even, with thousands points: "3.000 kJ", "717 kCal".
[[nodiscard]] QString CalculatorEnergyText(double kilojoules, bool kcal);
// The list's energy, its kcal cut: "3.000 kJ", "716 kCal".
[[nodiscard]] QString CalculatorSumText(int totalEnergy, bool kcal);
// The energy of amount grams of the mixed list, cut, in plain digits ("1500 kJ");
// "0 kJ" while the list or the amount weighs nothing.
[[nodiscard]] QString CalculatorAmountEnergyText(int totalEnergy, int totalWeight, int amount, bool kcal);
