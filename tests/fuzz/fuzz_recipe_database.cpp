#include "model/PersonList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "util/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Reads the bytes as a recipe database file, with or without pictures; what
// was read is saved and must open again with the same recipes.

namespace {

QGuiApplication &application()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication instance(argc, argv);
    return instance;
}

// In memory where the system offers it: every run writes three files.
const QTemporaryDir &workFolder()
{
    static const QTemporaryDir folder(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                          ? QStringLiteral("/dev/shm/kulinaro-fuzz-XXXXXX")
                                          : QDir::tempPath() + QStringLiteral("/kulinaro-fuzz-XXXXXX"));
    return folder;
}

QString workFile(const QString &name)
{
    return workFolder().filePath(name);
}

void quietSettings()
{
    Settings.LogRecipes = false;
    Settings.AutoAddDietlist_FileName.clear();
    Settings.AutoLoadImages = false;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    application();
    quietSettings();
    const QString input = workFile(QStringLiteral("input.rez"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();
    const TDatabaseReadFlags flags = (size & 1) ? TDatabaseReadFlags(TDatabaseRead::Pictures) : TDatabaseReadFlags();

    TData module;
    const TFileResult result = module.LoadRecipeFile(input, module.Recipes(), &module.PersonList(), QString(),
                                                     QString(), TImportOption::RecipeGroups,
                                                     flags | TDatabaseRead::ScaleUnits);
    if (result != TFileResult::Success && result != TFileResult::SectionUnreadable)
        return 0;
    // Pictures left in the file are written back as it holds them.
    Settings.Current_FileName = input;
    const QString output = workFile(QStringLiteral("output.rez"));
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
