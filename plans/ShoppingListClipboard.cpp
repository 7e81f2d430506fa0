/*
 * Treats the items behind the selected rows as a set. CollectSelectedItems turns item, group and
 * dealer rows into the distinct shopping list ingredients they stand for. Copy, cut and a drop on
 * a dealer row act on that set, while booking into the food stock goes through item rows only. Cut
 * only hides items, and UpdateVisibility then hides item rows and any dealer or group row left
 * with no shown child. Paste and drop take the dealer and group from the topmost selected row
 * through GetSelectedDealerAndGroup.
 */
#include "plans/ShoppingListDlg.h"

#include "model/DataList.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/FoodRoutines.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "store/ClipboardList.h"
#include "store/Data.h"
#include "util/SlotToggle.h"
#include "util/slots/FoodSlots.h"

#include <QTreeView>

#include <algorithm>

// Items taken together: through the program clipboard, onto another dealer,
// into the food stock.

namespace {

// The catch-all dealer row shows AnyDealerText but stands for items with no dealer, so it maps to
// an empty name.
QString dealerOfDealerRow(const TNodeData &row)
{
    return row.Texts[ColName] == AnyDealerText ? QString() : row.Texts[ColName];
}

} // namespace

std::vector<TIngredient *> TShoppingListDlg::CollectSelectedItems() const
{
    const TIngredientList &list = m_data.ShoppingList();
    std::vector<TIngredient *> items;
    const auto take = [&items](TIngredient *item) {
        // An item reached through both its item row and its dealer or group row is taken once; the
        // linear search keeps first-seen order.
        if (item && std::find(items.begin(), items.end(), item) == items.end())
            items.push_back(item);
    };
    for (const QModelIndex &node : SelectedNodes()) {
        const TNodeData &row = *NodeDataOf(node);
        if (IsShoppingItemNode(node)) {
            // One item row can stand for several items; IDs no longer in the list give null, which
            // take skips.
            for (const TItemID id : m_tree->ItemIDs(node))
                take(list.FindByID(id));
            continue;
        }
        const bool dealerRow = ShoppingNodeKind(row) == TShoppingNodeKind::Dealer;
        // A group row is matched by the dealer in its own dealer column, so the same group name
        // under another dealer does not match.
        const QString dealer = dealerRow ? dealerOfDealerRow(row) : row.Texts[ColDealer];
        for (int i = 0; i < list.Count(); ++i) {
            TIngredient *item = list.Items(i);
            if (!SameItemName(item->Dealer(), dealer))
                continue;
            // Group rows show the group of the item's food where it has one.
            const TFood *food = item->Food();
            // An item whose food has a group is matched by that group, not by its own Group text;
            // a dealer row takes every item of the dealer.
            if (dealerRow || SameItemName(food ? food->GroupName() : item->Group(), row.Texts[ColName]))
                take(item);
        }
    }
    return items;
}

void TShoppingListDlg::CopyItems(bool cut)
{
    m_data.ClearClipboard();
    const std::vector<TIngredient *> items = CollectSelectedItems();
    // The items are copied into a local recipe first; the clipboard then receives that recipe and
    // each copy's ID.
    TRecipe copies;
    for (TIngredient *item : items) {
        copies.AddIngredientCopy(*item);
        if (cut)
            item->SetVisible(false);
    }
    for (int i = 0; i < copies.IngredientCount(); ++i)
        m_data.ProgramClipboard().AddRecipeItem(&copies, TClipboardKind::Ingredient, copies.GetIngredient(i)->ID());
    if (cut)
        UpdateVisibility();
    UpdateActions();
}

void TShoppingListDlg::UpdateVisibility()
{
    const TIngredientList &list = m_data.ShoppingList();
    const std::vector<QModelIndex> nodes = m_tree->AllNodes();
    for (const QModelIndex &node : nodes) {
        if (!IsShoppingItemNode(node))
            continue;
        const std::vector<TItemID> ids = m_tree->ItemIDs(node);
        // An item row's visibility follows its first item only; a row whose first ID is not in the
        // list keeps its current state.
        const TIngredient *item = ids.empty() ? nullptr : list.FindByID(ids.front());
        if (item)
            VTItems->setRowHidden(node.row(), node.parent(), !item->Visible());
    }
    // Backwards, so that group rows are settled before their dealer rows.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const QModelIndex &node = *it;
        // Item rows were settled in the first pass; empty dealer or group rows keep whatever state
        // they had.
        if (IsShoppingItemNode(node) || m_tree->rowCount(node) == 0)
            continue;
        bool anyShown = false;
        // The loop stops at the first shown child; a row is hidden only when all its children are.
        for (int row = 0; row < m_tree->rowCount(node) && !anyShown; ++row)
            anyShown = !VTItems->isRowHidden(row, node);
        VTItems->setRowHidden(node.row(), node.parent(), !anyShown);
    }
    VTItems->viewport()->update();
}

