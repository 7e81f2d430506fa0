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

// The main window's toggle buttons that other windows press and release; the
// food table's and the diet calendar's follow those windows' own toggles.
enum class TMainViewButton { Recipe };

// The main window (app/) and the windows it owns: the start, the tips and the
// file information.
struct TMainWindowSlots {
    // Fills the list with the main list's recipes (the marked ones or all, marked
    // group and kind rows standing for their recipes), each once; the count.
    std::function<int(std::vector<TRecipe *> &list, bool selectedOnly, bool groupOnly)> CollectRecipes;
    std::function<void(const TRecipe *recipe)> FocusRecipe;
    std::function<TRecipe *()> GetFocusedRecipe;
    // The group and kind of the first marked row, the defaults of new recipes.
    std::function<TRecipeGroup *()> CurrentGroup;
    std::function<QString()> CurrentKind;
    // The main list's options "Rezepte gruppiert anzeigen" and "Rezepte nur in
    // ihrer Hauptgruppe auflisten", which the recipe-list documents follow.
    std::function<bool()> RecipeListGrouped;
    std::function<bool()> RecipeListMainGroupsOnly;
    std::function<void(QStringList &list)> ReadRecentEMails;
    std::function<void(QStringList &list, const QString &address)> AddRecentEMail;
    // The marked recipes into the shopping list or the meal plan; called by
    // another window, without the closing question.
    std::function<void()> AddMarkedToShoppingList;
    std::function<void()> AddMarkedToMealPlan;
    std::function<void(const QString &page)> ShowSettingsDialog;
    // The import from the exchange folder.
    std::function<void()> ImportFromExchangeFolder;
    // The other windows press and release the main window's view buttons.
    std::function<void(TMainViewButton button, bool down)> SetMainViewButton;
    // The start: the splash window and its end, and the update check (asked by
    // the user or automatic).
    std::function<void()> ShowSplash;
    std::function<void()> StartupFinished;
    std::function<void(bool asked)> CheckForUpdate;
    // The tips window (app/), made, shown modally and freed.
    std::function<void()> ShowTipsAndTricks;
    // The open tips window's tips in tree order; none while no tips window exists.
    std::function<std::vector<TTipRow>()> TipRows;
    // The open tips window copies the body of a tip to the cursor: with replace
    // the cursor's document is emptied first and the cursor ends at its start,
    // without, the body goes in at the cursor, which ends at the document's end.
    std::function<void(bool replace, QTextCursor &target, double id)> CopyTipText;
    // The file information of the food table alone, and the energy converter,
    // shown modally on the opener.
    std::function<void(QWidget *opener)> ShowFoodFileInfo;
    std::function<void(QWidget *opener)> ShowEnergyConverter;
};

// The slots of the program's one table (util/WindowSlots.h).
[[nodiscard]] TMainWindowSlots &MainWindowSlots();
