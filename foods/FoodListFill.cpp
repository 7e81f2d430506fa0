// Filling the food table window's tree and keeping its rows in step.
#include "foods/FoodListDlg.h"

#include "foods/FoodTreeView.h"
#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "store/Data.h"
#include "store/ResultList.h"

#include <QCheckBox>
#include <QHeaderView>

#include <unordered_set>

// The focused food is taken before the rebuild so it can be focused again. Rows of hidden foods
// are gathered during the fill and hidden only after EndFill, which sorts by the header's column
// and order.
void TFoodListDlg::FillFoodList(bool keepFocus)
{
    const TFood *focus = keepFocus ? GetFocusedFood() : nullptr;
    m_tree->SetGrouped(CBGroupedList->isChecked());
    m_tree->BeginFill();
    std::vector<const TFoodTreeModel::Node *> cut;
    TFood *last = nullptr;
    // add also remembers the last food added, for the single-result focus below.
    const auto add = [&](TFood &food) {
        const QModelIndex node = m_tree->AddFoodNode(food);
        if (!food.Visible())
            cut.push_back(m_tree->NodeOf(node));
        last = &food;
    };
    if (m_searchMode)
        fillFromResultList(add);
    else
        fillFromTable(add);
    m_tree->EndFill(SortColumn(), SortAscending());
    // Each gathered node is hidden by its Row and parent index as they stand after EndFill.
    for (const TFoodTreeModel::Node *node : cut)
        VTFoods->setRowHidden(node->Row, m_tree->IndexOf(node->Parent), true);
    // A search result of exactly one food focuses that food.
    if (m_searchMode && ShownCount() == 1)
        focus = last;
    // With no food to focus, only the selection state is refreshed.
    if (focus)
        FocusFood(focus);
    else
        UpdateSelectionState();
    updateCountPanel();
}

// The result list is shared with the recipe commands and may refer to foods
// of other lists: only foods of the table are shown.
void TFoodListDlg::fillFromResultList(const std::function<void(TFood &)> &add)
{
    TFoodList &foods = m_data.Foods();
    // The table's foods go into a set for membership tests, while the shown order follows the
    // result list.
    std::unordered_set<const TFood *> table;
    table.reserve(std::size_t(foods.Count()));
    for (int i = 0; i < foods.Count(); ++i)
        table.insert(foods.Items(i));
    for (TFood *food : m_data.ResultList().Foods()) {
        if (table.contains(food))
            add(*food);
    }
}

void TFoodListDlg::fillFromTable(const std::function<void(TFood &)> &add)
{
    TFoodList &foods = m_data.Foods();
    const bool linkedShown = CBShowLinkedFoods->isChecked();
    const bool unlinkedShown = CBShowUnlinkedFoods->isChecked();
    for (int i = 0; i < foods.Count(); ++i) {
        TFood &food = *foods.Items(i);
        // With both boxes ticked the link test is skipped; with neither ticked every food is
        // skipped.
        if (!(linkedShown && unlinkedShown)) {
            const bool linked = m_tree->IsLinked(food);
            if (!((linked && linkedShown) || (!linked && unlinkedShown)))
                continue;
        }
        // The list filter applies only to foods that passed the link test.
        if (food.MatchesListFilter())
            add(food);
    }
}

void TFoodListDlg::ClearList()
{
    m_tree->Clear();
}

QModelIndex TFoodListDlg::AddFoodNode(TFood &food)
{
    const QModelIndex node = m_tree->AddFoodNode(food);
    // A node added outside a fill is hidden at once if its food is not visible.
    VTFoods->setRowHidden(node.row(), node.parent(), !food.Visible());
    return node;
}

void TFoodListDlg::UpdateNodeVisibility()
{
    m_tree->ForEachFoodNode([this](const QModelIndex &node, const TFood *food) {
        // Nodes without a food are always shown.
        VTFoods->setRowHidden(node.row(), node.parent(), food && !food->Visible());
    });
    VTFoods->viewport()->update();
}

void TFoodListDlg::UpdateDealerImages()
{
    m_tree->ForEachFoodNode([this](const QModelIndex &node, const TFood *food) {
        const TDealer *dealer = food ? food->Dealer() : nullptr;
        // Values[1] holds the dealer's position in the dealer list, or -1 when there is no food or
        // no dealer.
        m_tree->NodeOf(node)->Data.Values[1] = dealer ? m_data.Dealers().IndexOf(dealer) : -1;
    });
}

void TFoodListDlg::RepaintFoodTree()
{
    VTFoods->viewport()->update();
}

int TFoodListDlg::SortColumn() const
{
    return VTFoods->header()->sortIndicatorSection();
}

bool TFoodListDlg::SortAscending() const
{
    return VTFoods->header()->sortIndicatorOrder() == Qt::AscendingOrder;
}

void TFoodListDlg::SetSort(int column, bool ascending)
{
    // A column outside the table is ignored; otherwise the header's indicator and the model's sort
    // are set together.
    if (column < 0 || column >= FoodTableColumnCount)
        return;
    VTFoods->header()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_tree->SortByColumn(column, ascending);
}
