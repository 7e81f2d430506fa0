/*
 * Runs the shopping-list dialog's item commands: adding a ware from the edit dialog, editing a
 * row, taking in the focused recipe's ingredients or the marked foods, deleting item, dealer or
 * group rows, setting one amount for selected rows, and applying cell edits typed into the tree. A
 * tree row stands for one or more ingredients, whose identifiers the tree model hands out. A
 * command that runs a modal dialog saves those identifiers first and looks them up in the shopping
 * list again afterwards, so items that have gone in the meantime are skipped. Changes go to the
 * TIngredientList in m_data, after which the tree is patched (AddItemNode, RefreshItemRow,
 * NodeChanged) or rebuilt with FillList. When a merged row gets a new amount, its first item takes
 * the amount and the other items are deleted, so the sum is not counted twice.
 */
#include "plans/ShoppingListDlg.h"

#include "controls/CommandDialog.h"
#include "controls/EnhancedEdit.h"
#include "controls/PropertyEditLink.h"
#include "controls/QZLabel.h"
#include "controls/WindowLifetime.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "plans/AmountDlg.h"
#include "plans/ItemEditDlg.h"
#include "store/Data.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/MainSlots.h"

#include <QComboBox>
#include <QLabel>
#include <QTreeView>

#include <optional>
#include <utility>

// The item commands: new, edit, the current recipe, the marked foods, delete
// and the amount.

namespace {

// The items of the identifiers that are still in the list; the first one leads.
std::vector<TIngredient *> itemsOfIDs(const TIngredientList &list, const std::vector<TItemID> &ids)
{
    // Identifiers no longer in the list are dropped, so the result may be shorter than ids or
    // empty; the order follows ids.
    std::vector<TIngredient *> items;
    for (const TItemID id : ids)
        if (TIngredient *item = list.FindByID(id))
            items.push_back(item);
    return items;
}

std::vector<TIngredient *> itemsOfRow(const TShoppingTreeModel &tree, const TIngredientList &list,
                                      const QModelIndex &row)
{
    // A row that is not an item row yields no identifiers and so an empty vector.
    return itemsOfIDs(list, tree.ItemIDs(row));
}

QString dealerOfRow(const TNodeData &row)
{
    // The row for wares without a dealer is titled AnyDealerText; it maps back to the empty dealer
    // that such items store.
    return row.Texts[ColName] == AnyDealerText ? QString() : row.Texts[ColName];
}

} // namespace

void TShoppingListDlg::MItemWareNeuClick()
{
    TItemEditDlg dialog(m_data, this);
    dialog.setWindowTitle(QStringLiteral("Ware hinzufügen"));
    // The guard is taken before the modal run; Stays() false means this dialog went away
    // meanwhile, so no member may be touched after it.
    const TWindowGuard window(this);
    if (ExecInCommand(dialog) != QDialog::Accepted || !window.Stays())
        return;
    const TShoppingItem entered = dialog.Item();
    // Add() appends an empty ingredient, and the entered fields are copied into it.
    TIngredient *item = m_data.ShoppingList().Add();
    item->SetName(entered.Name);
    item->SetForm(entered.Form);
    item->SetDealer(entered.Dealer);
    item->SetGroup(entered.Group);
    item->SetAmount(dialog.Amount());
    // A zero amount stores no unit, so wares without an amount can share one row whatever their
    // units.
    if (item->Amount() != 0.0)
        item->SetUnit(dialog.Unit());
    item->SetCost(dialog.Cost());
    // AddItemNode may merge the new item into an existing row with the same dealer, group, name
    // and form instead of adding a row.
    AddItemNode(*item);
    FocusItem(*item);
    UpdateActions();
}

