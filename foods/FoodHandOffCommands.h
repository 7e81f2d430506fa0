#pragma once

#include "controls/ActionMaker.h"

#include <QObject>

#include <vector>

class TData;
class TFood;
class TFoodListDlg;

// The food table's hand-offs of the marked foods to the recipe editor, the main
// window's recipe list, the shopping list and the favourites, and the other
// windows the food table opens (shopping list, diet calendar, calculators).
// A command whose window's slot is empty stays disabled.
class TFoodHandOffCommands : public QObject {
public:
    enum class Id {
        MItemLebRezept,
        // The popup's twin of "Zum Rezept hinzufügen", captioned as it asks for more.
        MItemListeRezept,
        MItemLebEinkaufsliste,
        MItemLebAlsFavorit,
        MItemLebRezepte,
        MItemAnsEinkaufsliste,
        MItemAnsLeereVorraete,
        MItemAnsErnaehrungsKalender,
        MItemAnsBrennwertRechner,
        MItemAnsBrennwertUmrechner,
        Count
    };

    TFoodHandOffCommands(TFoodListDlg &window, TData &data);

    [[nodiscard]] QAction *Action(Id id) const { return m_actions[id]; }
    // Enabled and checked states from the selection and the other windows.
    void UpdateStates();

    void MItemLebRezeptClick();
    void MItemLebRezepteClick();
    // Asked from a button or menu item, the user decides whether the list shows;
    // called by another window, it shows without a question.
    void MItemLebEinkaufslisteClick(bool asked);
    // From a button or menu item an open list closes; else it is refilled or opened.
    void MItemAnsEinkaufslisteClick(bool toggle);
    void MItemAnsLeereVorraeteClick();
    void MItemLebAlsFavoritClick();
    void MItemAnsErnaehrungsKalenderClick();
    void MItemAnsBrennwertRechnerClick();
    void MItemAnsBrennwertUmrechnerClick();

private:
    void addToShoppingList(const std::vector<TFood *> &foods, bool fromStocks);
    bool askToShowShoppingList(bool asked);

    TFoodListDlg &m_window;
    TData &m_data;
    TActionTable<Id> m_actions;
};
