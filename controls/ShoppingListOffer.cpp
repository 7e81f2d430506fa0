#include "controls/ShoppingListOffer.h"

#include "util/PromptService.h"
#include "util/SlotWindow.h"
#include "util/slots/PlanSlots.h"

#include <QWidget>

bool OfferShoppingList(TShoppingListQuestion question, const QString &text)
{
    QWidget *window = SlotWindow(PlanSlots().ShoppingListWindow);
    const bool shown = window && window->isVisible();
    if (window && PlanSlots().FillShoppingList)
        PlanSlots().FillShoppingList();
    if (question == TShoppingListQuestion::AskWhileHidden && (shown || !PlanSlots().ShowShoppingList))
        return false;
    if (question != TShoppingListQuestion::DontAsk && PromptService().Ask(text) != TModalResult::mrYes)
        return false;
    // The question ran the event loop: the list may have closed meanwhile.
    window = SlotWindow(PlanSlots().ShoppingListWindow);
    if (window) {
        // Filled above: showing it needs no second fill.
        window->show();
        window->raise();
        window->activateWindow();
    } else if (PlanSlots().ShowShoppingList) {
        PlanSlots().ShowShoppingList();
    }
    return true;
}
