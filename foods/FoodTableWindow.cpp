#include "foods/FoodTableWindow.h"

#include "controls/KeptWindow.h"
#include "controls/WindowPlacement.h"
#include "foods/FoodHandOffCommands.h"
#include "foods/FoodListDlg.h"
#include "model/FoodFilter.h"
#include "model/FoodList.h"
#include "store/Data.h"
#include "util/Settings.h"
#include "util/SlotToggle.h"
#include "util/slots/FoodSlots.h"

#include <QCheckBox>
#include <QToolButton>

TFoodTableWindow::TFoodTableWindow(TData &data)
    : m_data(data)
{
    m_viewToggle.setCheckable(true);
    ConnectKeptToggle(m_viewToggle, [this] { return m_window.data(); }, [this] { ToggleShown(); });
    (void)table();
    m_slotScope.Fill(FoodSlots().FoodTableToggle, [this] { return &m_viewToggle; });
    m_slotScope.Fill(FoodSlots().ShowFoodInFoodTable, [this](TFood &food) { ShowFoodAlone(food); });
    m_slotScope.Fill(FoodSlots().ShowEmptyStocks, [this] { table().HandOffs().MItemAnsLeereVorraeteClick(); });
    m_slotScope.Fill(FoodSlots().FoodTableGrouped, [this] { return table().Grouped(); });
    m_slotScope.Fill(FoodSlots().SetFoodTableGrouped, [this](bool grouped) { table().SetGrouped(grouped); });
    m_slotScope.Fill(FoodSlots().ShowFoodSearchResult, [this] { ShowSearchResult(); });
    m_slotScope.Fill(FoodSlots().CollectMarkedFoods,
                     [this](std::vector<TFood *> &foods) { return table().CollectFoods(foods); });
    m_slotScope.Fill(FoodSlots().RepaintFoodTable, [this] { table().RepaintFoodTree(); });
    m_slotScope.Fill(FoodSlots().ShowFoodStocks, [this] {
        // Shown first: showing sets the filter from the window's group box.
        if (showInFront())
            m_window->ShowStockFoods();
    });
}

TFoodListDlg &TFoodTableWindow::table()
{
    if (!m_window) {
        m_window = new TFoodListDlg(m_data);
        m_shownOnce = false;
        // Closing the main window ends the program though this window exists.
        m_window->setAttribute(Qt::WA_QuitOnClose, false);
        TickWhileShown(m_viewToggle, *m_window);
    }
    return *m_window;
}

bool TFoodTableWindow::showInFront()
{
    // Made at the start, the table is built whole by its first showing only: a
    // table whose first showing stopped goes, and the next show builds it anew.
    QPointer<TFoodListDlg> built = m_shownOnce ? m_window : nullptr;
    if (!ShowKeptWindow(built, nullptr, [this] { return &table(); })) {
        TickAsShown(&m_viewToggle, m_window.data());
        return false;
    }
    m_shownOnce = true;
    return true;
}

TFoodTableWindow::~TFoodTableWindow()
{
    // The slots go before the window they reach.
    m_slotScope.Empty();
    delete m_window.data();
}

TFoodListDlg *TFoodTableWindow::Window() const
{
    return m_window.data();
}

void TFoodTableWindow::ToggleShown()
{
    if (table().isVisible()) {
        m_window->close();
        return;
    }
    (void)showInFront();
}

bool TFoodTableWindow::ShowSearchResult()
{
    TFoodListDlg &window = table();
    const bool shown = window.isVisible();
    if (shown)
        window.ClearList();
    window.SetSearchMode(true);
    if (shown)
        window.FillFoodList(false);
    return showInFront();
}
