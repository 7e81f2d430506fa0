/*
 * Helpers that measure, select and prune rows of a tree view and its item model, working only
 * through the model's row and column counts and the view's hidden flags. NodeHeightWithChildren
 * adds up NodeHeight results. DeleteEmptyGroupNodes walks the model backwards in tree order with
 * two private helpers, so removing a row never disturbs the rows still to be visited.
 */
#include "TreeRoutines.h"

#include "util/NodeData.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QTreeView>

#include <algorithm>

int CountVisibleChildren(const QTreeView &Tree, const QModelIndex &Node)
{
    const QAbstractItemModel *model = Tree.model();
    if (!model)
        return 0;
    // An invalid Node stands for the root, so the top-level rows are counted; rows the tree hides
    // are left out.
    const int rows = model->rowCount(Node);
    int visible = 0;
    for (int row = 0; row < rows; ++row)
        if (!Tree.isRowHidden(row, Node))
            ++visible;
    return visible;
}

int NodeHeight(const QTreeView &Tree, const QModelIndex &Node)
{
    const QAbstractItemModel *model = Tree.model();
    if (!model || !Node.isValid())
        return 0;
    int height = 0;
    // Columns are counted at the parent's level, where Node's row lives; a hidden column is
    // skipped so that a tall cell nobody sees does not raise the row.
    for (int column = 0; column < model->columnCount(Node.parent()); ++column) {
        if (Tree.isColumnHidden(column))
            continue;
        height = std::max(height, Tree.sizeHintForIndex(Node.siblingAtColumn(column)).height());
    }
    return height;
}

int NodeHeightWithChildren(const QTreeView &Tree, const QModelIndex &Node)
{
    const QAbstractItemModel *model = Tree.model();
    if (!model || !Node.isValid())
        return 0;
    // Children hang under column 0, so the index moves there before its rows are counted; each
    // direct child's own height is added, grandchildren are not.
    const QModelIndex first = Node.siblingAtColumn(0);
    int height = NodeHeight(Tree, first);
    for (int row = 0; row < model->rowCount(first); ++row)
        height += NodeHeight(Tree, model->index(row, 0, first));
    return height;
}

QModelIndex GetLastNode(const QAbstractItemModel &Tree)
{
    const int rows = Tree.rowCount();
    return rows > 0 ? Tree.index(rows - 1, 0) : QModelIndex();
}

void SelectOnlyNode(QTreeView &Tree, const QModelIndex &Node)
{
    // Without a selection model nothing happens; the Rows flag widens the selection over every
    // column of Node's row.
    if (QItemSelectionModel *selection = Tree.selectionModel())
        selection->select(Node, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

namespace {

QModelIndex lastDescendant(const QAbstractItemModel &model, QModelIndex node)
{
    // Steps down to the last child again and again until a row has no children: from the root this
    // is the very last row in tree order, and an empty model leaves the index invalid.
    for (int rows = model.rowCount(node); rows > 0; rows = model.rowCount(node))
        node = model.index(rows - 1, 0, node);
    return node;
}

// The row before node in tree order (parents before their children).
QModelIndex previousInTreeOrder(const QAbstractItemModel &model, const QModelIndex &node)
{
    // The previous sibling's deepest last row comes just before node; a first child is preceded by
    // its parent, and a first top-level row by the invalid root, which ends the walk.
    if (node.row() > 0)
        return lastDescendant(model, model.index(node.row() - 1, 0, node.parent()));
    return node.parent();
}

}

void DeleteEmptyGroupNodes(QAbstractItemModel &Tree)
{
    QModelIndex node = lastDescendant(Tree, QModelIndex());
    while (node.isValid()) {
        // Taken before the removal and held as a persistent index, so it still names the right row
        // after removeRow shifts its siblings. Children are visited before their parents: for
        // group A holding only the empty group B, B goes first and A then has 0 rows and goes too.
        const QPersistentModelIndex previous(previousInTreeOrder(Tree, node));
        const TNodeData *data = NodeDataOf(node);
        // Rows without a TNodeData record are never removed.
        if (data && data->IsGroup() && Tree.rowCount(node) == 0)
            Tree.removeRow(node.row(), node.parent());
        node = previous;
    }
}
