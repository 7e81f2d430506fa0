#include "plans/ShoppingListWindows.h"

#include "controls/WindowLifetime.h"
#include "model/IngredientList.h"
#include "plans/ShoppingListDlg.h"
#include "store/Data.h"
#include "util/slots/PlanSlots.h"

TShoppingListWindows::TShoppingListWindows(TData &data)
    : m_data(data)
{
    m_slotScope.Fill(PlanSlots().ShowShoppingList, [this] { ShowShoppingList(); });
    m_slotScope.Fill(PlanSlots().ShoppingListText, [this](QStringList &lines, bool onlyMarked, bool withPrices) {
        lines.clear();
        if (m_window)
            m_window->GetListText(lines, onlyMarked, withPrices);
    });
    m_slotScope.Fill(PlanSlots().NewShoppingList, [this] {
        if (m_window)
            m_window->MItemLstNeuClick();
    });
    m_slotScope.Fill(PlanSlots().ShoppingListWindow, [this]() -> QWidget * { return OpenWindow(m_window); });
    m_slotScope.Fill(PlanSlots().FillShoppingList, [this] {
        if (m_window)
            m_window->FillList(m_data.ShoppingList());
    });
    m_slotScope.Fill(PlanSlots().MainRecipeChanged, [this] {
        if (m_window)
            m_window->MainRecipeChanged();
    });
}

TShoppingListWindows::~TShoppingListWindows()
{
    delete m_window.data();
}

TShoppingListDlg *TShoppingListWindows::Window() const
{
    return m_window.data();
}

void TShoppingListWindows::ShowShoppingList()
{
    // A list closed while its dialog ran goes once its command has returned.
    if (!OpenWindow(m_window)) {
        m_window = new TShoppingListDlg(m_data);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        // Closing the main window ends the program even while the list is open.
        m_window->setAttribute(Qt::WA_QuitOnClose, false);
    } else {
        m_window->FillList(m_data.ShoppingList());
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
