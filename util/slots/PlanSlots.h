#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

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
    std::function<void(const QString &fileName)> OpenMealPlan;
    // The meal-plan window, each doing nothing while it is closed, and its menu
    // dialog. Refills the window from the data module's plan; its "new"
    // command, which asks about its own unsaved changes.
    std::function<void()> FillMealPlan;
    std::function<void()> NewMealPlan;
    std::function<void()> UpdateMealPlanCaption;
    // The day new menus take by default; -50000 for none.
    std::function<std::int32_t()> MealPlanTargetDay;
    // The meal-plan window's "Rezept als Text" toggle, pressed and released by the recipe viewer.
    std::function<void(bool down)> SetMealPlanRecipeButton;
    // Asks for the day, meal and course of the recipe, which stays fixed: the
    // day and the course (as the preferred one) are proposed, the meal the
    // dialog's own. False when cancelled.
    std::function<bool(QWidget *opener, TRecipe *recipe, TMenuEntryChoice &choice)> AskMenuEntry;
    // The shopping-list window, and its "new" command while it exists.
    std::function<void()> ShowShoppingList;
    std::function<void()> NewShoppingList;
    // The shopping-list window: the printable text of the open window's list
    // (only ticked items when asked, with prices when asked); empty lines while
    // it is closed.
    std::function<void(QStringList &lines, bool onlyMarked, bool withPrices)> ShoppingListText;
    // The shopping favourites (plans/), shown modally on the opener with the
    // favourites of the file and the added ones; closing saves them all.
    std::function<void(const std::vector<TShoppingItem> &added, QWidget *opener)> ShowFavorites;
};

// The slots of the program's one table (util/WindowSlots.h).
[[nodiscard]] TPlanSlots &PlanSlots();
