#include "FuzzTarget.h"
#include "model/ItemPool.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/ExchangeImport.h"
#include "store/ExchangeText.h"
#include "store/MealMaster.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// A Meal-Master file as the import reads it, in pieces: its lines must be
// those of the same bytes held whole, wherever the pieces end, and the reader
// goes through them with every look ahead. The first byte picks the piece
// size: the reader's own 1 MiB for one in four values, else up to 4 KB. The
// recipes' items come from the pools the release build uses, with their free
// blocks poisoned.
KULINARO_FUZZ_TARGET(mealmaster_file)(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype pieceSize =
        data[0] % 4 == 0 ? TExchangeLineSource::FilePieceSize : qsizetype(data[0] / 4) * 67 + 1;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);

    TExchangeLineSource pieces(file, pieceSize);
    TExchangeLineSource whole(bytes);
    if (pieces.Count() != whole.Count() || pieces.IsEmpty() != whole.IsEmpty())
        std::abort();
    for (qsizetype i = 0; i < whole.Count(); ++i) {
        if (pieces.Line(i) != whole.Line(i))
            std::abort();
    }

    // The reader reads the file again from its start, as the import does.
    file.seek(0);
    TExchangeLineSource reread(file, pieceSize);
    TRecipeGroupList groups;
    TRecipeList recipes;
    recipes.SetGroups(&groups);
    TExchangeImport import(recipes, QString(), QString(), TImportOption::Sections | TImportOption::RecipeGroups,
                           nullptr, bytes.size());
    ReadMealMasterText(reread, import);
    if (recipes.Count() > 0)
        FuzzReaderReached();
    recipes.Clear();
    recipes.SetGroups(nullptr);
    return 0;
}

KULINARO_FUZZ_MUTATOR(mealmaster_file, GrowingTextMutator);
KULINARO_FUZZ_SET_UP(mealmaster_file, UsePoolsUnderSanitizer);