void TShoppingListDlg::GetSelectedDealerAndGroup(QString &dealer, QString &group) const
{
    // Both are cleared first, so no selection or a vanished item yields empty dealer and group.
    dealer.clear();
    group.clear();
    const QModelIndexList selected = SelectedNodes();
    if (selected.isEmpty())
        return;
    // The topmost selected row decides, because SelectedNodes returns rows in tree order.
    const QModelIndex node = selected.first();
    const TNodeData &row = *NodeDataOf(node);
    if (IsShoppingItemNode(node)) {
        const std::vector<TItemID> ids = m_tree->ItemIDs(node);
        if (const TIngredient *item = ids.empty() ? nullptr : m_data.ShoppingList().FindByID(ids.front())) {
            dealer = item->Dealer();
            group = item->Group();
        }
    } else if (ShoppingNodeKind(row) == TShoppingNodeKind::Dealer) {
        dealer = dealerOfDealerRow(row);
    } else {
        dealer = row.Texts[ColDealer];
        group = row.Texts[ColName];
    }
}

void TShoppingListDlg::PasteItems()
{
    if (SelectedNodes().isEmpty())
        return;
    std::vector<TIngredient *> copies;
    // GetIngredients fills the vector and returns the count; an empty clipboard leaves the list
    // untouched.
    if (m_data.ProgramClipboard().GetIngredients(copies) == 0)
        return;
    QString dealer;
    QString group;
    GetSelectedDealerAndGroup(dealer, group);
    TIngredientList &list = m_data.ShoppingList();
    for (TIngredient *copy : copies) {
        // Each pasted item takes the selected row's dealer and group, replacing its own; pasting
        // on a dealer row leaves the group empty.
        copy->SetDealer(dealer);
        copy->SetGroup(group);
        TIngredient *item = list.Add();
        item->AssignFrom(*copy);
        // The node is added to the current tree without a refill, so expansion and the rest of the
        // selection survive.
        AddItemNode(*item);
    }
    UpdateActions();
}

bool TShoppingListDlg::AcceptsItemDrop(const QModelIndex &target) const
{
    const TNodeData *row = NodeDataOf(target);
    if (!row || ShoppingNodeKind(*row) != TShoppingNodeKind::Dealer || SelectedNodes().isEmpty())
        return false;
    QString dealer;
    QString group;
    GetSelectedDealerAndGroup(dealer, group);
    // A drop is accepted only on a dealer row other than the selection's own dealer, because
    // dropping there would change nothing.
    return dealerOfDealerRow(*row) != dealer;
}

void TShoppingListDlg::DropItemsOnDealer(const QModelIndex &target)
{
    if (!AcceptsItemDrop(target))
        return;
    const QString dealer = dealerOfDealerRow(*NodeDataOf(target));
    const std::vector<TIngredient *> items = CollectSelectedItems();
    for (TIngredient *item : items)
        item->SetDealer(dealer);
    // The tree is rebuilt because the items move to another dealer branch. Each FocusItem call
    // clears the selection, so only the last dropped item ends up selected.
    FillList(m_data.ShoppingList());
    for (const TIngredient *item : items)
        FocusItem(*item);
}

void TShoppingListDlg::AddToStock()
{
    const TIngredientList &list = m_data.ShoppingList();
    for (const QModelIndex &node : SelectedNodes()) {
        if (!IsShoppingItemNode(node))
            continue;
        for (const TItemID id : m_tree->ItemIDs(node)) {
            const TIngredient *item = list.FindByID(id);
            if (!item)
                continue;
            TFood *food = item->Food();
            if (!food)
                food = m_data.Foods().FindByName(item->Name());
            // Only foods with a stock of zero or more are booked; a negative stock is skipped, and
            // so is NaN, since it fails the comparison.
            if (!food || !(food->Stock() >= 0))
                continue;
            // Booked in the food's stock unit where the item's unit weighs;
            // else the plain number.
            const double grams = item->WeightInGrams();
            // For example, an item weighing 500 g is converted into the food's stock unit using
            // the food's weight per unit. An item of 2 with no weight, or one whose conversion
            // yields 0, adds the plain 2.
            const double converted =
                grams > 0 ? ConvertAmount(TStockUnit::Gram, food->StockUnit(), grams, food->WeightPerUnit()) : 0.0;
            food->SetStock(food->Stock() + (converted > 0 ? converted : item->Amount()));
        }
    }
    // The food table is repainted only while it is open and its repaint callback is set, so new
    // stock figures show there.
    if (SlotToggleChecked(FoodSlots().FoodTableToggle) && FoodSlots().RepaintFoodTable)
        FoodSlots().RepaintFoodTable();
}
