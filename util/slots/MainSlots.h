#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QTextCursor;
class QWidget;
class TRecipe;
class TRecipeGroup;

// One tip of the tips window as the tips document lists it.
struct TTipRow {
    QString Group;
    QString Name;
    double ID = 0.0;
};

// The main window (app/) and the windows it owns: the start, the tips and the
// file information.
struct TMainWindowSlots {
    // Fills the list with the main list's recipes (the marked ones or all, marked
    // group and kind rows standing for their recipes), each once; the count.
    // Afterwards: nothing changed, nothing to refresh.
    std::function<int(std::vector<TRecipe *> &list, bool selectedOnly, bool groupOnly)> CollectRecipes;
    // Afterwards: the focus move refreshes the main list's preview, the open viewer and the shopping list here.
    std::function<void(const TRecipe *recipe)> FocusRecipe;
    // Afterwards: nothing changed, nothing to refresh.
    std::function<TRecipe *()> GetFocusedRecipe;
    // The group and kind of the first marked row, the defaults of new recipes.
    // Afterwards: nothing changed, nothing to refresh.
    std::function<TRecipeGroup *()> CurrentGroup;
    // Afterwards: nothing changed, nothing to refresh.
    std::function<QString()> CurrentKind;
    // The main list's options "Rezepte gruppiert anzeigen" and "Rezepte nur in
    // ihrer Hauptgruppe auflisten", which the recipe-list documents follow.
    // Afterwards: nothing changed, nothing to refresh.
    std::function<bool()> RecipeListGrouped;
    // Afterwards: nothing changed, nothing to refresh.
    std::function<bool()> RecipeListMainGroupsOnly;
    // Afterwards: nothing changed, nothing to refresh.
    std::function<void(QStringList &list)> ReadRecentEMails;
    // Afterwards: the list and the settings file hold the address, written here; nothing to refresh.
    std::function<void(QStringList &list, const QString &address)> AddRecentEMail;
    // The marked recipes into the shopping list or the meal plan; called by
    // another window, without the closing question.
    // Afterwards: the shopping list is refilled and shown here; the caller refreshes nothing.
    std::function<void()> AddMarkedToShoppingList;
    // Afterwards: the meal plan is refilled and shown here; the caller refreshes nothing.
    std::function<void()> AddMarkedToMealPlan;
    // Afterwards: on OK the main list, the food table's view and the open viewer follow here.
    std::function<void(const QString &page)> ShowSettingsDialog;
    // The import from the exchange folder.
    // Afterwards: the main list shows the imported recipes, refilled here.
    std::function<void()> ImportFromExchangeFolder;
    // The start: the splash window and its end, and the update check (asked by
    // the user or automatic).
    // Afterwards: nothing changed, nothing to refresh.
    std::function<void()> ShowSplash;
    // Afterwards: nothing changed, nothing to refresh.
    std::function<void()> StartupFinished;
    // Afterwards: nothing changed, nothing to refresh.
    std::function<void(bool asked)> CheckForUpdate;
    // The tips window (app/), made, shown modally and freed.
    // Afterwards: the window asked about its unsaved tips on closing; nothing to refresh.
    std::function<void()> ShowTipsAndTricks;
    // The open tips window's tips in tree order; none while no tips window exists.
    // Afterwards: nothing changed, nothing to refresh.
    std::function<std::vector<TTipRow>()> TipRows;
    // The open tips window copies the body of a tip to the cursor: with replace
    // the cursor's document is emptied first and the cursor ends at its start,
    // without, the body goes in at the cursor, which ends at the document's end.
    // Afterwards: the caller refreshes what shows the target document.
    std::function<void(bool replace, QTextCursor &target, double id)> CopyTipText;
    // The file information of the food table alone, and the energy converter,
    // shown modally on the opener.
    // Afterwards: nothing changed, nothing to refresh.
    std::function<void(QWidget *opener)> ShowFoodFileInfo;
    // Afterwards: nothing changed, nothing to refresh.
    std::function<void(QWidget *opener)> ShowEnergyConverter;
    // The main window follows what another window changed in the database.
    // Afterwards: the Save button, the caption and the status bar show the data module's modified state.
    std::function<void()> UpdateModifiedState;
    // Afterwards: the main list is refilled, keeping its focused recipe when asked; nothing more to do.
    std::function<void(bool keepFocus)> FillRecipeList;
    // The filter pane's lists refilled from the database.
    // Afterwards: only the lists changed; the caller refills the main list when it needs to.
    std::function<void()> FillFilterLists;
    // The main list shows the data module's result list in its search mode,
    // refilled when it was in that mode already.
    // Afterwards: the main list shows the result list; the caller filled the list before.
    std::function<void()> ShowRecipeSearchResult;
};

// The slots of the program's one table (util/WindowSlots.h).
[[nodiscard]] TMainWindowSlots &MainWindowSlots();

// The main window shows the modified state another window changed, when there is one.
inline void UpdateMainModifiedState()
{
    if (MainWindowSlots().UpdateModifiedState)
        MainWindowSlots().UpdateModifiedState();
}
