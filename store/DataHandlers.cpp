/*
 * TData hooks every list's callbacks to its own handlers, which push each change into whichever
 * windows are registered at the moment. bindEvents must run once after all lists exist; each
 * lambda captures this. Most handlers stop early while m_destroying is set, so nothing reaches a
 * window during teardown. The recipe and food modified marks are cached in m_recipeDBModified and
 * m_foodTableModified, so the windows refresh only when a mark flips. Deletions also clear the
 * shared m_resultList and detach links before the items go away.
 */
#include "Data.h"

#include "model/Dealer.h"
#include "model/DietList.h"
#include "model/FoodList.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "model/RecipeList.h"
#include "model/ScaleUnitList.h"
#include "store/ClipboardList.h"
#include "store/ResultList.h"
#include "store/ZipArchive.h"
#include "util/PromptService.h"
#include "util/WindowServices.h"

// Every handler finds its windows through the window services: a window that is
// not registered does not exist and is skipped.

void TData::bindEvents()
{
    // The lambdas hold this, so the lists must not fire after TData is gone; the m_destroying
    // checks in the handlers cover the teardown phase.
    m_recipes->SetOnAdd({[this](TRecipeList &) { RecipesAdd(); }});
    m_recipes->SetOnBeforeChange({[this](TRecipeList &, TRecipe *recipe, TDataChange change) {
        RecipesBeforeChange(recipe, change);
    }});
    m_recipes->SetOnChange({[this](TRecipeList &, TRecipe *recipe, TDataChange change) {
        RecipesChange(recipe, change);
    }});
    m_recipes->SetOnDelete({[this](TRecipeList &) { RecipesDelete(); }});
    m_recipes->SetOnFilter({[this](TRecipeList &) { RecipesFilter(); }});
    m_recipes->SetOnIngredientChange({[this](TRecipeList &) { RecipesIngredientChange(); }});
    m_recipes->SetOnLastUsedChanged({[this](TRecipeList &, TRecipe *recipe, TDataChange change) {
        RecipesLastUsedChanged(recipe, change);
    }});
    m_recipes->SetOnModified({[this](TRecipeList &) { RecipesModified(); }});
    m_recipes->SetOnProgress({[this](TRecipeList &, std::uint16_t percent) { RecipesProgress(percent); }});

    m_foods->SetOnBeforeChange({[this](TFoodList &, TFood *food, TDataChange change) {
        FoodsBeforeChange(food, change);
    }});
    m_foods->SetOnChange({[this](TFoodList &, TFood *food, TDataChange change) { FoodsChange(food, change); }});
    m_foods->SetOnModified({[this](TFoodList &) { FoodsModified(); }});
    // Units without a file of their own are saved with the recipes.
    m_scaleUnits->SetOnModified({[this](TScaleUnitList &) { RecipesModified(); }});
    // Food loading reports through RecipesProgress, so both lists drive the same progress bar in
    // the main window.
    m_foods->SetOnProgress({[this](TFoodList &, std::uint16_t percent) { RecipesProgress(percent); }});
    m_foods->SetOnStockEmpty({[this](TFoodList &, TFood *food, TDataChange change) {
        FoodsStockEmpty(food, change);
    }});
    m_foods->SetOnStockEnough({[this](TFoodList &, TFood *food, TDataChange change) {
        FoodsStockEnough(food, change);
    }});

    // Adding and deleting are both sent to StockListAdd, since that handler only repaints status
    // bars and needs no event kind.
    m_stockList->SetOnAdd({[this](TFoodList &) { StockListAdd(); }});
    m_stockList->SetOnDelete({[this](TFoodList &) { StockListAdd(); }});
    m_stockList->SetOnChange({[this](TFoodList &, TFood *food, TDataChange change) {
        StockListChange(food, change);
    }});

    m_dealers->SetOnChange({[this](TDealerList &, TDealer *, TDataChange) { DealersChange(); }});
    m_dietList->SetOnChange({[this](TDietList &) { DietListChange(); }});
    m_menuList->SetOnChange({[this](TMenuList &) { MenuListChange(); }});
    // The import plan shares the handler, but MenuListChange reads only m_menuList's modified
    // mark.
    m_impMenuList->SetOnChange({[this](TMenuList &) { MenuListChange(); }});
    m_shoppingList->SetOnChange({[this](TIngredientList &, TIngredient *) { ShoppingListChange(); }});
    m_programClipboard->SetOnChange({[this](TClipboardList &) { ClipboardChange(); }});
    m_zipMaster->SetOnProgress({[this](const QString &fileName) { ZipMasterProgress(fileName); }});
    // Asked again on every check; when no progress box is shown this returns false and the archive
    // work goes on.
    m_zipMaster->SetCancelCheck([] {
        const TProgressBox *box = PromptService().Progress();
        return box && box->Cancelled();
    });
}

