#include "FuzzTarget.h"
#include "platform/Cp1252.h"
#include "plans/FavoritesFile.h"
#include "util/IniList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QString withoutSeparator(QString field)
{
    return field.replace(QLatin1Char(';'), QLatin1Char(','));
}

}

// Reads the bytes as a favourites file. Every favourite read must come back
// from its written line as it was, but for the separators its name, group and
// dealer lose; writing them all must not make more favourites than there were.
KULINARO_FUZZ_TARGET(favorites)(const std::uint8_t *data, std::size_t size)
{
    const QString text = Cp1252::decode(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    TIniList ini;
    ini.SetStrings(text.split(QLatin1Char('\n')));
    const std::vector<TShoppingItem> favorites = ReadFavorites(ini);
    if (!favorites.empty())
        FuzzReaderReached();
    for (const TShoppingItem &favorite : favorites) {
        const TFavoriteLine line = WriteFavoriteLine(favorite);
        const TShoppingItem read = ReadFavoriteLine(line.Key, line.Value);
        if (read.Name != withoutSeparator(favorite.Name) || read.Form != favorite.Form
            || read.Group != withoutSeparator(favorite.Group) || read.Dealer != withoutSeparator(favorite.Dealer))
            std::abort();
    }
    TIniList written;
    WriteFavorites(written, favorites);
    if (ReadFavorites(written).size() > favorites.size())
        std::abort();
    return 0;
}
