#include "foods/FoodTableWindow.h"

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
    : m_window(new TFoodListDlg(data))
    , m_data(data)
{
    // Closing the main window ends the program though this window exists.
    m_window->setAttribute(Qt::WA_QuitOnClose, false);
    m_viewToggle.setCheckable(true);
    QObject::connect(&m_viewToggle, &QAction::triggered, &m_viewToggle, [this] { ToggleShown(); });
    TickWhileShown(m_viewToggle, *m_window);
    m_slotScope.Fill(FoodSlots().FoodTableToggle, [this] { return &m_viewToggle; });
    m_slotScope.Fill(FoodSlots().ShowFoodInFoodTable, [this](TFood &food) { ShowFoodAlone(food); });
    m_slotScope.Fill(FoodSlots().ShowEmptyStocks, [this] { m_window->HandOffs().MItemAnsLeereVorraeteClick(); });
    m_slotScope.Fill(FoodSlots().FoodTableGrouped, [this] { return m_window->Grouped(); });
    m_slotScope.Fill(FoodSlots().SetFoodTableGrouped, [this](bool grouped) { m_window->SetGrouped(grouped); });
    m_slotScope.Fill(FoodSlots().ShowFoodSearchResult, [this] { ShowSearchResult(); });
    m_slotScope.Fill(FoodSlots().CollectMarkedFoods,
                     [this](std::vector<TFood *> &foods) { return m_window->CollectFoods(foods); });
    m_slotScope.Fill(FoodSlots().RepaintFoodTable, [this] { m_window->RepaintFoodTree(); });
    m_slotScope.Fill(FoodSlots().ShowFoodStocks, [this] {
        // Shown first: showing sets the filter from the window's group box.
        ShowInFront(*m_window);
        m_window->ShowStockFoods();
    });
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
    if (m_window->isVisible()) {
        m_window->close();
        return;
    }
    ShowInFront(*m_window);
}

void TFoodTableWindow::ShowSearchResult()
{
    const bool shown = m_window->isVisible();
    if (shown)
        m_window->ClearList();
    m_window->SetSearchMode(true);
    if (shown)
        m_window->FillFoodList(false);
    ShowInFront(*m_window);
}
