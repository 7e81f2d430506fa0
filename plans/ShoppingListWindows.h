#pragma once

#include "util/WindowSlotScope.h"

#include <QAction>
#include <QPointer>

class TData;
class TShoppingListDlg;

// The shopping-list window for the rest of the program: fills its function
// slots while it lives and closes the window when it goes. The program entry
// keeps one for the run.
class TShoppingListWindows {
public:
    explicit TShoppingListWindows(TData &data);
    ~TShoppingListWindows();
    TShoppingListWindows(const TShoppingListWindows &) = delete;
    TShoppingListWindows &operator=(const TShoppingListWindows &) = delete;

    // The open shopping-list window, or none.
    [[nodiscard]] TShoppingListDlg *Window() const;
    // Shows the window (made when needed, else rebuilt) and brings it to the front.
    void ShowShoppingList();
    // Closes a shown window, shows a closed one.
    void ToggleShown();

private:
    TData &m_data;
    // The window frees itself when closed.
    QPointer<TShoppingListDlg> m_window;
    // Shows or closes the window, checked while it shows; the other windows'
    // shopping-list buttons follow it.
    QAction m_viewToggle;
    // The slots filled while this exists; declared last, so they are emptied first.
    TWindowSlotScope m_slotScope;
};
