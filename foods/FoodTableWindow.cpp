#include "foods/FoodTableWindow.h"

#include "foods/FoodListDlg.h"
#include "util/Settings.h"
#include "util/WindowServices.h"

#include <QCheckBox>

TFoodTableWindow::TFoodTableWindow(TData &data)
    : m_window(new TFoodListDlg(data))
    , m_data(data)
{
    // Closing the main window ends the program though this window exists.
    m_window->setAttribute(Qt::WA_QuitOnClose, false);
    // The main window's food-table button follows the window.
    QObject::connect(m_window.data(), &TFoodListDlg::shownChanged, m_window.data(), [](bool shown) {
        if (WindowSlots().SetMainViewButton)
            WindowSlots().SetMainViewButton(TMainViewButton::FoodTable, shown);
    });
    TWindowSlots &slots = WindowSlots();
    slots.ShowFoodTable = [this] { ToggleShown(); };
    slots.ShowFoodInFoodTable = [this](TFood &food) { ShowFoodAlone(food); };
    slots.ShowEmptyStocks = [this] { m_window->MItemAnsLeereVorraeteClick(); };
    slots.FoodTableGrouped = [this] { return m_window->CBGroupedList->isChecked(); };
    slots.SetFoodTableGrouped = [this](bool grouped) {
        m_window->CBGroupedList->setChecked(grouped);
        m_window->ApplyColumnVisibility();
        // A hidden window reads its view from the settings file at the next show.
        if (m_window->isVisible())
            m_window->CBGroupedListClick();
        else
            m_window->SaveViewSettings();
    };
    slots.ShowFoodSearchResult = [this] { ShowSearchResult(); };
}

TFoodTableWindow::~TFoodTableWindow()
{
    TWindowSlots &slots = WindowSlots();
    slots.ShowFoodTable = nullptr;
    slots.ShowFoodInFoodTable = nullptr;
    slots.ShowEmptyStocks = nullptr;
    slots.FoodTableGrouped = nullptr;
    slots.SetFoodTableGrouped = nullptr;
    slots.ShowFoodSearchResult = nullptr;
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
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void TFoodTableWindow::ShowSearchResult()
{
    const bool shown = m_window->isVisible();
    if (shown)
        m_window->ClearList();
    m_window->SetSearchMode(true);
    if (shown) {
        m_window->FillFoodList(false);
        return;
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
