#pragma once

#include "util/WindowSlotScope.h"

#include <QObject>

#include <vector>

class QAction;
class QMenu;
class TData;
class TRecMainForm;
class TRecipe;
class TRecipeCommands;
class TRecipeListView;

// The main window's commands that record when the marked recipes were cooked
// (booking their ingredients off the stock), and that add them to the
// shopping list and the meal plan. The other windows reach the last two
// through their slots, which ask nothing afterwards.
class TRecipeUsageCommands : public QObject {
public:
    TRecipeUsageCommands(TRecMainForm &window, TData &data, TRecipeCommands &commands);
    ~TRecipeUsageCommands() override;

    void MItemRezZubHeuteClick();
    // The usage history of one recipe with the recipe log on, else one date for all.
    void MItemRezZubHistorieClick();
    void MItemRezZubLoeschenClick();
    // ask: the question whether to show the list or plan afterwards.
    void MItemRezEinkaufslisteClick(bool ask);
    void MItemRezSpeiseplanClick(bool ask);
    // Enabled states and texts from the list's selection; the window calls it with its own.
    void UpdateStates();

private:
    void createActions();
    // One recipe row marked with the recipe log on: its history is edited.
    [[nodiscard]] bool historyMode() const;
    void editHistory(TRecipe &recipe);
    void chooseDate(const std::vector<TRecipe *> &recipes);

    TRecMainForm &m_window;
    TData &m_data;
    TRecipeCommands &m_commands;
    TRecipeListView &m_list;
    QMenu *m_cookedMenu = nullptr;
    // The slots filled while this exists; declared last, so they are emptied first.
    TWindowSlotScope m_slotScope;
};
