#include "util/RecipeDragData.h"

#include <QByteArray>
#include <QList>
#include <QMimeData>

std::unique_ptr<QMimeData> RecipeMimeData(const std::vector<double> &ids)
{
    // One identifier per line, with every digit a double holds.
    QByteArray bytes;
    for (const double id : ids)
        bytes += QByteArray::number(id, 'g', 17) + '\n';
    auto data = std::make_unique<QMimeData>();
    data->setData(RecipeMimeType, bytes);
    return data;
}

std::vector<double> RecipeIDsOf(const QMimeData &data)
{
    std::vector<double> ids;
    if (!data.hasFormat(RecipeMimeType))
        return ids;
    for (const QByteArray &line : data.data(RecipeMimeType).split('\n')) {
        bool ok = false;
        const double id = line.toDouble(&ok);
        if (ok)
            ids.push_back(id);
    }
    return ids;
}