// The lists announce only a change of their own mark: each list saved in the
// file takes the file's state, so that its next change is announced again.
void TData::SetRecipesModified(bool value)
{
    // The silent setter fires no OnModified, so the cached flag and the windows are updated
    // directly below.
    m_recipes->SetModifiedSilently(value);
    // Only clearing resets the scale units; setting true leaves their mark alone, because
    // RecipesModified combines both marks.
    if (!value)
        m_scaleUnits->SetModifiedSilently(false);
    showRecipesModified(value);
}

void TData::SetFoodsModified(bool value)
{
    m_foods->SetModifiedSilently(value);
    showFoodsModified(value);
}

void TData::showRecipesModified(bool value)
{
    // Equal values return at once, so repeated calls cause no window refresh.
    if (value == m_recipeDBModified)
        return;
    m_recipeDBModified = value;
    // The flag is stored even during teardown; only the window updates are skipped.
    if (m_destroying)
        return;
    if (TMainWindowServices *main = WindowServices().MainWindow)
        main->UpdateModifiedState();
}

void TData::showFoodsModified(bool value)
{
    if (value == m_foodTableModified)
        return;
    m_foodTableModified = value;
    if (m_destroying)
        return;
    if (TMainWindowServices *main = WindowServices().MainWindow)
        main->UpdateModifiedState();
    // The food table has its own modified indicator besides the main window's.
    if (TFoodTableServices *foodTable = WindowServices().FoodTable)
        foodTable->UpdateModifiedState();
}

void TData::SetShortUnitNames(bool value)
{
    if (value == Settings.ShowShortUnitNames)
        return;
    // The setting is stored before the teardown check, so it is kept even when no window is told.
    Settings.ShowShortUnitNames = value;
    if (m_destroying)
        return;
    if (TRecipeViewerServices *viewer = WindowServices().RecipeViewer)
        viewer->UpdateView();
    // The shopping list is refilled from m_shoppingList rather than repainted.
    if (TShoppingListServices *shopping = WindowServices().ShoppingList)
        shopping->FillList(*m_shoppingList);
}

void TData::RecipesAdd()
{
    if (m_destroying)
        return;
    if (TMainWindowServices *main = WindowServices().MainWindow) {
        // Search and replace need at least one recipe; an empty list disables both.
        const bool anyRecipe = m_recipes->Count() > 0;
        main->SetSearchEnabled(anyRecipe);
        main->SetReplaceEnabled(anyRecipe);
        main->ShowRecipeCount();
    }
    // Ingredients count as changed only when the add left the recipe list marked modified.
    if (m_recipes->Modified())
        m_ingredientsChanged = true;
}

// A deleted recipe must not stay among the results nor in the viewer.
void TData::RecipesBeforeChange(TRecipe *recipe, TDataChange change)
{
    // Only deletions matter here. A null recipe stands for the whole list, so every recipe leaves
    // the results while foods stay.
    if (m_destroying || change != TDataChange::dcDelete)
        return;
    if (recipe)
        m_resultList->Remove(recipe);
    else
        m_resultList->RemoveAllRecipes();
    // The viewer receives the same pointer, null included.
    if (TRecipeViewerServices *viewer = WindowServices().RecipeViewer)
        viewer->ForgetRecipe(recipe);
}

void TData::RecipesChange(TRecipe *recipe, TDataChange change)
{
    if (m_destroying)
        return;
    // Only a deletion refills the recipe list; any other change at most refreshes the viewer.
    if (TMainWindowServices *main = WindowServices().MainWindow; main && change == TDataChange::dcDelete)
        main->FillRecipeList(true);
    TRecipeViewerServices *viewer = WindowServices().RecipeViewer;
    // Showing the same recipe again refreshes its content; a hidden viewer or one showing another
    // recipe is left alone.
    if (recipe && viewer && viewer->IsVisible() && viewer->ShownRecipe() == recipe)
        viewer->ShowRecipe(recipe);
}

