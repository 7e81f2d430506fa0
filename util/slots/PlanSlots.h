#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QWidget;
class TRecipe;
struct TShoppingItem;

// The meal and course of a meal-plan entry (model/MenuListItem.h, model/RecipeTypes.h).
enum class TMeal : std::uint8_t;
enum class TRecipeType : std::uint8_t;

// What the menu dialog proposes and gives back when a recipe goes into the meal plan.
struct TMenuEntryChoice {
    // A day number; the meal-plan window's target day where it has one.
    std::int32_t Day = -50000;
    TMeal Meal{};
    TRecipeType Course{};
};

// The meal plan and the shopping list (plans/).
struct TPlanSlots {
    // Opens the meal-plan window, loading the file when it exists.
    // Afterwards: the window shows the file, or the data module's plan when it
    // was closed; a caller that changed the plan calls FillMealPlan.
    std::function<void(const QString &fileName)> OpenMealPlan;
    // The meal-plan window, each doing nothing while it is closed, and its menu
    // dialog. Refills the window from the data module's plan; its "new"
    // command, which asks about its own unsaved changes.
    // Afterwards: rows, counts, price and caption are the plan's; nothing more to do.
    std::function<void()> FillMealPlan;
    // Afterwards: the window and the data module's plan are empty, with the
    // window's caption and Save state; nothing for the caller.
    std::function<void()> NewMealPlan;
    // Afterwards: nothing more to do.
    std::function<void()> UpdateMealPlanCaption;
    // The day new menus take by default; -50000 for none.
    // Afterwards: nothing changed.
    std::function<std::int32_t()> MealPlanTargetDay;
    // Asks for the day, meal and course of the recipe, which stays fixed: the
    // day and the course (as the preferred one) are proposed, the meal the
    // dialog's own. False when cancelled.
    // Afterwards: nothing changed; the caller adds the entry to the plan and calls FillMealPlan.
    std::function<bool(QWidget *opener, TRecipe *recipe, TMenuEntryChoice &choice)> AskMenuEntry;
    // The shopping-list window, and its "new" command while it exists.
    // Afterwards: the window shows the data module's list (an open one is refilled here).
    std::function<void()> ShowShoppingList;
    // Afterwards: the window and the data module's list are empty, with the
    // window's caption and Save state; nothing for the caller.
    std::function<void()> NewShoppingList;
    // The shopping-list window: the printable text of the open window's list
    // (only ticked items when asked, with prices when asked); empty lines while
    // it is closed.
    // Afterwards: nothing changed.
    std::function<void(QStringList &lines, bool onlyMarked, bool withPrices)> ShoppingListText;
    // The shopping favourites (plans/), shown modally on the opener with the
    // favourites of the file and the added ones; closing saves them all.
    // Afterwards: a shown shopping list that favourites went onto is refilled here.
    std::function<void(const std::vector<TShoppingItem> &added, QWidget *opener)> ShowFavorites;
    // The meal plan's and the shopping list's own checkable open-or-close
    // commands, checked while the window shows; the other windows' buttons
    // for them follow these.
    // Afterwards: nothing changed; the caller connects its button to the action.
    std::function<QAction *()> MealPlanToggle;
    // Afterwards: nothing changed; the caller connects its button to the action.
    std::function<QAction *()> ShoppingListToggle;
    // Refills the open shopping-list window from the data module's list; nothing while it is closed.
    // Afterwards: the rows, the total and the commands are the list's; nothing more to do.
    std::function<void()> FillShoppingList;
    // The main list's focused recipe changed: the open shopping list's "Aktuelles Rezept" follows.
    // Afterwards: nothing more to do.
    std::function<void()> MainRecipeChanged;
};

// The slots of the program's one table (util/WindowSlots.h).
[[nodiscard]] TPlanSlots &PlanSlots();
