#include "HeldAmounts.h"
#include "FuzzTarget.h"
#include "model/Origin.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/CookML.h"
#include "store/CookMLRecipe.h"
#include "store/ExchangeImport.h"
#include "store/ExchangeText.h"
#include "store/RecipePictureExport.h"
#include "store/XmlTextWriter.h"

#include <cstddef>
#include <cstdlib>
#include <cstdint>

// Arbitrary bytes go through the line routine and both ways of reading CookML
// (as a file and as text), then every read recipe is written again.
KULINARO_FUZZ_TARGET(cookml)(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = ExchangeBytesToLines(bytes);

    TRecipeGroupList groups;
    TOriginList origins;
    TRecipeList recipes;
    recipes.SetGroups(&groups);
    recipes.SetOrigins(&origins);
    const TImportOptions options = TImportOption::RecipeGroups | TImportOption::ConvertUSUnits | TImportOption::Sections;
    TExchangeImport import(recipes, QStringLiteral("Import"), QStringLiteral("Quelle"), options, nullptr,
                           bytes.size());
    const bool refused = !ReadCookMLFile(bytes, import).isEmpty();
    // A document refused outright reached its refusal.
    if (refused || recipes.Count() > 0)
        FuzzReaderReached();

    // The fast reader accepts only what QXmlStreamReader reads too, and reads
    // the same; each reads in an import of its own, which a cap stops alike.
    const auto into = [](QList<TCookMLRecipe> &read) {
        return [&read](const TCookMLRecipe &recipe) { read.append(recipe); };
    };
    TExchangeImport plainImport(recipes, QString(), QString(), options, nullptr, bytes.size());
    QList<TCookMLRecipe> plain;
    if (!refused && ReadPlainCookMLDocument(bytes, into(plain), plainImport)) {
        TExchangeImport fullImport(recipes, QString(), QString(), options, nullptr, bytes.size());
        QList<TCookMLRecipe> full;
        if (!ReadCookMLDocument(QString::fromUtf8(bytes), into(full), fullImport) || plain != full)
            std::abort();
    }
    ReadCookMLText(lines, import);
    RequireHeldAmounts(recipes);

    TXmlTextWriter written;
    TPicturesLeftOut leftOut;
    WriteCookMLStart(written);
    for (int i = 0; i < recipes.Count(); ++i)
        WriteCookMLRecipe(written, *recipes.Items(i), leftOut);
    WriteCookMLEnd(written);

    recipes.Clear();
    recipes.SetGroups(nullptr);
    recipes.SetOrigins(nullptr);
    return 0;
}

KULINARO_FUZZ_MUTATOR(cookml, GrowingTextMutator);
