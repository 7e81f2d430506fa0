/*
 * Implements the rules and effects of dragging within the meal-plan tree: whether a drop may
 * happen, moving entries to another day, deleting day and entry rows, and packing rows into drag
 * data. Rows are read through DayOfNode, EntryOfNode and NodeDataOf. MoveMenusToDay changes the
 * TMenuList entries and the tree model together, while DeleteMenuNodes changes only the plan.
 */
#include "plans/MenuDrops.h"

#include "model/MenuList.h"
#include "model/Recipe.h"
#include "plans/MenuTree.h"
#include "util/RecipeDragData.h"

#include <QMimeData>
#include <QPersistentModelIndex>

bool MayDropOnMenus(TMenuDragSource source, std::int32_t selectedDay, const QModelIndex &target)
{
    switch (source) {
    case TMenuDragSource::RecipeList:
        return true;
    case TMenuDragSource::OwnTree:
        // Own rows need a selection and a valid target on another day, because a drop onto the
        // selected day would move nothing.
        return selectedDay != NoDay && target.isValid() && DayOfNode(target) != selectedDay;
    case TMenuDragSource::Other:
        break;
    }
    return false;
}

void MoveMenusToDay(TMenuTreeModel &tree, TMenuList &plan, const std::vector<QModelIndex> &selected,
                    const QModelIndex &target)
{
    if (!target.isValid())
        return;
    const std::int32_t day = DayOfNode(target);
    // Persistent indexes stay valid while MoveNode and removeRows shift the rows around them.
    QPersistentModelIndex anchor(target);
    // On an entry row the receiving day row is its parent.
    const QPersistentModelIndex dayRow(IsDayNode(target) ? target : target.parent());
    std::vector<QPersistentModelIndex> moving;
    // Entries already on the target day, and rows that EntryOfNode gives no entry for, are left
    // out.
    for (const QModelIndex &node : selected) {
        const TMenuListItem *entry = EntryOfNode(node, plan);
        if (entry && entry->Date() != day)
            moving.emplace_back(node);
    }
    std::vector<QPersistentModelIndex> leftDays;
    for (const QPersistentModelIndex &node : moving) {
        TMenuListItem *entry = EntryOfNode(node, plan);
        entry->SetDate(day);
        // The row's Values[0] carries the day as well, so the entry and its row agree on the new
        // day.
        NodeDataOf(node)->Values[0] = day;
        // The old day row is taken before the move, so days left empty can be removed afterwards.
        leftDays.emplace_back(node.parent());
        if (IsDayNode(anchor)) {
            tree.MoveNode(node, dayRow, tree.rowCount(dayRow));
        } else {
            // Each moved row follows the one before it, so they keep their order.
            anchor = tree.MoveNode(node, dayRow, anchor.row() + 1);
        }
    }
    // Emptied days are removed only after all moves, since one day may lose several entries. A day
    // row already removed reads as invalid and is skipped, and the target day is never removed.
    for (const QPersistentModelIndex &old : leftDays) {
        if (old.isValid() && old != dayRow && tree.rowCount(old) == 0)
            tree.removeRows(old.row(), 1);
    }
    // The final sort puts the rows into day and meal order whatever the insertion positions were.
    tree.SortByDayAndMeal();
}

void DeleteMenuNodes(const std::vector<QModelIndex> &nodes, TMenuList &plan)
{
    // The rows are read before the first deletion; the entries are looked up anew each time.
    std::vector<std::pair<bool, double>> rows;
    // Days and entry IDs share a double slot, and a day is cast back to std::int32_t when it is
    // deleted.
    for (const QModelIndex &node : nodes) {
        if (IsDayNode(node))
            rows.emplace_back(true, DayOfNode(node));
        else if (IsEntryNode(node))
            rows.emplace_back(false, NodeDataOf(node)->ID);
    }
    for (const auto &[isDay, value] : rows) {
        if (isDay)
            plan.DeleteDate(std::int32_t(value));
        else if (TMenuListItem *entry = plan.FindByID(value))
            entry->Delete();
    }
}

std::unique_ptr<QMimeData> MenuDragData(const std::vector<QModelIndex> &nodes, const TMenuList &plan)
{
    // An entry without a recipe adds only its own ID, so the two lists may differ in length.
    std::vector<double> entryIDs;
    std::vector<double> recipeIDs;
    for (const QModelIndex &node : nodes) {
        const TMenuListItem *entry = EntryOfNode(node, plan);
        if (!entry)
            continue;
        entryIDs.push_back(entry->ID());
        if (const TRecipe *recipe = entry->Recipe())
            recipeIDs.push_back(recipe->ID());
    }
    return MenuEntryMimeData(entryIDs, recipeIDs);
}
