#include "HeldAmounts.h"
#include "FuzzTarget.h"
#include "model/Origin.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "model/ScaleUnitList.h"
#include "store/ExchangeImport.h"
#include "store/ExchangeText.h"
#include "store/MealMaster.h"

#include <cstddef>
#include <cstdint>

// Arbitrary bytes go through the line routine and the reader, with every
// option on and units to recognise; every read recipe is written again.
KULINARO_FUZZ_TARGET(mealmaster)(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    static TScaleUnitList units;
    if (units.Count() == 0) {
        units.Add(QStringLiteral("Prise"), QStringLiteral("Prisen"));
        units.Add(QStringLiteral("Cup"), QStringLiteral("Cups"));
    }
    TRecipeGroupList groups;
    TOriginList origins;
    TRecipeList recipes;
    recipes.SetGroups(&groups);
    recipes.SetOrigins(&origins);
    recipes.SetScaleUnits(&units);
    const TImportOptions options = TImportOption::RecipeGroups | TImportOption::ConvertUSUnits | TImportOption::Sections;
    TExchangeImport import(recipes, QString(), QString(), options, nullptr, bytes.size());
    {
        // The file's text goes before the recipes are written, so that a
        // recipe still pointing into it shows.
        const TExchangeLines lines(bytes);
        ReadMealMasterText(lines.Lines(), import);
    }
    if (recipes.Count() > 0)
        FuzzReaderReached();
    RequireHeldAmounts(recipes);

    QStringList written;
    for (int i = 0; i < recipes.Count(); ++i)
        WriteMealMasterRecipe(written, *recipes.Items(i), TExportSection::IngredientGroups | TExportSection::StepGroups);

    recipes.Clear();
    recipes.SetScaleUnits(nullptr);
    recipes.SetGroups(nullptr);
    recipes.SetOrigins(nullptr);
    return 0;
}

KULINARO_FUZZ_MUTATOR(mealmaster, GrowingTextMutator);
