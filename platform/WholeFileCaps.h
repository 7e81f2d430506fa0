#pragma once

#include <QtGlobal>

// How large a file read whole into memory may be, per kind: far above what a
// real file of the kind holds, so that none is refused, and far below what
// memory holds, so that a damaged or sparse file is refused before its buffer
// is made.
namespace WholeFileCaps {

constexpr qint64 MB = qint64(1) << 20;

// A meal plan entry takes 282 bytes: some 230,000 entries, a household's
// plans for decades (the sample's plan has 4 KB).
inline constexpr qint64 MealPlan = 64 * MB;
// Shopping list entries, diet calendar days with their presets, and tips with
// their formatted texts: a sample file of each has at most 50 KB.
inline constexpr qint64 ShoppingList = 64 * MB;
inline constexpr qint64 DietCalendar = 64 * MB;
inline constexpr qint64 Tips = 64 * MB;
// A food selection holds at most 65,535 rows of 355 bytes, 23 MB.
inline constexpr qint64 FoodSelection = 32 * MB;
// The food table keeps a picture per food and group: thousands of foods with
// pictures (the sample table with its symbols has 330 KB).
inline constexpr qint64 FoodTable = 256 * MB;
// Settings, unit tables and the tables imported as text have some 10 KB.
inline constexpr qint64 SettingsText = 16 * MB;
inline constexpr qint64 TextTable = 16 * MB;
// One recipe with its pictures, as an exchange file or a text to import
// (an RTF holds its pictures as hexadecimal text).
inline constexpr qint64 SingleRecipe = 64 * MB;
inline constexpr qint64 RecipeText = 32 * MB;
// A recipe collection in an exchange format read whole, such as CookML.
inline constexpr qint64 RecipeCollection = 256 * MB;

}
