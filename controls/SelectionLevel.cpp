/*
 * Holds a tree's selection to the level of its start row, where the caller's function gives each
 * row's level; Depth is one such function.
 */
#include "controls/SelectionLevel.h"

#include <QItemSelectionModel>

int TSelectionLevel::Depth(const QModelIndex &row)
{
    int depth = 0;
    for (QModelIndex parent = row.parent(); parent.isValid(); parent = parent.parent())
        ++depth;
    return depth;
}

void TSelectionLevel::Keep(QItemSelectionModel &selection)
{
    const QModelIndexList rows = selection.selectedRows();
    // A start row that was deselected, or never set, is replaced by the first selected row; with
    // nothing selected, Keep does nothing.
    if (!m_start.isValid() || !selection.isRowSelected(m_start.row(), m_start.parent()))
        m_start = rows.isEmpty() ? QModelIndex() : rows.constFirst();
    if (!m_start.isValid())
        return;
    const int level = m_levelOf(m_start);
    QItemSelection other;
    for (const QModelIndex &row : rows) {
        if (m_levelOf(row) != level)
            other.select(row, row);
    }
    if (!other.isEmpty())
        selection.select(other, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}
