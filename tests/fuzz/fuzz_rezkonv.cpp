#include "HeldAmounts.h"
#include "FuzzTarget.h"
#include "model/Origin.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "model/ScaleUnitList.h"
#include "store/ExchangeImport.h"
#include "store/ExchangeText.h"
#include "store/RezKonv.h"

#include <cstddef>
#include <cstdint>

// Arbitrary bytes go through the line routine and the RezKonv reader in both
// kinds, then every read recipe is written and read again.
KULINARO_FUZZ_TARGET(rezkonv)(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TRecipeGroupList groups;
    TOriginList origins;
    TScaleUnitList units;
    units.Add(QStringLiteral("Gramm"), QStringLiteral("Gramm"));
    TRecipeList recipes;
    recipes.SetGroups(&groups);
    recipes.SetOrigins(&origins);
    recipes.SetScaleUnits(&units);
    const TImportOptions options = TImportOption::RecipeGroups | TImportOption::ConvertUSUnits | TImportOption::Sections;
    TExchangeImport import(recipes, QStringLiteral("Import"), QString(), options, nullptr, bytes.size());
    {
        // The file's text goes before the recipes are written, so that a
        // recipe still pointing into it shows.
        const TExchangeLines lines(bytes);
        ReadRezKonvText(lines.Lines(), false, import);
        ReadRezKonvText(lines.Lines(), true, import);
    }
    if (recipes.Count() > 0)
        FuzzReaderReached();
    RequireHeldAmounts(recipes);

    QStringList written;
    for (int i = 0; i < recipes.Count(); ++i)
        WriteRezKonvRecipe(written, *recipes.Items(i), TExportSection::IngredientGroups | TExportSection::StepGroups);
    ReadRezKonvText(written, false, import);
    RequireHeldAmounts(recipes);

    recipes.Clear();
    recipes.SetGroups(nullptr);
    recipes.SetOrigins(nullptr);
    recipes.SetScaleUnits(nullptr);
    return 0;
}

KULINARO_FUZZ_MUTATOR(rezkonv, GrowingTextMutator);
