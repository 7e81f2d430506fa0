#pragma once

#include <QString>

#include <array>
#include <cstdint>

// Fixed names the program shows or writes: shops, energy units, the elements
// of the recipe view and the recipe exchange formats.

struct TDealerName {
    QString Display;
    // The form the price-comparison site uses.
    QString Canonical;
};

inline const std::array<TDealerName, 7> DealerNames{{
    {QStringLiteral("Aldi Süd"), QStringLiteral("ALDI-Sued")},
    {QStringLiteral("Aldi Nord"), QStringLiteral("ALDI-Nord")},
    {QStringLiteral("Lidl"), QStringLiteral("LIDL")},
    {QStringLiteral("Rewe"), QStringLiteral("REWE")},
    {QStringLiteral("Edeka"), QStringLiteral("EDEKA")},
    {QStringLiteral("Penny"), QStringLiteral("PENNY")},
    {QStringLiteral("Netto"), QStringLiteral("NETTO")},
}};

// Indexed by the caloric scale: 0 kilojoules, 1 kilocalories.
inline const std::array<QString, 2> EnergyUnitNames{QStringLiteral("kJ"), QStringLiteral("kCal")};

inline constexpr int RecipeViewElementCount = 16;

// Bit i of TRecipeViewElements; the saved views use these names as keys too.
inline const std::array<QString, RecipeViewElementCount> RecipeViewElementNames{
    QStringLiteral("Beschreibung"), QStringLiteral("Trenner"),
    QStringLiteral("Vor- und Zubereitungszeit"), QStringLiteral("Rezeptbild"),
    QStringLiteral("Beilagen"), QStringLiteral("Gewicht"), QStringLiteral("Brennwert"),
    QStringLiteral("Alkoholgehalt"), QStringLiteral("Nährwerte"), QStringLiteral("Allergene"),
    QStringLiteral("Preis"), QStringLiteral("Personen"),
    QStringLiteral("Änderungs- und Verwendungsdaten"), QStringLiteral("Links"),
    QStringLiteral("Rezepteigenschaften"), QStringLiteral("Unbekannt"),
};

// The settings keys of the elements; "Unbekannt" is never stored.
inline const std::array<QString, RecipeViewElementCount - 1> RecipeViewElementKeys{
    QStringLiteral("Data_Descriptions"), QStringLiteral("Data_Divider"),
    QStringLiteral("Data_Times"), QStringLiteral("Data_Images"),
    QStringLiteral("Data_Supplements"), QStringLiteral("Data_Weight"),
    QStringLiteral("Data_CaloricValue"), QStringLiteral("Data_AlcoholContent"),
    QStringLiteral("Data_FoodValues"), QStringLiteral("Data_Allergens"),
    QStringLiteral("Data_Cost"), QStringLiteral("Data_Persons"),
    QStringLiteral("Data_LastUsed"), QStringLiteral("Data_Link"), QStringLiteral("Data_Flags"),
};

// The recipe formats the detectors tell apart.
enum class TRecipeFormat : std::uint8_t {
    Unknown = 0,
    Kulinaro = 1,  // the program's own recipe database
    CookML = 2,
    MealMaster = 3,
    RezKonv = 4,
    RezKonvEnglish = 5,
    ExchangeFile = 6, // one recipe in the program's exchange file
};

inline constexpr int RecipeFormatCount = 7;

struct TRecipeFormatName {
    QString Name;
    // Empty for the unknown format.
    QString Extension;
};

// Indexed by TRecipeFormat.
inline const std::array<TRecipeFormatName, RecipeFormatCount> RecipeFormatNames{{
    {QStringLiteral("Unbekannt"), QString()},
    {QStringLiteral("Kulinaro"), QStringLiteral(".rez")},
    {QStringLiteral("CookML"), QStringLiteral(".cml")},
    {QStringLiteral("Meal-Master"), QStringLiteral(".mm")},
    {QStringLiteral("RezKonv"), QStringLiteral(".rk")},
    {QStringLiteral("RezKonv englisch"), QStringLiteral(".rk")},
    {QStringLiteral("Austauschdatei"), QStringLiteral(".ref")},
}};

[[nodiscard]] inline const TRecipeFormatName &RecipeFormatName(TRecipeFormat format)
{
    return RecipeFormatNames[std::size_t(format) < RecipeFormatNames.size() ? std::size_t(format) : 0];
}
