#pragma once

#include <QPersistentModelIndex>

#include <functional>
#include <utility>

class QItemSelectionModel;

// Keeps a tree's selected rows on one level: the level of the row the selection
// began with, wherever the focus goes.
class TSelectionLevel {
public:
    using TLevelOf = std::function<int(const QModelIndex &)>;

    explicit TSelectionLevel(TLevelOf levelOf) : m_levelOf(std::move(levelOf)) {}

    // The number of parents above the row.
    [[nodiscard]] static int Depth(const QModelIndex &row);

    // Deselects the rows on other levels; once the first row is no longer
    // selected, the selection begins anew at its first selected row.
    void Keep(QItemSelectionModel &selection);

private:
    TLevelOf m_levelOf;
    QPersistentModelIndex m_start;
};