void TShoppingListDlg::MItemWareBearbeitenClick()
{
    // Column 0 of the current row, where the node data and the item identifiers sit.
    const QModelIndex focused = VTItems->currentIndex().siblingAtColumn(0);
    if (!IsShoppingItemNode(focused))
        return;
    // Identifiers rather than pointers are kept across the dialog, because the list may change
    // while it is open.
    const std::vector<TItemID> ids = m_tree->ItemIDs(focused);
    const std::vector<TIngredient *> shown = itemsOfIDs(m_data.ShoppingList(), ids);
    if (shown.empty())
        return;
    const TIngredient &shownFirst = *shown.front();
    // A merged row shows the sum of its items in the first item's unit.
    const double shownAmount = NodeDataOf(focused)->Values[ColAmount];
    // A snapshot of what the dialog shows, compared afterwards to find the fields the user
    // actually changed.
    const TShoppingItem shownItem{shownFirst.Name(), shownFirst.Group(), shownFirst.Dealer(), shownFirst.Form()};
    const double shownCost = shownFirst.Cost();
    TItemEditDlg dialog(m_data, this);
    dialog.setWindowTitle(QStringLiteral("Ware bearbeiten"));
    dialog.SetItem(shownItem);
    dialog.SetAmount(shownAmount, shownFirst.Unit());
    dialog.SetCost(shownCost);
    const TWindowGuard window(this);
    if (ExecInCommand(dialog) != QDialog::Accepted || !window.Stays())
        return;
    // The main window stays usable meanwhile and may have emptied or replaced the list.
    const std::vector<TIngredient *> items = itemsOfIDs(m_data.ShoppingList(), ids);
    if (items.empty())
        return;
    TIngredient &first = *items.front();
    const TShoppingItem entered = dialog.Item();
    const double amount = dialog.Amount();
    // As for a new ware, a zero amount keeps no unit.
    const QString unit = amount != 0.0 ? dialog.Unit() : QString();
    // Each item of a merged row keeps what the dialog left as it showed the first one.
    for (TIngredient *item : items) {
        if (entered.Name != shownItem.Name)
            item->SetName(entered.Name);
        if (entered.Form != shownItem.Form)
            item->SetForm(entered.Form);
        if (entered.Dealer != shownItem.Dealer)
            item->SetDealer(entered.Dealer);
        if (entered.Group != shownItem.Group)
            item->SetGroup(entered.Group);
        // The cost is compared with the first item's cost, which is the one the dialog showed.
        if (dialog.Cost() != shownCost)
            item->SetCost(dialog.Cost());
    }
    // Example: a row merging 200 and 300 Gramm shows 500 in the first item's unit; leaving 500
    // Gramm keeps both items, while entering 600 gives the first item 600 Gramm and deletes the
    // second.
    if (amount != shownAmount || unit != first.Unit()) {
        // The new amount stands for the whole row: the first item takes it.
        first.SetAmount(amount);
        first.SetUnit(unit);
        for (std::size_t i = 1; i < items.size(); ++i)
            items[i]->Delete();
    }
    // A full rebuild, since a changed name, group or dealer may move the row under another parent.
    FillList(m_data.ShoppingList());
    FocusItem(first);
}

void TShoppingListDlg::MItemAktuellesRezeptClick()
{
    // The slot is empty when no main window fills it; then the command does nothing.
    const TRecipe *recipe = MainWindowSlots().GetFocusedRecipe ? MainWindowSlots().GetFocusedRecipe() : nullptr;
    if (!recipe)
        return;
    TIngredientList &list = m_data.ShoppingList();
    for (int i = 0; i < recipe->IngredientCount(); ++i) {
        // Ingredients for which no item comes back are skipped.
        TIngredient *item = list.AddMergedItem(*recipe->GetIngredient(i));
        if (!item)
            continue;
        // A food of the same name gives the item its link, dealer and group; without one the link
        // is set to NoID and the group emptied.
        if (const TFood *food = m_data.Foods().FindByName(item->Name())) {
            item->SetFood(*food);
            item->SetDealer(food->DealerName());
            item->SetGroup(food->GroupName());
        } else {
            item->SetLinkID(NoID);
            item->SetGroup(QString());
        }
    }
    // One rebuild after all ingredients instead of one per item.
    FillList(list);
}

// Adds one item for a food, in Milliliter for a fluid and Gramm otherwise, with the food's cost
// per unit as own price, and focuses its row.
TIngredient *TShoppingListDlg::AddFoodItem(const TFood &food, double amount)
{
    TIngredient *item = m_data.ShoppingList().Add();
    item->SetName(food.Name());
    item->SetDealer(food.DealerName());
    item->SetFood(food);
    item->SetAmount(amount);
    item->SetUnit(food.Character() == TSubstanceCharacter::chFluid ? QStringLiteral("Milliliter")
                                                                   : QStringLiteral("Gramm"));
    item->SetCost(food.CostPerUnit());
    AddItemNode(*item);
    FocusItem(*item);
    return item;
}

void TShoppingListDlg::MItemMarkierteLebensmittelClick()
{
    // Without a food window filling this slot there are no marked foods to take.
    if (!FoodSlots().CollectMarkedFoods)
        return;
    std::vector<TFood *> foods;
    FoodSlots().CollectMarkedFoods(foods);
    for (const TFood *food : foods)
        AddFoodItem(*food, food->WeightPerUnit());
    // The rows added one by one are replaced by a full fill of the list.
    FillList(m_data.ShoppingList());
}

void TShoppingListDlg::MItemWareLoeschenClick()
{
    TIngredientList &list = m_data.ShoppingList();
    // Identifiers first: deleting a dealer's items may take rows selected below it.
    struct TDeletion {
        std::optional<QString> Dealer;
        std::optional<QString> Group;
        std::vector<TItemID> Items;
    };
    std::vector<TDeletion> deletions;
    for (const QModelIndex &node : SelectedNodes()) {
        const TNodeData &row = *NodeDataOf(node);
        if (IsShoppingItemNode(node))
            deletions.push_back({std::nullopt, std::nullopt, m_tree->ItemIDs(node)});
        else if (ShoppingNodeKind(row) == TShoppingNodeKind::Dealer)
            deletions.push_back({dealerOfRow(row), std::nullopt, {}});
        else
            deletions.push_back({row.Texts[ColDealer], row.Texts[ColName], {}});
    }
    for (const TDeletion &deletion : deletions) {
        if (deletion.Dealer) {
            m_data.DeleteShoppingItems(*deletion.Dealer, deletion.Group);
            continue;
        }
        for (const TItemID id : deletion.Items)
            if (TIngredient *item = list.FindByID(id))
                item->Delete();
    }
    FillList(list);
}

