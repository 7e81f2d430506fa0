#pragma once

#include <QString>

// One small number for every data field that is shown in a column, picked
// from a list, imported, filtered on or written to a CSV line. Each class
// answers the text getters only for its own codes.
namespace FieldCode {
inline constexpr int Flags = 0;
inline constexpr int CaloricValue = 10;
inline constexpr int AlcoholContent = 11;
inline constexpr int FirstNutrient = 12; // Carbohydrate
inline constexpr int LastNutrient = 37;  // Zinc
inline constexpr int Allergens = 38;
inline constexpr int IngredientAmount = 40;
inline constexpr int IngredientForm = 41;
inline constexpr int IngredientGroup = 42;
inline constexpr int IngredientName = 43;
inline constexpr int IngredientType = 44;
inline constexpr int IngredientUnit = 45;
inline constexpr int OperationSkill = 46;
inline constexpr int OperationText = 47;
inline constexpr int OperationTime = 48;
inline constexpr int OperationOptional = 49;
inline constexpr int Name = 50;
inline constexpr int Group = 51;
inline constexpr int Kind = 52;
inline constexpr int BLS = 53;
inline constexpr int EAN = 54;
inline constexpr int Character = 55;
inline constexpr int Manufacturer = 56;
inline constexpr int Trademark = 57;
inline constexpr int Dealer = 58;
inline constexpr int CostPerPortion = 59;
inline constexpr int CostPerUnit = 60;
inline constexpr int WeightPerUnit = 61;
inline constexpr int Portions = 62;
inline constexpr int Origin = 63;
inline constexpr int Rating = 64;
inline constexpr int Skill = 65;
inline constexpr int Source = 66;
inline constexpr int Stock = 67;
inline constexpr int Supplements = 68;
inline constexpr int Type = 69;
inline constexpr int Link = 70;
inline constexpr int Persons = 71;
inline constexpr int User = 72;
inline constexpr int Comment = 73;
inline constexpr int CookingTime = 74;
inline constexpr int PreparationTime = 75;
inline constexpr int LastUsed = 76;
inline constexpr int AdditionTime = 77;
inline constexpr int Timestamp = 78;
inline constexpr int DealerCity = 80;
inline constexpr int DealerEmail = 81;
inline constexpr int DealerHouseNumber = 82;
inline constexpr int DealerOpeningHours = 83;
inline constexpr int DealerPhone = 84;
inline constexpr int DealerPostcode = 85;
inline constexpr int DealerAddress = 86;
inline constexpr int DealerURL = 87;
inline constexpr int PersonBirthday = 90;
inline constexpr int PersonGender = 91;
inline constexpr int PersonHeight = 92;
inline constexpr int PersonWeights = 93;
inline constexpr int FirstUserField = 100;
inline constexpr int LastUserField = 105;
inline constexpr int Picture = 201;
inline constexpr int TotalTime = 202;
inline constexpr int Visibility = 203;

[[nodiscard]] constexpr bool IsNutrient(int code)
{
    return code >= FirstNutrient && code <= LastNutrient;
}

[[nodiscard]] constexpr bool IsUserField(int code)
{
    return code >= FirstUserField && code <= LastUserField;
}

// The user field's place (0 to 5) of its code.
[[nodiscard]] constexpr int UserFieldIndex(int code)
{
    return code - FirstUserField;
}
}

// The English key of stored files ("FoodValue.Fat"); empty for codes without one.
// The user fields 100 to 105 have the key "UserData" and their digit.
[[nodiscard]] QString FieldCodeKey(int code);
// The German title ("Nährwert-Fett"); empty for codes without one. The user
// fields take their titles from the recipe list's captions.
[[nodiscard]] QString FieldCodeTitle(int code);
// The title after its first "-", as menus and nutrient lists show it ("Fett").
[[nodiscard]] QString FieldCodeShortTitle(int code);
// The title before its first "-", by which menus group entries ("Nährwert").
[[nodiscard]] QString FieldCodeGroupTitle(int code);
