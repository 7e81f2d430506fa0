// What the food table window's commands read of the selected rows.
#include "foods/FoodListDlg.h"

#include "foods/FoodTreeView.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "store/Data.h"

#include <algorithm>

QModelIndexList TFoodListDlg::SelectedNodes() const
{
    return VTFoods->SelectedNodes();
}

int TFoodListDlg::CollectFoods(std::vector<TFood *> &list) const
{
    // The vector's earlier contents are replaced, not added to, and the return value is its new
    // size.
    list = VTFoods->SelectedFoods();
    return int(list.size());
}

// The current row wins only if it is among the selected rows, compared at column 0. Otherwise the
// first selected row is used, or an invalid index when nothing is selected.
QModelIndex TFoodListDlg::focusedNode() const
{
    const QModelIndexList rows = SelectedNodes();
    const QModelIndex current = VTFoods->currentIndex().siblingAtColumn(0);
    if (rows.contains(current))
        return current;
    return rows.isEmpty() ? QModelIndex() : rows.first();
}

TFood *TFoodListDlg::GetFocusedFood() const
{
    const QModelIndexList rows = SelectedNodes();
    // This reads the first selected row, not focusedNode. It is null for an empty selection or for
    // a row that holds no food.
    return rows.isEmpty() ? nullptr : m_tree->FoodOf(rows.first());
}

std::uint8_t TFoodListDlg::SelectedKind() const
{
    const QModelIndexList rows = SelectedNodes();
    // Only the first selected row decides. NoSelection stands for an empty selection.
    return rows.isEmpty() ? NoSelection : std::uint8_t(m_tree->KindOf(rows.first()));
}

std::uint32_t TFoodListDlg::SelectedKindMask() const
{
    std::uint32_t mask = 0;
    for (const QModelIndex &row : SelectedNodes())
        mask |= 1u << unsigned(m_tree->KindOf(row));
    return mask;
}

int TFoodListDlg::CountSelectedOfKind(TFoodNodeKind kind) const
{
    const QModelIndexList rows = SelectedNodes();
    return int(std::count_if(rows.begin(), rows.end(),
                             [this, kind](const QModelIndex &row) { return m_tree->KindOf(row) == kind; }));
}

// In the flat view, a food row gives its food's group. In the grouped view it gives the group of
// its parent row, and a food row without a parent gives null.
TFoodGroup *TFoodListDlg::GetCurrentGroup() const
{
    const QModelIndexList rows = SelectedNodes();
    if (rows.isEmpty())
        return nullptr;
    QModelIndex node = rows.first();
    if (m_tree->KindOf(node) == TFoodNodeKind::Food) {
        if (!m_tree->Grouped()) {
            const TFood *food = m_tree->FoodOf(node);
            return food ? food->Group() : nullptr;
        }
        node = node.parent();
        if (!node.isValid())
            return nullptr;
    }
    const TNodeData &record = m_tree->NodeOf(node)->Data;
    TFoodGroupList &groups = m_data.FoodGroups();
    // A group row is found by its ID. A kind row is found through the group name kept in its
    // second text.
    return m_tree->KindOf(node) == TFoodNodeKind::Group ? groups.FindByID(record.ID)
                                                        : groups.FindByName(record.Texts[1]);
}

// A kind row gives its own first text and a food row gives its food's kind. A group row, or a row
// without a food, gives an empty string.
QString TFoodListDlg::GetCurrentKind() const
{
    const QModelIndexList rows = SelectedNodes();
    if (rows.isEmpty())
        return {};
    const QModelIndex node = rows.first();
    if (m_tree->KindOf(node) == TFoodNodeKind::Kind)
        return m_tree->NodeOf(node)->Data.Texts[0];
    const TFood *food = m_tree->FoodOf(node);
    return food ? food->Kind() : QString();
}

// Gives the group row that a row belongs to in the grouped view. The group is looked up again in
// the tree, so the result is invalid when that group has no row.
QModelIndex TFoodListDlg::GroupNodeOf(const QModelIndex &node) const
{
    if (!m_tree->Grouped() || !m_tree->NodeOf(node))
        return {};
    const TFoodGroup *group = nullptr;
    switch (m_tree->KindOf(node)) {
    case TFoodNodeKind::Group: return node.siblingAtColumn(0);
    case TFoodNodeKind::Kind: group = m_data.FoodGroups().FindByName(m_tree->NodeOf(node)->Data.Texts[1]); break;
    case TFoodNodeKind::Food:
        if (const TFood *food = m_tree->FoodOf(node))
            group = food->Group();
        break;
    }
    return group ? m_tree->FindGroupNode(*group) : QModelIndex();
}

// A food without a group is searched for under the root, because groupNode then stays invalid.
// Group rows and flat views give an invalid index.
QModelIndex TFoodListDlg::KindNodeOf(const QModelIndex &node) const
{
    if (!m_tree->Grouped() || !m_tree->NodeOf(node))
        return {};
    switch (m_tree->KindOf(node)) {
    case TFoodNodeKind::Kind: return node.siblingAtColumn(0);
    case TFoodNodeKind::Food: {
        const TFood *food = m_tree->FoodOf(node);
        if (!food)
            return {};
        const TFoodGroup *group = food->Group();
        const QModelIndex groupNode = group ? m_tree->FindGroupNode(*group) : QModelIndex();
        // A food whose group has no row gives nothing, rather than being searched for among the
        // top-level kinds.
        if (group && !groupNode.isValid())
            return {};
        return m_tree->FindKindNode(groupNode, food->Kind());
    }
    default: return {};
    }
}

void TFoodListDlg::FocusNode(const QModelIndex &node)
{
    QItemSelectionModel *selection = VTFoods->selectionModel();
    // Clearing first means an invalid node leaves nothing selected. UpdateSelectionState runs in
    // both cases.
    selection->clearSelection();
    if (node.isValid()) {
        selection->setCurrentIndex(node.siblingAtColumn(0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        VTFoods->scrollTo(node);
    }
    UpdateSelectionState();
}

void TFoodListDlg::FocusFood(const TFood *food)
{
    FocusNode(food ? m_tree->FindFoodNode(*food) : QModelIndex());
}

std::vector<TFood *> TFoodListDlg::FoodsOfSelectedFoodNodes() const
{
    std::vector<TFood *> foods;
    // A food reached through more than one selected row is listed once, kept in the order it was
    // first seen. The linear find makes the loop quadratic in the number of rows.
    for (const QModelIndex &row : SelectedNodes()) {
        TFood *food = m_tree->FoodOf(row);
        if (food && std::find(foods.begin(), foods.end(), food) == foods.end())
            foods.push_back(food);
    }
    return foods;
}
