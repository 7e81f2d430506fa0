/*
 * Maps recipe flags, recipe types and meal numbers to their display names and stored keys through
 * fixed tables indexed by enum value, and joins the names of a flag or type set into one text.
 * Every single lookup goes through at(), which turns an index past a table's end into an empty
 * string, so a value cast from a file or a wider integer yields "" instead of reading outside the
 * array.
 */
#include "model/RecipeTypes.h"

#include <QStringList>

namespace {

// Indexed by TRecipeFlag value, so the order must follow the enum: RecipeFlagName(rfVegan) reads
// entry 2.
const std::array<QString, RecipeFlagCount> flagNames{
    QStringLiteral("enthält Schweinefleisch"), QStringLiteral("vegetarisch"), QStringLiteral("vegan"),
    QStringLiteral("koscher"), QStringLiteral("Vollwertkost"), QStringLiteral("für Diabetiker geeignet"),
    QStringLiteral("fettarm"), QStringLiteral("kalorienarm"),
};
// Kept in step with flagNames and the enum, since filter files store these texts.
const std::array<QString, RecipeFlagCount> flagKeys{
    QStringLiteral("rfPork"), QStringLiteral("rfVegetarian"), QStringLiteral("rfVegan"),
    QStringLiteral("rfKosher"), QStringLiteral("rfWholeFood"), QStringLiteral("rfDiabeticSuited"),
    QStringLiteral("rfLowFat"), QStringLiteral("rfLowCalories"),
};
const std::array<QString, RecipeTypeCount> typeNames{
    QStringLiteral("Hauptspeise"), QStringLiteral("Nachspeise"), QStringLiteral("Vorspeise"),
    QStringLiteral("Snack"), QStringLiteral("Beilage"), QStringLiteral("Süßspeise"), QStringLiteral("Getränk"),
};
const std::array<QString, RecipeTypeCount> typeKeys{
    QStringLiteral("rtMainCourse"), QStringLiteral("rtDessert"), QStringLiteral("rtStarter"),
    QStringLiteral("rtSnack"), QStringLiteral("rtSuppplement"), QStringLiteral("rtSweets"), QStringLiteral("rtDrink"),
};
// Entry 0 is empty so meal 0 has no name; meal 1 reads entry 1.
const std::array<QString, MealCount> mealNames{
    QString(), QStringLiteral("Frühstück"), QStringLiteral("Brunch"), QStringLiteral("Mittagessen"),
    QStringLiteral("Abendessen"), QStringLiteral("Nachtmahl"),
};

template<typename Array>
QString at(const Array &names, unsigned index)
{
    // An index at or past the end gives an empty string, e.g. a TRecipeFlag cast from 9.
    return index < names.size() ? names[index] : QString();
}

} // namespace

QString RecipeFlagName(TRecipeFlag flag)
{
    return at(flagNames, unsigned(flag));
}

QString RecipeFlagKey(TRecipeFlag flag)
{
    return at(flagKeys, unsigned(flag));
}

QString RecipeTypeName(TRecipeType type)
{
    return at(typeNames, unsigned(type));
}

QString RecipeTypeKey(TRecipeType type)
{
    return at(typeKeys, unsigned(type));
}

QString RecipeFlagsText(TRecipeFlags flags)
{
    QStringList names;
    // Walks the values in enum order, so the text follows value order, not insertion: {rfVegan,
    // rfPork} lists entry 0 then entry 2. An empty set joins to an empty string.
    for (int i = 0; i < RecipeFlagCount; ++i) {
        if (flags.contains(TRecipeFlag(i)))
            names.append(flagNames[std::size_t(i)]);
    }
    return names.join(QStringLiteral(", "));
}

QString RecipeTypesText(TRecipeTypes types)
{
    QStringList names;
    for (int i = 0; i < RecipeTypeCount; ++i) {
        if (types.contains(TRecipeType(i)))
            names.append(typeNames[std::size_t(i)]);
    }
    return names.join(QStringLiteral(", "));
}

QString MealName(int meal)
{
    // Negative meals give an empty string, as do meals at or above MealCount.
    return meal >= 0 ? at(mealNames, unsigned(meal)) : QString();
}
