/*
 * Converts shopping favourites to and from the lines of a settings section, and loads or saves a
 * whole favourites file. An item becomes the key "name;form" and the value "group;dealer".
 * ReadFavorites walks the section's keys and values in step and splits each pair back into an
 * item. WriteFavorites erases the section and writes one line per item. LoadFavoritesFile and
 * SaveFavoritesFile wrap these around a TIniList made for the call.
 */
#include "plans/FavoritesFile.h"

#include "util/IniList.h"

#include <QStringList>

namespace {

const QChar FieldSeparator = QLatin1Char(';');

// A ";" inside a field would move the split when the line is read again.
QString withoutSeparator(const QString &field)
{
    QString result = field;
    result.replace(FieldSeparator, QLatin1Char(','));
    return result;
}

} // namespace

TShoppingItem ReadFavoriteLine(const QString &key, const QString &value)
{
    TShoppingItem item;
    // The key splits at its first ";" only. For example, "Milch;frisch" has ";" at 5, which gives
    // Name "Milch" and Form "frisch". A key without ";" is taken whole as Name, with an empty
    // Form.
    const qsizetype keySplit = key.indexOf(FieldSeparator);
    item.Name = keySplit < 0 ? key : key.left(keySplit);
    item.Form = keySplit < 0 ? QString() : key.mid(keySplit + 1);
    const qsizetype valueSplit = value.indexOf(FieldSeparator);
    item.Group = valueSplit < 0 ? value : value.left(valueSplit);
    if (valueSplit >= 0) {
        // The dealer runs from after the first ";" to the next one, or to the end when mid gets
        // the length -1. For example, "Obst;Markt;x" has splits at 4 and 10, which gives Group
        // "Obst" and Dealer "Markt" (length 10-4-1 = 5). A value without ";" leaves Dealer as the
        // item was built.
        const qsizetype dealerEnd = value.indexOf(FieldSeparator, valueSplit + 1);
        item.Dealer = value.mid(valueSplit + 1, dealerEnd < 0 ? -1 : dealerEnd - valueSplit - 1);
    }
    return item;
}

TFavoriteLine WriteFavoriteLine(const TShoppingItem &item)
{
    return {withoutSeparator(item.Name) + FieldSeparator + item.Form,
            withoutSeparator(item.Group) + FieldSeparator + withoutSeparator(item.Dealer)};
}

std::vector<TShoppingItem> ReadFavorites(const TIniList &ini)
{
    QStringList keys;
    QStringList values;
    ini.ReadSection(FavoritesSection, keys);
    ini.ReadSectionValues(FavoritesSection, values);
    std::vector<TShoppingItem> favorites;
    // Keys and values are paired by position, and the loop stops at the shorter of the two lists.
    for (qsizetype i = 0; i < keys.size() && i < values.size(); ++i) {
        // A line without "=" is no favourite.
        if (keys.at(i).isEmpty() && values.at(i).isEmpty())
            continue;
        favorites.push_back(ReadFavoriteLine(keys.at(i), values.at(i)));
    }
    return favorites;
}

void WriteFavorites(TIniList &ini, const std::vector<TShoppingItem> &favorites)
{
    // Erasing first drops the lines of favourites that are no longer in the list.
    ini.EraseSection(FavoritesSection);
    for (const TShoppingItem &favorite : favorites) {
        const TFavoriteLine line = WriteFavoriteLine(favorite);
        ini.WriteString(FavoritesSection, line.Key, line.Value);
    }
}

std::vector<TShoppingItem> LoadFavoritesFile(const QString &fileName)
{
    TIniList ini;
    // A file that cannot be loaded gives the same empty list as a file without favourites.
    if (!ini.LoadFromFile(fileName))
        return {};
    return ReadFavorites(ini);
}

bool SaveFavoritesFile(const QString &fileName, const std::vector<TShoppingItem> &favorites)
{
    TIniList ini;
    WriteFavorites(ini, favorites);
    return ini.SaveToFile(fileName);
}
