/*
 * Keeps the stock list: copies of every food whose stock is empty. BuildStockList refills it with
 * events off and then refreshes the status bars once, and ShowEmptyStockWarning names the copies
 * in a single warning.
 */
#include "Data.h"

#include "model/Food.h"
#include "model/FoodList.h"
#include "util/PromptService.h"

void TData::BuildStockList(const TFoodList &foods)
{
    {
        // With events off no add event reaches StockListChange, which would mark each copy newly
        // empty; the mark is cleared explicitly as well.
        TEventsOff silent(*m_stockList);
        m_stockList->Clear();
        for (int i = 0; i < foods.Count(); ++i) {
            const TFood &food = *foods.Items(i);
            if (food.IsStockEmpty())
                m_stockList->AddCopy(food)->SetNewlyEmpty(false);
        }
    }
    // Called after the block ends, so the status bars are refreshed once.
    StockListAdd();
}

void TData::ShowEmptyStockWarning(bool onlyNew)
{
    QStringList names;
    for (int i = 0; i < m_stockList->Count(); ++i) {
        TFood &copy = *m_stockList->Items(i);
        // With onlyNew only copies marked newly empty are named; every named copy loses its mark,
        // so it is warned about only once.
        if (onlyNew && !copy.NewlyEmpty())
            continue;
        names << copy.Name();
        copy.SetNewlyEmpty(false);
    }
    if (names.isEmpty())
        return;
    // The heading and an empty line go first, so the names begin after a blank line.
    names.prepend(QString());
    names.prepend(QStringLiteral("Folgende Vorräte sind aufgebraucht:"));
    PromptService().ShowWarning(names.join(QLatin1Char('\n')));
}
