#include "controls/ShoppingListOffer.h"

#include "util/PromptService.h"
#include "util/SlotToggle.h"
#include "util/slots/PlanSlots.h"

bool OfferShoppingList(TShoppingListQuestion question, const QString &text)
{
    const bool shown = SlotToggleChecked(PlanSlots().ShoppingListToggle);
    // Refills an open list only.
    if (PlanSlots().FillShoppingList)
        PlanSlots().FillShoppingList();
    if (question == TShoppingListQuestion::AskWhileHidden && (shown || !PlanSlots().ShowShoppingList))
        return false;
    if (question != TShoppingListQuestion::DontAsk && PromptService().Ask(text) != TModalResult::mrYes)
        return false;
    // The question ran the event loop: the list may have closed meanwhile,
    // which the slot sees for itself.
    if (PlanSlots().ShowShoppingList)
        PlanSlots().ShowShoppingList();
    return true;
}
