#pragma once

#include "model/FoodTypes.h"
#include "model/RecipeUserFields.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The fields of a recipe that most recipes of a large collection leave empty:
// a recipe makes this block when it first stores a value other than the empty
// one in any of them, and keeps it from then on.
struct TRecipeRareFields {
    QString Comment;
    QString Link;
    QString Persons;
    QString User;
    // Lines of group name, ";" and the kind.
    QStringList GroupKinds;
    std::vector<std::int32_t> UsageDays;
    TRecipeUserFields UserFields;
    double AlcoholContent = 0;
    double CaloricValue = 0;
    double CostPerPortion = 0;
    double LastUsed = 0;
    std::int32_t OldGroupIndex = 0;
    TAllergens Allergens;
    std::uint16_t WeightPerPortion = 0;

    // The block of a recipe that has none: every field empty.
    [[nodiscard]] static const TRecipeRareFields &Empty();
};
