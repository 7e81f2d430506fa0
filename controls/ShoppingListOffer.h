#pragma once

#include <QString>

// Whether the offer asks before it shows the shopping list.
enum class TShoppingListQuestion {
    Ask,
    // A shown list only takes the new items; a hidden one is offered.
    AskWhileHidden,
    DontAsk,
};

// New items went onto the data module's shopping list: an open list window is
// refilled whatever the answer, and the list is shown on "Ja" (or without a
// question). Returns whether it was shown.
bool OfferShoppingList(TShoppingListQuestion question, const QString &text = QString());
