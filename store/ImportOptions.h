#pragma once

#include <QFlags>
#include <QString>

#include <cstdint>

// What an import takes over besides the recipes; the bit values are those the
// import dialogs hand to the loaders.
enum class TImportOption : std::uint16_t {
    RecipeGroups = 0x0004,
    Foods = 0x0010,
    FoodGroups = 0x0020,
    // US units are converted to metric ones.
    ConvertUSUnits = 0x0080,
    // Sections in the ingredients and the steps.
    Sections = 0x0100,
};
Q_DECLARE_FLAGS(TImportOptions, TImportOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TImportOptions)

// How a recipe exchange file is taken into the import lists.
struct TExchangeFileImport {
    // When given, the source of every recipe read.
    QString Source;
    // When given, they stand for the group names the file carries.
    QString RecipeGroupName;
    QString FoodGroupName;
    TImportOptions Options;
};
