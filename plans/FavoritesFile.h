#pragma once

#include "util/Settings.h"

#include <QString>

#include <vector>

class TIniList;

// The shopping favourites' file: a settings file whose section "Favorites"
// holds one line per favourite, "name;form=group;dealer". The file has no
// escaping, so a ";" in a name, group or dealer is written as ",".
inline const QString FavoritesSection = QStringLiteral("Favorites");

// The key and the value of a favourite's line.
struct TFavoriteLine {
    QString Key;
    QString Value;
};

// Name and form split at the key's first ";", group and dealer at the value's
// first ";"; the dealer ends at a further ";".
[[nodiscard]] TShoppingItem ReadFavoriteLine(const QString &key, const QString &value);
[[nodiscard]] TFavoriteLine WriteFavoriteLine(const TShoppingItem &item);

// The favourites of the section in file order.
[[nodiscard]] std::vector<TShoppingItem> ReadFavorites(const TIniList &ini);
// Replaces the section by the favourites; two with the same key (without
// regard to case) make one line, the later one's.
void WriteFavorites(TIniList &ini, const std::vector<TShoppingItem> &favorites);

// A missing or unreadable file gives no favourites.
[[nodiscard]] std::vector<TShoppingItem> LoadFavoritesFile(const QString &fileName);
// Writes a new file in place of the old one; false when it could not be written.
bool SaveFavoritesFile(const QString &fileName, const std::vector<TShoppingItem> &favorites);
