/*
 * Fuzzes reading a recipe section and the group and origin sections after it from one stream,
 * under a version chosen by the first byte. The three lists read in turn from the same reader,
 * each starting where the one before stopped. After lookups and ID checks the lists are written to
 * one stream, and reading its recipe part back must give the same count.
 */
#include "FuzzTarget.h"
#include "model/FileHeader.h"
#include "model/Origin.h"
#include "model/RecipeFilter.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include <QGuiApplication>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The first byte picks the file version; the rest is read as the recipe
// section followed by the groups and origins sections, as a database file
// holds them. What was read is written and must read back.
KULINARO_FUZZ_TARGET(recipe_section)(const std::uint8_t *data, std::size_t size)
{
    // Qt requires argc and argv to outlive the application object, hence all statics; the one
    // QGuiApplication serves every run.
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);

    if (size < 1)
        return 0;
    // Nine entries, so a first byte of 8 or of 17 both pick "4.9.1".
    static const std::array versions{"1.20", "1.40", "2.05", "2.30", "3.50", "4.00", "4.30", "4.62", "4.9.1"};
    const QString version = QLatin1String(versions[data[0] % versions.size()]);
    BinaryReader reader(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));

    TRecipeGroupList groups;
    TOriginList origins;
    TRecipeList recipes;
    recipes.SetGroups(&groups);
    recipes.SetOrigins(&origins);
    if (recipes.LoadFromStream(reader, TRecipe::ReadAll, version) && recipes.Count() > 0)
        FuzzReaderReached();
    groups.LoadFromStream(reader, version);
    origins.LoadFromStream(reader, version);

    for (int i = 0; i < recipes.Count(); ++i) {
        const TRecipe &recipe = *recipes.Items(i);
        // A listed recipe that FindByID misses aborts the run, unless SameID does not match its ID
        // with itself.
        if (recipes.FindByID(recipe.ID()) == nullptr && SameID(recipe.ID(), recipe.ID()))
            std::abort();
        (void)recipes.IndexOfName(recipe.Name());
    }
    recipes.Filter()->SetName(QStringLiteral("a"));
    recipes.Filter()->SetActive(true);
    recipes.ValidateGroupIDs();
    recipes.ValidateOriginIDs();

    BinaryWriter writer;
    recipes.SaveToStream(writer);
    groups.SaveToStream(writer);
    origins.SaveToStream(writer);
    BinaryReader again(writer.bytes());
    TRecipeList reread;
    if (!reread.LoadFromStream(again, TRecipe::ReadAll, ProgramFileVersion().left(6)) || reread.Count() != recipes.Count())
        std::abort();
    return 0;
}
