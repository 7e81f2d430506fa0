#include "Data.h"

// The food stock's handlers: booking recipes off the stock and keeping the
// stock list and its warnings. They are bound from the start; the stock
// keeping fills them in.

void TData::RecipesLastUsedChanged(TRecipe *, TDataChange)
{
}

void TData::FoodsChange(TFood *, TDataChange)
{
}

void TData::FoodsStockEmpty(TFood *, TDataChange)
{
}

void TData::FoodsStockEnough(TFood *, TDataChange)
{
}

void TData::StockListAdd()
{
}

void TData::StockListChange(TFood *, TDataChange)
{
}
