/*
 * Moves rows within a TNodeTreeModel. Each row's record, height and subtree are copied into a
 * TMovedRow, the row is removed, and the copy is rebuilt at the new place. DropRows applies
 * drag-and-drop rules about sections, while MoveNode puts one row at a given parent and position.
 * Persistent indexes are held across the steps because removing and inserting rows shifts plain
 * indexes. After a move, non-section rows get their HasParent flag set, and rows of the step tree
 * get their height recomputed.
 */
#include "recipes/RecipeRows.h"

#include "util/NodeData.h"

#include <QPersistentModelIndex>

namespace {

// A row's record and height with those of its children, kept while it moves.
struct TMovedRow {
    TNodeData Record;
    int Height = 0;
    QList<TMovedRow> Children;
};

TMovedRow TakeRow(TNodeTreeModel &tree, const QModelIndex &node)
{
    // The height is kept separately because the model stores it apart from the record. The tree
    // itself is not changed here.
    TMovedRow moved{*NodeDataOf(node), tree.NodeHeight(node), {}};
    for (int child = 0; child < tree.rowCount(node); ++child)
        moved.Children << TakeRow(tree, tree.index(child, 0, node));
    return moved;
}

QModelIndex PutRow(TNodeTreeModel &tree, const TMovedRow &moved, const QModelIndex &parent, int position)
{
    const QModelIndex node = tree.InsertNode(parent, position);
    *NodeDataOf(node) = moved.Record;
    tree.SetNodeHeight(node, moved.Height);
    // Held as a persistent index so that it still names this row while the children are inserted
    // beneath it.
    const QPersistentModelIndex kept(node);
    for (const TMovedRow &child : moved.Children)
        PutRow(tree, child, kept, tree.rowCount(kept));
    // Views are notified once the whole subtree is in place.
    tree.NodeChanged(kept);
    return kept;
}

}

void TRecipeRows::DropRows(TNodeTreeModel &tree, const QModelIndexList &dragged, const QModelIndex &dropTarget)
{
    if (dragged.isEmpty())
        return;
    QList<QPersistentModelIndex> rows;
    for (const QModelIndex &row : dragged)
        rows << QPersistentModelIndex(row.siblingAtColumn(0));
    QPersistentModelIndex target(dropTarget.siblingAtColumn(0));
    // The kind of the first dragged row decides the rules for the whole drag.
    const bool sectionDragged = RowKind(*NodeDataOf(rows.first())) == TRecipeRowKind::Section;
    bool asChild = false;
    if (target.isValid()) {
        // A section dropped on a non-section goes after that row's parent, or to the end when the
        // parent is the invisible root. A non-section dropped on a section becomes its last child.
        // Otherwise the row goes after the target.
        if (RowKind(*NodeDataOf(target)) != TRecipeRowKind::Section && sectionDragged)
            target = target.parent();
        else if (RowKind(*NodeDataOf(target)) == TRecipeRowKind::Section && !sectionDragged)
            asChild = true;
    }
    // Computed once for all dragged rows, from the target before anything moves.
    const bool inSection = asChild || (target.isValid() && NodeDataOf(target)->HasParent);
    for (const QPersistentModelIndex &row : rows) {
        // A row dropped on itself or into itself stays.
        if (!row.isValid() || row == target || (target.isValid() && target.parent() == row))
            continue;
        const TMovedRow moved = TakeRow(tree, row);
        tree.removeRows(row.row(), 1, row.parent());
        QModelIndex parent;
        // With no valid target, rows go to the end of the top level.
        int position = tree.rowCount();
        if (asChild) {
            parent = target;
            position = tree.rowCount(target);
        } else if (target.isValid()) {
            parent = target.parent();
            // Read after the removal, so the position reflects the rows that have shifted.
            position = target.row() + 1;
        }
        const QModelIndex node = PutRow(tree, moved, parent, position);
        TNodeData &record = *NodeDataOf(node);
        // Section rows keep their HasParent flag.
        if (RowKind(record) != TRecipeRowKind::Section) {
            record.HasParent = inSection;
            if (&tree == &m_steps)
                UpdateStepRowHeight(node);
        }
    }
}

QModelIndex TRecipeRows::MoveNode(TNodeTreeModel &tree, const QModelIndex &row, const QModelIndex &parent,
                                  int position)
{
    const QPersistentModelIndex keptParent(parent);
    // Example: moving row 1 to position 4 under the same parent. Removing row 1 shifts the later
    // rows up, so inserting at 3 lands before the row that was at 4.
    if (row.parent() == parent && row.row() < position)
        --position;
    const TMovedRow moved = TakeRow(tree, row);
    tree.removeRows(row.row(), 1, row.parent());
    const QModelIndex node = PutRow(tree, moved, keptParent, position);
    TNodeData &record = *NodeDataOf(node);
    if (RowKind(record) != TRecipeRowKind::Section) {
        // HasParent is true exactly when the row now has a parent.
        record.HasParent = keptParent.isValid();
        if (&tree == &m_steps)
            UpdateStepRowHeight(node);
    }
    return node;
}
