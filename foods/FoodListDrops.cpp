// Dragging foods and kind rows onto group and kind rows of the grouped view.
#include "foods/FoodListDlg.h"

#include "foods/FoodTreeView.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "store/Data.h"

void TFoodListDlg::setUpDragging()
{
    // Dragging starts only in the grouped view and only when the first selected row is not a group
    // row; the other selected rows are not looked at here.
    VTFoods->CanDrag = [this] {
        const QModelIndexList rows = SelectedNodes();
        return m_tree->Grouped() && !rows.isEmpty() && m_tree->KindOf(rows.first()) != TFoodNodeKind::Group;
    };
    VTFoods->CanDrop = [this](const QModelIndex &target) { return canDropOn(target); };
    // The drop moves whatever foods CollectFoods gathers from the selection; when it gathers none,
    // nothing changes.
    VTFoods->Drop = [this](const QModelIndex &target) {
        std::vector<TFood *> foods;
        if (CollectFoods(foods) > 0)
            moveFoods(foods, target);
    };
}

// Only the first selected row decides. A dragged kind row is refused only where its second text
// equals the target's first text; with the texts as moveFoods reads them, that is a kind dropped
// on a group row named like its group.
bool TFoodListDlg::canDropOn(const QModelIndex &target) const
{
    const QModelIndexList rows = SelectedNodes();
    const TFoodTreeModel::Node *targetNode = m_tree->NodeOf(target);
    if (rows.isEmpty() || !targetNode)
        return false;
    const QModelIndex first = rows.first();
    const TNodeData &targetData = targetNode->Data;
    if (m_tree->KindOf(first) == TFoodNodeKind::Kind)
        return m_tree->NodeOf(first)->Data.Texts[1] != targetData.Texts[0];
    const TFood *food = m_tree->FoodOf(first);
    if (!food)
        return false;
    const TFoodGroupList &groups = m_data.FoodGroups();
    switch (m_tree->KindOf(target)) {
    // A group target needs an existing group of that name that is not already the food's group.
    case TFoodNodeKind::Group: {
        const TFoodGroup *group = groups.FindByName(targetData.Texts[0]);
        return group && group != food->Group();
    }
    // A kind target is refused only when both the kind (first text) and the group named by the
    // second text already are the food's.
    case TFoodNodeKind::Kind:
        return targetData.Texts[0] != food->Kind() || groups.FindByName(targetData.Texts[1]) != food->Group();
    default: return false;
    }
}

void TFoodListDlg::moveFoods(const std::vector<TFood *> &foods, const QModelIndex &target)
{
    // A kind row gives both the new kind and the group; a group row gives only the group and keeps
    // each food's kind. The group stays null when the name is not found, and then foods that have
    // a group are set to none.
    const TNodeData &targetData = m_tree->NodeOf(target)->Data;
    const TFoodNodeKind targetKind = m_tree->KindOf(target);
    const QString kind = targetData.Texts[0];
    TFoodGroup *group = nullptr;
    if (targetKind == TFoodNodeKind::Group)
        group = m_data.FoodGroups().FindByName(targetData.Texts[0]);
    else if (targetKind == TFoodNodeKind::Kind)
        group = m_data.FoodGroups().FindByName(targetData.Texts[1]);
    {
        // The bracket's scope closes before FillFoodList, so the food list's update is finished
        // before the tree is rebuilt.
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods) {
            if (food->Group() != group)
                food->SetGroup(group);
            if (targetKind == TFoodNodeKind::Kind)
                food->SetKind(kind);
        }
    }
    // The tree is rebuilt keeping the focus, then the target group is expanded so the moved foods
    // are in view.
    FillFoodList(true);
    if (group)
        VTFoods->expand(m_tree->FindGroupNode(*group));
}
