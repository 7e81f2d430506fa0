#pragma once

#include <QModelIndex>

#include <cstdint>
#include <memory>
#include <vector>

class QMimeData;
class TMenuList;
class TMenuTreeModel;

// Where a drag over the meal-plan tree comes from.
enum class TMenuDragSource { OwnTree, RecipeList, Other };

// The tree takes its own rows onto a row of another day than that of the first
// selected row (selectedDay, NoDay when nothing is selected), and recipes of
// the main recipe list anywhere; nothing else.
[[nodiscard]] bool MayDropOnMenus(TMenuDragSource source, std::int32_t selectedDay, const QModelIndex &target);

// The selected entry rows whose entries lie on another day than the target
// row's take that day: onto a day row they become its last children, onto an
// entry row they follow it. Day rows stay; a day row left without entries goes.
// The tree is sorted by day and meal afterwards.
void MoveMenusToDay(TMenuTreeModel &tree, TMenuList &plan, const std::vector<QModelIndex> &selected,
                    const QModelIndex &target);

// A day row deletes every entry of its day, an entry row its entry while it
// still exists, so a day and its own entries together delete each entry once.
void DeleteMenuNodes(const std::vector<QModelIndex> &nodes, TMenuList &plan);

// What a drag of the rows carries: the identifiers of their entries and of
// their entries' recipes.
[[nodiscard]] std::unique_ptr<QMimeData> MenuDragData(const std::vector<QModelIndex> &nodes, const TMenuList &plan);
