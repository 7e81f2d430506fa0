#pragma once

#include "model/FoodTypes.h"

#include <QString>

// Amounts in a food's stock unit, nutrient milligrams as text, the German
// names of allergens, food properties and consistencies, and the conversion
// of sets stored by older versions.

// "250 ml", "1,2 kg", "2" (pieces have no unit and no decimals).
[[nodiscard]] QString FormatAmount(TStockUnit stockUnit, TSubstanceCharacter character, double amount);
// Between stock units; conversions with pieces need a weight per piece above 0,
// else the amount comes back unchanged.
[[nodiscard]] double ConvertAmount(TStockUnit fromUnit, TStockUnit toUnit, double amount, double weightPerPiece);
// "999,500 mg", "1,5 g", "2 g".
[[nodiscard]] QString FormatMilligrams(double value);

// "Gluten (Klebereiweiß)", or "Gluten" in the short form.
[[nodiscard]] QString AllergenName(TAllergen allergen, bool shortForm = false);
// The names of the set in value order, joined by ", ".
[[nodiscard]] QString AllergenText(TAllergens allergens, bool shortForm);
[[nodiscard]] QString FoodFlagName(TFoodFlag flag);
// Empty for chUnknown.
[[nodiscard]] QString SubstanceCharacterName(TSubstanceCharacter character);

// Allergen sets of records from 4.30 up to before 4.62.
[[nodiscard]] TAllergens ConvertOldAllergens(std::uint16_t old);
// Food property bytes of records older than 2.30.
[[nodiscard]] TFoodFlags ConvertOldFoodFlags(std::uint8_t old);
// Food property bytes of records from 2.30 up to before 4.30.
[[nodiscard]] TFoodFlags ConvertFoodFlagsV430(std::uint8_t old);

// Blanks, A to Z, a to z and the German umlauts and sharp s; nothing else.
[[nodiscard]] QString LettersOnly(const QString &text);
