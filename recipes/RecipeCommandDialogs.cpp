/*
 * Wraps each recipe dialog in a function that fills the dialog from a request or from references,
 * runs it modally through ExecInCommand, and on OK copies the results back and returns true. On
 * cancel nothing is written back, so the caller's data stays as it was.
 * RegisterRecipeCommandDialogs puts these functions into the recipe slots and returns the
 * TWindowSlotScope filled with them.
 */
#include "recipes/RecipeCommandDialogs.h"

#include "controls/CommandDialog.h"
#include "controls/EnhancedEdit.h"
#include "controls/QZLabel.h"
#include "model/Food.h"
#include "model/Ingredient.h"
#include "recipes/DateUsedDlg.h"
#include "recipes/IngredientDlg.h"
#include "recipes/RecFlagsDlg.h"
#include "recipes/RecSelectDlg.h"
#include "recipes/RecTypesDlg.h"
#include "store/Data.h"
#include "util/WindowSlots.h"

namespace {

// Asks which properties to derive. flags receives the chosen bits only on OK and otherwise keeps
// the value it had.
bool determineRecipeFlags(std::uint8_t &flags, QWidget *opener)
{
    TRecFlagsDlg dialog(opener);
    dialog.SetMode(TRecFlagsMode::Determine);
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return false;
    flags = dialog.GetFlags().bits();
    return true;
}

// The marked recipes' types: the caller's set and action shown, the ticked set
// and the chosen action given back on OK.
bool editRecipeTypes(TRecipeSetRequest &request, QWidget *opener)
{
    TRecTypesDlg dialog(opener);
    dialog.SetTypes(TRecipeTypes::fromBits(request.Bits));
    dialog.SetAction(request.Action);
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return false;
    request.Bits = dialog.GetTypes().bits();
    request.Action = dialog.Action();
    return true;
}

// The marked recipes' properties, or one recipe's shown read-only.
bool editRecipeFlags(TRecipeSetRequest &request, QWidget *opener)
{
    TRecFlagsDlg dialog(opener);
    dialog.SetMode(TRecFlagsMode::Change);
    dialog.SetDisplayOnly(request.ViewOnly);
    dialog.SetFlags(TRecipeFlags::fromBits(request.Bits));
    dialog.SetAction(request.Action);
    // A view-only dialog returns false even on OK, so the caller applies nothing.
    if (ExecInCommand(dialog) != QDialog::Accepted || request.ViewOnly)
        return false;
    request.Bits = dialog.GetFlags().bits();
    request.Action = dialog.Action();
    return true;
}

bool askUsageDates(TUsageDatesRequest &request, QWidget *opener)
{
    TDateUsedDlg dialog(opener);
    dialog.SetHistoryMode(request.HistoryMode);
    // Earlier dates are shown only in history mode, but on OK Dates is overwritten from the dialog
    // in either mode.
    if (request.HistoryMode)
        dialog.SetUsageDates(request.Dates);
    dialog.SetDate(request.Date);
    dialog.SetNumPortions(request.NumPortions);
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return false;
    request.Dates = dialog.UsageDates();
    request.Date = dialog.Date();
    request.NumPortions = dialog.NumPortions();
    return true;
}

bool askCalculatorIngredient(TIngredient &ingredient, TFood *&food, QWidget *opener)
{
    TIngredientDlg dialog(Data(), opener);
    dialog.ShowRecipeName(QStringLiteral("(keins)"));
    // A non-null food means an existing calculator row is being edited. Null means a row is being
    // added, and its food is picked in the dialog.
    if (food) {
        dialog.SetMode(TIngredientDlgMode::CalculatorEdit);
        dialog.ShowItemName(food->Name());
        dialog.SetAmount(ingredient.Amount());
        dialog.SelectUnit(ingredient.Unit());
    } else {
        // No unit is chosen before the dialog shows.
        dialog.SetMode(TIngredientDlgMode::CalculatorAdd);
    }
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return false;
    dialog.StoreIngredient(ingredient);
    // The picked food is handed back only in add mode; when editing, food keeps pointing at the
    // row's food.
    if (dialog.Mode() == TIngredientDlgMode::CalculatorAdd)
        food = dialog.SelectedFood();
    return true;
}

TRecipe *pickRecipe(QWidget *opener)
{
    TRecSelectDlg dialog(Data().Recipes(), opener);
    dialog.SetMode(TRecSelectMode::RecipeOnly);
    // On cancel the result is null.
    return ExecInCommand(dialog) == QDialog::Accepted ? dialog.SelectedRecipe() : nullptr;
}

} // namespace

TWindowSlotScope RegisterRecipeCommandDialogs(TWindowSlots &slots)
{
    TWindowSlotScope scope;
    scope.Fill(slots.Recipes.DetermineRecipeFlags, determineRecipeFlags);
    scope.Fill(slots.Recipes.AskUsageDates, askUsageDates);
    scope.Fill(slots.Recipes.EditRecipeTypes, editRecipeTypes);
    scope.Fill(slots.Recipes.EditRecipeFlags, editRecipeFlags);
    scope.Fill(slots.Recipes.AskCalculatorIngredient, askCalculatorIngredient);
    scope.Fill(slots.Recipes.PickRecipe, pickRecipe);
    return scope;
}
