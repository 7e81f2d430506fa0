/*
 * Carries out the shopping-list commands that reach outside the tree: adding foods whose stock is
 * empty, setting the dealer of selected rows, finding a recipe that holds a row's ingredient, and
 * storing a row as a favourite. Commands that call other windows go through slot tables and do
 * nothing while the slot is unset. A row stands for one or more merged items. Changes therefore go
 * to every item ID behind a row, while lookups use only the first item.
 */
#include "plans/ShoppingListDlg.h"

#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "plans/FavoritesDlg.h"
#include "plans/FavoritesTree.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/MainSlots.h"
#include "util/slots/PlanSlots.h"

#include <QTreeView>

// The item commands that reach other lists: missing stocks, another dealer,
// the recipe of a row, the favourites.

void TShoppingListDlg::MItemFehlendeVorraeteClick()
{
    // Without the food window's chooser there is nothing to tick, so the command does nothing.
    if (!FoodSlots().ChooseEmptyStockFoods)
        return;
    std::vector<int> ticked;
    // A return of zero means no food had an empty stock. ticked receives positions in the food
    // list, and each position is range-checked below before use.
    if (FoodSlots().ChooseEmptyStockFoods(true, ticked, this) == 0) {
        PromptService().Message(TMsgKind::Information,
                                QStringLiteral("Es gibt aktuell keine leeren Lebensmittel-Vorräte."), TMsgButton::OK);
        return;
    }
    const TFoodList &foods = m_data.Foods();
    for (const int position : ticked) {
        if (position < 0 || position >= foods.Count())
            continue;
        const TFood &food = *foods.Items(position);
        // The amount is the food's shopping quantity, or its weight per unit when no quantity is
        // set. For example, a quantity of 0 and 500 per unit adds 500.
        AddFoodItem(food, food.ShopQuantity() > 0.0 ? food.ShopQuantity() : food.WeightPerUnit());
    }
    // Items are added one by one, and the tree is rebuilt once at the end.
    FillList(m_data.ShoppingList());
}

void TShoppingListDlg::MItemHaendlerClick()
{
    const QModelIndexList selected = SelectedNodes();
    if (selected.isEmpty())
        return;
    QString dealer;
    QString group;
    GetSelectedDealerAndGroup(dealer, group);
    if (PromptService().InputText(QStringLiteral("Händler ändern"), QStringLiteral("Händler:"), dealer, false,
                                  TIngredient::DealerWidth)
        != TModalResult::mrOk)
        return;
    TIngredientList &list = m_data.ShoppingList();
    for (const QModelIndex &node : selected) {
        // Dealer and group rows are skipped. Every item merged into an item row takes the new
        // dealer, and the row is updated in place without regrouping.
        if (!IsShoppingItemNode(node))
            continue;
        for (const TItemID id : m_tree->ItemIDs(node))
            if (TIngredient *item = list.FindByID(id))
                item->SetDealer(dealer);
        NodeDataOf(node)->Texts[ColDealer] = dealer;
        m_tree->NodeChanged(node);
    }
}

void TShoppingListDlg::MItemRezeptAnzeigenClick()
{
    const QModelIndexList selected = SelectedNodes();
    if (selected.isEmpty() || !IsShoppingItemNode(selected.first()))
        return;
    const TNodeData &row = *NodeDataOf(selected.first());
    const std::vector<TItemID> ids = m_tree->ItemIDs(selected.first());
    // Matching uses the first merged item's own unit text, and falls back to the row's text when
    // no item is found.
    const TIngredient *first = ids.empty() ? nullptr : m_data.ShoppingList().FindByID(ids.front());
    // The row shows the unit by its display name; recipes hold the item's own text.
    const QString unit = first ? first->Unit() : row.Texts[ColUnit];
    const TRecipeList &recipes = m_data.Recipes();
    for (int r = 0; r < recipes.Count(); ++r) {
        const TRecipe *recipe = recipes.Items(r);
        for (int i = 0; i < recipe->IngredientCount(); ++i) {
            const TIngredient &ingredient = *recipe->GetIngredient(i);
            // A recipe matches on name, unit and exact amount. A row whose amount sums items from
            // several recipes therefore finds none, and the error below is shown.
            if (ingredient.Name() == row.Texts[ColName] && ingredient.Unit() == unit
                && ingredient.Amount() == row.Values[ColAmount]) {
                // Only the first matching recipe is focused, and nothing happens while the main
                // window's focus slot is unset.
                if (MainWindowSlots().FocusRecipe)
                    MainWindowSlots().FocusRecipe(recipe);
                return;
            }
        }
    }
    PromptService().ShowError(QStringLiteral("Es gibt kein Rezept mit ") + row.Texts[ColAmount] + QLatin1Char(' ')
                              + row.Texts[ColUnit] + QLatin1Char(' ') + row.Texts[ColName]
                              + QStringLiteral(" als Zutat. In diesem Eintrag in der Einkaufsliste wurden Zutaten "
                                               "für mehrere Rezepte zusammengefasst."));
}

void TShoppingListDlg::MItemAlsFavoritClick()
{
    // The focused row, not the selection, becomes the favourite; column 0 lets any cell stand for
    // its row.
    const QModelIndex focused = VTItems->currentIndex().siblingAtColumn(0);
    if (!IsShoppingItemNode(focused))
        return;
    const std::vector<TItemID> ids = m_tree->ItemIDs(focused);
    const TIngredient *item = ids.empty() ? nullptr : m_data.ShoppingList().FindByID(ids.front());
    if (!item)
        return;
    {
        // The dialog lives only in this block, so it is destroyed before the question about
        // showing the favourites.
        TFavoritesDlg favorites(m_data, this);
        favorites.LoadFavorites();
        favorites.AddItem({item->Name(), item->Group(), item->Dealer(), item->Form()});
        // The favourites lack the amount and price columns: those sort by name.
        int column = TFavoritesDlg::DefaultSortColumn;
        // Columns are matched by header title, and the last matching column wins.
        const QVariant title = m_tree->headerData(m_sortColumn, Qt::Horizontal, Qt::DisplayRole);
        for (int c = 0; c < favorites.Tree().columnCount(); ++c)
            if (favorites.Tree().headerData(c, Qt::Horizontal, Qt::DisplayRole) == title)
                column = c;
        favorites.SortBy(column, m_sortAscending);
        // The favourites are stored before they may be shown.
        favorites.SaveFavorites();
    }
    if (PromptService().Ask(QStringLiteral("Soll die Favoritenliste jetzt angezeigt werden?")) == TModalResult::mrYes)
        MItemFavoritenClick();
}

void TShoppingListDlg::MItemFavoritenClick()
{
    // Does nothing while the plan window's slot is unset.
    if (PlanSlots().ShowFavorites)
        PlanSlots().ShowFavorites({}, this);
}
