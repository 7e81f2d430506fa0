/*
 * Links the single shopping-list dialog to the rest of the program through plan slots and one
 * checkable toggle action. The constructor fills slots that show the list, hand out the toggle,
 * and pass text, new-list, fill and recipe-change requests on to the dialog; the forwarding slots
 * do nothing while no dialog exists. m_window is a QPointer that becomes null once the dialog
 * deletes itself on close. ShowShoppingList makes the dialog on demand, and ToggleShown shows it
 * or asks it to close, then sets the toggle's check to match.
 */
#include "plans/ShoppingListWindows.h"

#include "controls/KeptWindow.h"
#include "controls/WindowLifetime.h"
#include "controls/WindowPlacement.h"
#include "model/IngredientList.h"
#include "plans/ShoppingListDlg.h"
#include "store/Data.h"
#include "util/slots/PlanSlots.h"

TShoppingListWindows::TShoppingListWindows(TData &data)
    : m_data(data)
{
    m_viewToggle.setCheckable(true);
    ConnectKeptToggle(m_viewToggle, [this] { return m_window.data(); }, [this] { ToggleShown(); });
    m_slotScope.Fill(PlanSlots().ShowShoppingList, [this] { ShowShoppingList(); });
    m_slotScope.Fill(PlanSlots().ShoppingListToggle, [this] { return &m_viewToggle; });
    // lines is cleared first, so callers get an empty list when no window is open.
    m_slotScope.Fill(PlanSlots().ShoppingListText, [this](QStringList &lines, bool onlyMarked, bool withPrices) {
        lines.clear();
        if (m_window)
            m_window->GetListText(lines, onlyMarked, withPrices);
    });
    m_slotScope.Fill(PlanSlots().NewShoppingList, [this] {
        if (m_window)
            m_window->MItemLstNeuClick();
    });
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
    // Deletes a dialog that is still open; when none is, the pointer is null and the delete does
    // nothing.
    delete m_window.data();
}

TShoppingListDlg *TShoppingListWindows::Window() const
{
    return m_window.data();
}

void TShoppingListWindows::ShowShoppingList()
{
    // A list closed while its dialog ran goes once its command has returned.
    const auto make = [this] {
        auto *window = new TShoppingListDlg(m_data);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Closing the main window ends the program even while the list is open.
        window->setAttribute(Qt::WA_QuitOnClose, false);
        return window;
    };
    (void)ShowKeptWindow(m_window, &m_viewToggle, make, [this](TShoppingListDlg &window, bool made) {
        // A window that already existed is rebuilt from the current list; a newly made one is left
        // as made.
        if (!made)
            window.FillList(m_data.ShoppingList());
    });
}

void TShoppingListWindows::ToggleShown()
{
    const QPointer<TShoppingListDlg> window = OpenWindow(m_window);
    if (!window || !window->isVisible()) {
        ShowShoppingList();
        return;
    }
    // Unsaved changes may keep it open.
    window->close();
    // The check stays on only while the window is still visible, as after a refused close.
    m_viewToggle.setChecked(window && window->isVisible());
}