// Takes the amount and unit of the first selected item row with a nonzero amount; every later item
// row must show the same unit text, or the result is none with an empty unit. Example: 200 g and
// 300 g give 200 and "g"; 200 g and 1 Stück give none. With no nonzero row, 0.0 and an empty unit
// come back.
std::optional<double> TShoppingListDlg::GetSelectedAmount(QString &unit) const
{
    double amount = 0.0;
    unit.clear();
    bool found = false;
    for (const QModelIndex &node : SelectedNodes()) {
        if (!IsShoppingItemNode(node))
            continue;
        const TNodeData &row = *NodeDataOf(node);
        if (!found) {
            // Rows before the first one with an amount are passed over.
            if (row.Values[ColAmount] == 0.0)
                continue;
            found = true;
            amount = row.Values[ColAmount];
            unit = row.Texts[ColUnit];
        } else if (row.Texts[ColUnit] != unit) {
            unit.clear();
            return std::nullopt;
        }
    }
    return amount;
}

void TShoppingListDlg::MItemMengeClick()
{
    const QModelIndexList selected = SelectedNodes();
    QString unit;
    const std::optional<double> amount = GetSelectedAmount(unit);
    // No amount means mixed units; then no dialog is shown.
    if (selected.isEmpty() || !amount)
        return;
    TAmountDlg dialog(this);
    // One row shows its name, several rows a placeholder.
    dialog.ShowItem(selected.size() == 1 ? NodeDataOf(selected.first())->Texts[ColName]
                                         : QStringLiteral("[verschiedene]"),
                    *amount, unit);
    // The rows go as the list is filled again: their items are kept by identity,
    // with the amount each showed.
    std::vector<std::pair<std::vector<TItemID>, double>> rows;
    for (const QModelIndex &node : selected) {
        // Dealer and group rows in the selection take no amount.
        if (IsShoppingItemNode(node))
            rows.emplace_back(m_tree->ItemIDs(node), NodeDataOf(node)->Values[ColAmount]);
    }
    const TWindowGuard window(this);
    if (ExecInCommand(dialog) != QDialog::Accepted || !window.Stays())
        return;
    const double newAmount = dialog.Amount();
    TIngredientList &list = m_data.ShoppingList();
    std::vector<TItemID> changed;
    for (const auto &[ids, rowAmount] : rows) {
        const std::vector<TIngredient *> items = itemsOfIDs(list, ids);
        // A row that has the amount already stays as it is, merged items and all.
        if (items.empty() || rowAmount == newAmount)
            continue;
        // The row's amount stands for all of its items: the first one takes it.
        items.front()->SetAmount(newAmount);
        // Identifiers are kept for focusing, since the model indexes are no longer valid after
        // FillList.
        changed.push_back(items.front()->ID());
        for (std::size_t i = 1; i < items.size(); ++i)
            items[i]->Delete();
    }
    FillList(list);
    // Each changed row is looked up again in the rebuilt tree and focused in turn.
    for (const TItemID id : changed)
        if (const TIngredient *item = list.FindByID(id))
            FocusItem(*item);
}

// Applies only when the row's Tag is nonzero, and clears it before applying, so the same edit is
// not taken twice.
void TShoppingListDlg::ItemCellEdited(const QModelIndex &index)
{
    TNodeData *row = NodeDataOf(index);
    if (!row || row->Tag == 0)
        return;
    row->Tag = 0;
    m_cellTyping->Changed();
    const QModelIndex node = index.siblingAtColumn(0);
    const std::vector<TIngredient *> items = itemsOfRow(*m_tree, m_data.ShoppingList(), node);
    if (items.empty())
        return;
    // Only name, form, unit and amount are written back to the items; edits in other columns stay
    // in the row only.
    switch (index.column()) {
    case ColName:
        for (TIngredient *item : items)
            item->SetName(row->Texts[ColName]);
        break;
    case ColForm:
        for (TIngredient *item : items)
            item->SetForm(row->Texts[ColForm]);
        break;
    case ColUnit:
        for (TIngredient *item : items)
            item->SetUnit(row->Texts[ColUnit]);
        break;
    case ColAmount:
        // The row's amount stands for all of its items: the first one takes it.
        items.front()->SetAmount(row->Values[ColAmount]);
        for (std::size_t i = 1; i < items.size(); ++i)
            items[i]->Delete();
        break;
    default:
        break;
    }
    // A new amount or unit changes the ware's price and the total.
    if (index.column() == ColAmount || index.column() == ColUnit)
        m_tree->RefreshItemRow(node, m_data.ShoppingList());
    else
        m_tree->NodeChanged(node);
    // The total is summed again from the price values of all item rows.
    ComputeTotal();
}
