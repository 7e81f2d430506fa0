/*
 * Empties the result list, adds the one food, and focuses its row only when the table ends up
 * shown.
 */
#include "foods/FoodTableWindow.h"

#include "foods/FoodListDlg.h"
#include "store/Data.h"
#include "store/ResultList.h"

void TFoodTableWindow::ShowFoodAlone(TFood &food)
{
    m_data.ResultList().RemoveAllFoods();
    m_data.ResultList().Add(&food);
    if (ShowSearchResult())
        m_window->FocusFood(&food);
}
