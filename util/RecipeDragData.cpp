/*
 * Packs lists of numeric identifiers into QMimeData for drags of recipes, foods and meal-plan
 * entries, and reads them back. Each list becomes text lines under one MIME type, and each reader
 * parses only the lines of its own type. Meal-plan entry data carries a second list under the
 * recipe type, so any reader of recipe data accepts it too.
 */
#include "util/RecipeDragData.h"

#include <QByteArray>
#include <QList>
#include <QMimeData>

namespace {

QByteArray IDBytes(const std::vector<double> &ids)
{
    // One identifier per line, with every digit a double holds.
    QByteArray bytes;
    for (const double id : ids)
        bytes += QByteArray::number(id, 'g', 17) + '\n';
    return bytes;
}

std::unique_ptr<QMimeData> IDMimeData(const QString &type, const std::vector<double> &ids)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(type, IDBytes(ids));
    return data;
}

std::vector<double> IDsOf(const QMimeData &data, const QString &type)
{
    std::vector<double> ids;
    if (!data.hasFormat(type))
        return ids;
    for (const QByteArray &line : data.data(type).split('\n')) {
        bool ok = false;
        const double id = line.toDouble(&ok);
        if (ok)
            ids.push_back(id);
    }
    return ids;
}

}

std::unique_ptr<QMimeData> RecipeMimeData(const std::vector<double> &ids)
{
    return IDMimeData(RecipeMimeType, ids);
}

std::vector<double> RecipeIDsOf(const QMimeData &data)
{
    return IDsOf(data, RecipeMimeType);
}

std::unique_ptr<QMimeData> FoodMimeData(const std::vector<double> &ids)
{
    return IDMimeData(FoodMimeType, ids);
}

std::vector<double> FoodIDsOf(const QMimeData &data)
{
    return IDsOf(data, FoodMimeType);
}

std::unique_ptr<QMimeData> MenuEntryMimeData(const std::vector<double> &entryIDs, const std::vector<double> &recipeIDs)
{
    // Both formats sit on one object, so a drop target finds whichever type it asks for.
    std::unique_ptr<QMimeData> data = IDMimeData(MenuEntryMimeType, entryIDs);
    data->setData(RecipeMimeType, IDBytes(recipeIDs));
    return data;
}

std::vector<double> MenuEntryIDsOf(const QMimeData &data)
{
    return IDsOf(data, MenuEntryMimeType);
}
