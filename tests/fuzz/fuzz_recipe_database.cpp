#include "FuzzTarget.h"
#include "model/PersonList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "tests/fuzz/FuzzWorkFiles.h"
#include "util/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Reads the bytes as a recipe database file, with or without pictures; what
// was read is saved and must open again with the same recipes.

namespace {

void quietSettings()
{
    Settings.LogRecipes = false;
    Settings.AutoAddDietlist_FileName.clear();
    Settings.AutoLoadImages = false;
}

}

KULINARO_FUZZ_TARGET(recipe_database)(const std::uint8_t *data, std::size_t size)
{
    FuzzApplication();
    quietSettings();
    const QString input = FuzzInputFile(QStringLiteral("input.rez"), data, size);
    const TDatabaseReadFlags flags = (size & 1) ? TDatabaseReadFlags(TDatabaseRead::Pictures) : TDatabaseReadFlags();

    TData module;
    const TFileResult result = module.LoadRecipeFile(input, module.Recipes(), &module.PersonList(), QString(),
                                                     QString(), TImportOption::RecipeGroups,
                                                     flags | TDatabaseRead::ScaleUnits);
    if (result != TFileResult::Success && result != TFileResult::SectionUnreadable)
        return 0;
    if (module.Recipes().Count() > 0)
        FuzzReaderReached();
    // Pictures left in the file are written back as it holds them.
    Settings.Current_FileName = input;
    const QString output = FuzzWorkFile(QStringLiteral("output.rez"));
    if (module.SaveDatabase(output, module.Recipes(), true, false, false) != TFileResult::Success)
        std::abort();
    TData again;
    if (again.LoadRecipeFile(output, again.Recipes(), &again.PersonList(), QString(), QString(),
                             TImportOption::RecipeGroups, TDatabaseRead::ScaleUnits)
            != TFileResult::Success
        || again.Recipes().Count() != module.Recipes().Count())
        std::abort();
    module.LoadAllRecipeDetails(output);
    return 0;
}