void TData::RecipesDelete()
{
    if (m_destroying)
        return;
    if (TMainWindowServices *main = WindowServices().MainWindow)
        main->ShowRecipeCount();
}

void TData::RecipesFilter()
{
    if (m_destroying)
        return;
    if (TMainWindowServices *main = WindowServices().MainWindow)
        main->FillRecipeList(true);
}

void TData::RecipesIngredientChange()
{
    // Ingredient edits are noted only while the recipe editor window is registered.
    if (WindowServices().RecipeEditor)
        m_ingredientsChanged = true;
}

void TData::RecipesModified()
{
    // Recipes and scale units share one modified state, so either mark keeps it set.
    showRecipesModified(m_recipes->Modified() || m_scaleUnits->Modified());
}

// The food table's progress goes to the same bar.
void TData::RecipesProgress(std::uint16_t percent)
{
    if (m_destroying)
        return;
    if (TMainWindowServices *main = WindowServices().MainWindow)
        main->SetProgressPosition(percent);
}

// Recipes keep the ingredients of a deleted food, only without the link.
void TData::FoodsBeforeChange(TFood *food, TDataChange change)
{
    if (m_destroying || change != TDataChange::dcDelete)
        return;
    // With the whole food list deleted, only the food results are dropped; no recipe links or
    // stock copies are touched.
    if (!food) {
        m_resultList->RemoveAllFoods();
        return;
    }
    m_resultList->Remove(food);
    // Ingredients linked to this food get an empty link name and NoID, and they stay in their
    // recipes.
    m_recipes->UpdateFoodLinks(food, QString(), NoID);
    // The stock copy goes only with stock keeping on; otherwise the stock list keeps its last
    // content.
    if (Settings.ManageFoodStocks) {
        const int stockIndex = m_stockList->IndexOfID(food->ID());
        if (stockIndex >= 0)
            m_stockList->Delete(stockIndex);
    }
}

void TData::FoodsModified()
{
    showFoodsModified(m_foods->Modified());
}

void TData::RebuildDealerImages()
{
    // The image list is refilled first, so the food table's menus and images read the new images.
    m_dealers->FillImageList(m_ilDealers, true);
    if (TFoodTableServices *foodTable = WindowServices().FoodTable) {
        foodTable->BuildDynamicMenus();
        foodTable->UpdateDealerImages();
        // Hidden food tables are not repainted.
        if (foodTable->IsVisible())
            foodTable->RepaintFoodTree();
    }
}

void TData::DealersChange()
{
    if (m_destroying)
        return;
    RebuildDealerImages();
    if (TShoppingListServices *shopping = WindowServices().ShoppingList; shopping && shopping->IsVisible())
        shopping->RepaintItems();
}

void TData::DietListChange()
{
    if (m_destroying)
        return;
    // This only turns saving on; the check avoids setting an already enabled state again.
    if (TDietCalendarServices *calendar = WindowServices().DietCalendar; calendar && !calendar->SaveEnabled())
        calendar->SetSaveEnabled(true);
}

// The import copy of a plan reports here too, but the window shows the open plan's state.
void TData::MenuListChange()
{
    if (m_destroying)
        return;
    if (TMealPlanServices *plan = WindowServices().MealPlan) {
        // The save state follows m_menuList, even when the import list caused the call.
        plan->SetSaveEnabled(m_menuList->Modified());
        plan->UpdateCaption();
    }
}

void TData::ShoppingListChange()
{
    if (m_destroying)
        return;
    if (TShoppingListServices *shopping = WindowServices().ShoppingList) {
        shopping->SetSaveEnabled(m_shoppingList->Modified());
        shopping->UpdateCaption();
    }
}

void TData::ZipMasterProgress(const QString &fileName)
{
    // Without a progress box the step is dropped. ProcessMessages keeps the box responsive, so a
    // cancel click can be seen by the cancel check set in bindEvents.
    TProgressBox *box = PromptService().Progress();
    if (!box)
        return;
    box->StepIt();
    box->SetText(fileName);
    box->ProcessMessages();
}
