/*
 * Checks the tree helpers on a TNodeTreeModel built row by row through add, comparing whole trees
 * as indented name lists from namesInTreeOrder. The tests cover removing empty groups, finding the
 * last top-level row, and, through a QTreeView on the model, counting visible children, summing
 * row heights and replacing the selection.
 */
#include "util/NodeData.h"
#include "util/TreeRoutines.h"

#include <QItemSelectionModel>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Adds a row of the given kind with its name in column 0.
QModelIndex add(TNodeTreeModel &model, const QString &name, int kind, const QModelIndex &parent = {})
{
    const QModelIndex index = model.AddNode(parent);
    NodeDataOf(index)->Texts[0] = name;
    NodeDataOf(index)->Kind = std::uint8_t(kind);
    return index;
}

// Walks depth first in row order and reads column 0 only; each level of recursion adds two more
// spaces to its rows, so a grandchild such as Tiefer would read "    Tiefer".
QStringList namesInTreeOrder(const QAbstractItemModel &model, const QModelIndex &parent = {})
{
    QStringList names;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        names << index.data().toString();
        for (const QString &child : namesInTreeOrder(model, index))
            names << QStringLiteral("  ") + child;
    }
    return names;
}

}

TEST(TreeRoutines, DeleteEmptyGroupNodesRemovesOnlyEmptyGroups)
{
    TNodeTreeModel model;
    add(model, QStringLiteral("Leer"), 0);
    const QModelIndex soups = add(model, QStringLiteral("Suppen"), 0);
    add(model, QStringLiteral("Linsensuppe"), 1, soups);
    add(model, QStringLiteral("Brot"), 1);
    // A group that only held empty groups goes in the same walk.
    const QModelIndex outer = add(model, QStringLiteral("Außen"), 0);
    const QModelIndex inner = add(model, QStringLiteral("Innen"), 0, outer);
    add(model, QStringLiteral("Tiefer"), 0, inner);
    add(model, QStringLiteral("Leer2"), 0, outer);
    // An item row without children is no group.
    add(model, QStringLiteral("Einzeln"), 5);

    // Leer goes, and so do Außen, Innen, Tiefer and Leer2, since Außen holds only groups; Suppen
    // stays because it holds the kind 1 row.
    DeleteEmptyGroupNodes(model);
    EXPECT_EQ(namesInTreeOrder(model), (QStringList{QStringLiteral("Suppen"), QStringLiteral("  Linsensuppe"),
                                                    QStringLiteral("Brot"), QStringLiteral("Einzeln")}));

    TNodeTreeModel empty;
    DeleteEmptyGroupNodes(empty);
    EXPECT_EQ(empty.rowCount(), 0);
}

TEST(TreeRoutines, LastNodeIsTheLastTopLevelRow)
{
    TNodeTreeModel model;
    EXPECT_FALSE(GetLastNode(model).isValid());
    const QModelIndex first = add(model, QStringLiteral("A"), 0);
    add(model, QStringLiteral("A1"), 1, first);
    const QModelIndex last = add(model, QStringLiteral("B"), 1);
    EXPECT_EQ(GetLastNode(model), last);
}

TEST(TreeRoutines, VisibleChildrenHeightsAndSelection)
{
    TNodeTreeModel model(2);
    const QModelIndex day = add(model, QStringLiteral("Mo, 01.06.2026"), 4);
    model.SetNodeHeight(day, 18);
    for (int i = 0; i < 3; ++i)
        model.SetNodeHeight(add(model, QStringLiteral("Menü %1").arg(i), 1, day), 94);
    const QModelIndex other = add(model, QStringLiteral("Di"), 4);

    QTreeView tree;
    tree.setModel(&model);
    tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Hides the second of the day's three menus, leaving two visible children; Di has none at all.
    tree.setRowHidden(1, day, true);
    EXPECT_EQ(CountVisibleChildren(tree, day), 2);
    EXPECT_EQ(CountVisibleChildren(tree, other), 0);
    // Collapsed children count with their own heights, hidden ones too.
    EXPECT_EQ(NodeHeightWithChildren(tree, day), 18 + 3 * 94);
    // Asked through column 1 of the day's row, the sum is the same 300 = 18 + 3 × 94.
    EXPECT_EQ(NodeHeightWithChildren(tree, model.index(0, 1)), 18 + 3 * 94);

    // Selects a menu row first, so a single selected row afterwards shows that SelectOnlyNode
    // cleared the earlier selection.
    tree.selectionModel()->select(model.index(0, 0, day), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    SelectOnlyNode(tree, other);
    const QModelIndexList selected = tree.selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0], other);
}
