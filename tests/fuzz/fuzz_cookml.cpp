#include "FuzzSeeds.h"
#include "model/Origin.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/CookML.h"
#include "store/ExchangeImport.h"
#include "store/ExchangeText.h"

#include <cstddef>
#include <cstdint>

// The run starts from CookML documents: the fixtures of tests/data/cookml and,
// where the shared corpus lies beside the project, the files other programs
// wrote. They are copied into the corpus folder named on the command line
// while it is still empty.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    CopySeedsIntoEmptyCorpus(*argc, *argv,
                             {QStringLiteral(KULINARO_SOURCE_DIR "/tests/data/cookml"),
                              QStringLiteral(KULINARO_SOURCE_DIR "/../shared/corpus/cookml")},
                             {QStringLiteral("*.cml")});
    return 0;
}

// Arbitrary bytes go through the line routine and both ways of reading CookML
// (as a file and as text), then every read recipe is written again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = ExchangeBytesToLines(bytes);

    TRecipeGroupList groups;
    TOriginList origins;
    TRecipeList recipes;
    recipes.SetGroups(&groups);
    recipes.SetOrigins(&origins);
    const TImportOptions options = TImportOption::RecipeGroups | TImportOption::ConvertUSUnits | TImportOption::Sections;
    TExchangeImport import(recipes, QStringLiteral("Import"), QStringLiteral("Quelle"), options, nullptr);
    ReadCookMLFile(bytes, import);
    ReadCookMLText(lines, import);

    QStringList written;
    WriteCookMLStart(written);
    for (int i = 0; i < recipes.Count(); ++i)
        WriteCookMLRecipe(written, *recipes.Items(i));
    WriteCookMLEnd(written);

    recipes.Clear();
    recipes.SetGroups(nullptr);
    recipes.SetOrigins(nullptr);
    return 0;
}
