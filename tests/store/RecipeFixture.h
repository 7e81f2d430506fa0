#pragma once

#include "model/Origin.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"

#include <QImage>

#include <gtest/gtest.h>

// A recipe database with two recipe groups and one origin; the recipe
// "Linsensuppe" is in both groups, with a kind in the first.
struct RecipeFixture : ::testing::Test {
    static inline const QColor SoupColor{210, 180, 140};
    static inline const QColor SymbolBlue{0, 0, 255};

    TRecipeGroupList groups;
    TOriginList origins;
    TRecipeList recipes;
    TRecipeGroup *soups = nullptr;
    TRecipeGroup *quick = nullptr;
    TOrigin *origin = nullptr;
    TRecipe *recipe = nullptr;

    // A blue 16 x 16 symbol; its lower left pixel names the colour left out.
    static QImage BlueSymbol()
    {
        QImage symbol(16, 16, QImage::Format_RGB32);
        symbol.fill(SymbolBlue);
        symbol.setPixelColor(0, 15, QColor(255, 0, 255));
        return symbol;
    }

    void SetUp() override
    {
        recipes.SetGroups(&groups);
        recipes.SetOrigins(&origins);
        soups = groups.Add();
        soups->SetName(QStringLiteral("Suppen"));
        soups->SetColor(SoupColor);
        soups->SetIcon(BlueSymbol());
        quick = groups.Add();
        quick->SetName(QStringLiteral("Schnell"));
        origin = origins.Add();
        origin->SetName(QStringLiteral("Italien"));
        origin->SetFlag(BlueSymbol());
        recipe = recipes.Add();
        recipe->SetName(QStringLiteral("Linsensuppe"));
        recipe->AddGroup(soups);
        recipe->AddGroup(quick);
        recipe->AddGroupKind(QStringLiteral("Suppen"), QStringLiteral("Eintopf"));
    }
};
