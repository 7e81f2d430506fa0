#include "FuzzTarget.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "tests/fuzz/FuzzWorkFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Reads the bytes as a recipe exchange file from a stranger, taking groups and
// foods. A file that reads whole gives its recipe's name without options too,
// and the recipe read is written again as an exchange file that reads whole.

namespace {

TData &module()
{
    static TData data;
    return data;
}

}

KULINARO_FUZZ_TARGET(exchange_file)(const std::uint8_t *data, std::size_t size)
{
    FuzzApplication();
    const QString input = FuzzInputFile(QStringLiteral("input.ref"), data, size);

    TData &target = module();
    target.ImpRecipes().Clear();
    target.ImpRecipeGroups().Clear();
    target.ImpFoods().Clear();
    target.ImpFoodGroups().Clear();
    const TExchangeFileImport import{QString(), QString(), QString(),
                                     TImportOption::RecipeGroups | TImportOption::Foods | TImportOption::FoodGroups};
    QString name;
    if (target.LoadExchangeFile(input, import, name) != TFileResult::Success)
        return 0;
    if (target.GetExchangeFileRecipeName(input) != name || target.ImpRecipes().Count() < 1)
        std::abort();
    FuzzReaderReached();

    const QString output = FuzzWorkFile(QStringLiteral("output.ref"));
    TRecipe &recipe = *target.ImpRecipes().Items(0);
    if (target.SaveExchangeFile(output, recipe) != TFileResult::Success
        || target.GetExchangeFileRecipeName(output) != recipe.Name())
        std::abort();
    return 0;
}
