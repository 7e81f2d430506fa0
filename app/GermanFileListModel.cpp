/*
 * Rewrites the display text of the size and date columns of a QFileSystemModel seen through this
 * proxy in the German locale's format. Every other column, role or source model passes through
 * unchanged.
 */
#include "app/GermanFileListModel.h"

#include "platform/GermanFormat.h"

#include <QDateTime>
#include <QFileSystemModel>

namespace {

// The file model's columns.
constexpr int SizeColumn = 1;
constexpr int DateColumn = 3;

}

QVariant TGermanFileListModel::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files || role != Qt::DisplayRole || (index.column() != SizeColumn && index.column() != DateColumn))
        return QIdentityProxyModel::data(index, role);
    // The proxy's index is mapped back so that the file model can be asked about that row's file.
    const QModelIndex file = mapToSource(index);
    if (index.column() == DateColumn)
        return GermanFormat::locale().toString(files->lastModified(file), QStringLiteral("dd.MM.yyyy HH:mm"));
    // Folders show no size.
    if (files->isDir(file))
        return QIdentityProxyModel::data(index, role);
    return GermanFormat::locale().formattedDataSize(files->size(file));
}
