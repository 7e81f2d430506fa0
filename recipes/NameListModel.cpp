/*
 * List model over a TNameList. Each row shows an entry's name for DisplayRole and gives its
 * data-list position for UserRole. ListIndex and RowOfListIndex translate between rows and
 * positions.
 */
#include "recipes/NameListModel.h"

#include "util/NameOrder.h"

TNameListModel::TNameListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void TNameListModel::SetNames(TNameList names, bool sorted)
{
    // Sorting happens before the reset, so views only ever see the final order.
    if (sorted)
        SortByName(names, [](const TNameEntry &entry) { return entry.Name; });
    // A full reset makes every attached view re-read all rows at once.
    beginResetModel();
    m_names = std::move(names);
    endResetModel();
}

void TNameListModel::Clear()
{
    // Passing sorted false skips sorting an empty list.
    SetNames({}, false);
}

int TNameListModel::ListIndex(int row) const
{
    return row >= 0 && row < int(m_names.size()) ? m_names[std::size_t(row)].Index : -1;
}

int TNameListModel::RowOfListIndex(int index) const
{
    // Linear search that returns -1 at once for a negative index. With duplicate positions the
    // first row wins.
    for (std::size_t row = 0; index >= 0 && row < m_names.size(); ++row) {
        if (m_names[row].Index == index)
            return int(row);
    }
    return -1;
}

int TNameListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: any valid parent has no child rows.
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant TNameListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_names.size()))
        return {};
    const TNameEntry &entry = m_names[std::size_t(index.row())];
    if (role == Qt::DisplayRole)
        return entry.Name;
    if (role == Qt::UserRole)
        return entry.Index;
    return {};
}
