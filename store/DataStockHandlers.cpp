#include "Data.h"

#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Recipe.h"
#include "platform/DateTimeValue.h"
#include "util/WindowServices.h"

// The food stock's handlers: booking recipes off the stock and keeping the
// stock list and its warnings. With stock keeping off the stock list keeps
// its last content.

// Clearing the usage dates is no cooking, so only a date after day 0 books.
void TData::RecipesLastUsedChanged(TRecipe *recipe, TDataChange)
{
    if (m_destroying || !Settings.ManageFoodStocks || !recipe || DateTimeValue::dayNumber(recipe->LastUsed()) <= 0)
        return;
    if (!recipe->ConsumeStock(0))
        return;
    if (Settings.EmptyStockWarnings)
        ShowEmptyStockWarning(true);
    if (TFoodTableServices *foodTable = WindowServices().FoodTable)
        foodTable->RepaintFoodTree();
}

void TData::FoodsChange(TFood *food, TDataChange change)
{
    if (!m_destroying && change == TDataChange::dcAdd && Settings.ManageFoodStocks && food && food->IsStockEmpty())
        m_stockList->AddCopy(*food);
}

void TData::FoodsStockEmpty(TFood *food, TDataChange)
{
    if (!m_destroying && Settings.ManageFoodStocks && food)
        m_stockList->AddCopy(*food);
}

void TData::FoodsStockEnough(TFood *food, TDataChange)
{
    if (m_destroying || !Settings.ManageFoodStocks || !food)
        return;
    const int index = m_stockList->IndexOfID(food->ID());
    if (index >= 0)
        m_stockList->Delete(index);
}

void TData::StockListAdd()
{
    if (m_destroying)
        return;
    if (TMainWindowServices *main = WindowServices().MainWindow)
        main->RepaintStatusBar();
    if (TFoodTableServices *foodTable = WindowServices().FoodTable; foodTable && foodTable->IsVisible())
        foodTable->RepaintStatusBar();
}

void TData::StockListChange(TFood *food, TDataChange change)
{
    if (change == TDataChange::dcAdd && food)
        food->SetNewlyEmpty(true);
}
