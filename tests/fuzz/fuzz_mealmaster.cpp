#include "model/Origin.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "model/ScaleUnitList.h"
#include "store/ExchangeImport.h"
#include "store/ExchangeText.h"
#include "store/MealMaster.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>

// The run starts from the seeds and, where the shared corpus lies beside the
// project, the Meal-Master files other programs wrote; they are copied into
// the corpus folder named on the command line while it is still empty.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    for (int i = 1; i < *argc; ++i) {
        const QString argument = QString::fromLocal8Bit((*argv)[i]);
        if (argument.startsWith(QLatin1Char('-')) || !QFileInfo(argument).isDir())
            continue;
        QDir corpus(argument);
        if (!corpus.isEmpty())
            return 0;
        const QDir seeds(QStringLiteral(KULINARO_SOURCE_DIR "/../shared/corpus/mealmaster"));
        for (const QString &seed : seeds.entryList(QDir::Files))
            QFile::copy(seeds.filePath(seed), corpus.filePath(seed));
        return 0;
    }
    return 0;
}

// Arbitrary bytes go through the line routine and the reader, with every
// option on and units to recognise; every read recipe is written again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = ExchangeBytesToLines(bytes);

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
    TExchangeImport import(recipes, QString(), QString(), options, nullptr);
    ReadMealMasterText(lines, import);

    QStringList written;
    for (int i = 0; i < recipes.Count(); ++i)
        WriteMealMasterRecipe(written, *recipes.Items(i), TExportSection::IngredientGroups | TExportSection::StepGroups);

    recipes.Clear();
    recipes.SetScaleUnits(nullptr);
    recipes.SetGroups(nullptr);
    recipes.SetOrigins(nullptr);
    return 0;
}
