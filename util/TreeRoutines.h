#pragma once

#include <QModelIndex>

class QAbstractItemModel;
class QTreeView;

// Routines over the program's tree lists: a QTreeView whose model hands out the
// rows' TNodeData records under NodeDataRole.

// The number of direct children of Node that the tree does not hide.
[[nodiscard]] int CountVisibleChildren(const QTreeView &Tree, const QModelIndex &Node);
// The height of Node's row plus the heights of its direct children's rows,
// collapsed or not.
[[nodiscard]] int NodeHeightWithChildren(const QTreeView &Tree, const QModelIndex &Node);
// The height the tree gives the row: the tallest of its visible cells.
[[nodiscard]] int NodeHeight(const QTreeView &Tree, const QModelIndex &Node);
// The last top-level row; invalid for an empty tree.
[[nodiscard]] QModelIndex GetLastNode(const QAbstractItemModel &Tree);
// Clears the selection and selects Node's row.
void SelectOnlyNode(QTreeView &Tree, const QModelIndex &Node);
// Walking from the last row in tree order backwards, removes every group row
// (Kind 0) without children; a group that held only empty groups goes in the same walk.
void DeleteEmptyGroupNodes(QAbstractItemModel &Tree);
