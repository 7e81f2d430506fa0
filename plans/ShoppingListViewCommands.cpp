/*
 * Runs the shopping-list dialog's list and view commands: exporting the list as a document,
 * editing dealers through the food window's slot, selecting every row or only item rows, sending
 * the foods of selected item rows to the food table as a search result, and switching between
 * short and long unit names. Commands that may leave the data changed rebuild the tree from
 * m_data's shopping list with FillList.
 */
#include "plans/ShoppingListDlg.h"

#include "controls/CommandDialog.h"
#include "controls/WindowLifetime.h"
#include "model/ModelPickLists.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "plans/DocumentBuilder.h"
#include "plans/ExportDocDlg.h"
#include "store/Data.h"
#include "store/ResultList.h"
#include "util/Settings.h"
#include "util/slots/FoodSlots.h"

#include <QItemSelectionModel>
#include <QTreeView>

// The list's documents and dealers, the selection commands and the views of
// other windows.

void TShoppingListDlg::MItemDruckenClick()
{
    TExportDocDlg dialog(m_data, TDocKind::ShoppingList, this);
    // The export dialog runs in place; the list is not rebuilt afterwards.
    ExecInPlace(dialog);
}

void TShoppingListDlg::MItemHaendlerListeClick()
{
    if (!FoodSlots().EditDealers)
        return;
    const TWindowGuard window(this);
    // The guard covers this dialog going away while the dealer editor runs; only a surviving
    // dialog rebuilds, so dealer rows look up the edited dealers again.
    FoodSlots().EditDealers(this);
    if (window.Stays())
        FillList(m_data.ShoppingList());
}

void TShoppingListDlg::SelectRows(bool itemsOnly)
{
    QItemSelection selection;
    for (const QModelIndex &node : m_tree->AllNodes())
        if (!itemsOnly || IsShoppingItemNode(node))
            selection.select(node, node.siblingAtColumn(ShoppingColumnCount - 1));
    // ClearAndSelect replaces whatever was selected before.
    VTItems->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TShoppingListDlg::MItemInLebensmitteltabelleClick()
{
    TResultList &result = m_data.ResultList();
    // The shared result list is emptied first, so it holds only this selection's foods.
    result.Clear();
    const TIngredientList &list = m_data.ShoppingList();
    for (const QModelIndex &node : SelectedNodes()) {
        if (!IsShoppingItemNode(node))
            continue;
        const std::vector<TItemID> ids = m_tree->ItemIDs(node);
        const TIngredient *item = ids.empty() ? nullptr : list.FindByID(ids.front());
        // The first item's linked food is taken; when no item is found, the row's name is looked
        // up in the food table.
        TFood *food = item ? item->Food() : m_data.Foods().FindByName(NodeDataOf(node)->Texts[ColName]);
        // A food shared by several rows enters the result once.
        if (food && !result.Contains(food))
            result.Add(food);
    }
    if (!result.IsEmpty() && FoodSlots().ShowFoodSearchResult)
        FoodSlots().ShowFoodSearchResult();
}

void TShoppingListDlg::MItemKuerzelClick()
{
    // Switches from the current setting; the pick lists and the rebuilt rows then use the unit
    // names in the chosen form.
    m_data.SetShortUnitNames(!Settings.ShowShortUnitNames);
    m_pickLists->SetShortUnitNames(Settings.ShowShortUnitNames);
    FillList(m_data.ShoppingList());
}
