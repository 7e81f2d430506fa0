/*
 * Binds the food dialogs to the window slots. Each local function builds its dialog, fills it from
 * a request or from its arguments, runs it with ExecInCommand, and copies results back only when
 * the dialog is confirmed. RegisterFoodWindows fills every food slot and adopts the scopes of the
 * master data windows and the food editor window, returning one scope that holds them all.
 */
#include "foods/FoodWindows.h"

#include "controls/CheckListBox.h"
#include "controls/CommandDialog.h"
#include "controls/DialogOwner.h"
#include "controls/RadioGroup.h"
#include "foods/AllergensDlg.h"
#include "foods/CalValCalcDlg.h"
#include "foods/FoodEditWindow.h"
#include "foods/FoodSelectDlg.h"
#include "foods/FoodValueDlg.h"
#include "foods/ImportDlg.h"
#include "foods/MasterDataWindows.h"
#include "model/FoodFilter.h"
#include "model/FoodList.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/WindowSlots.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include <algorithm>

namespace {

bool showFoodValues(const TFoodValuesRequest &request, QWidget *opener)
{
    // Without a value block, no dialog opens.
    if (!request.Values)
        return false;
    TFoodValueDlg dialog(opener);
    // The dialog works on a copy; the request's block is overwritten only after OK.
    dialog.Values().AssignFrom(*request.Values);
    dialog.SetDescription(request.Description);
    dialog.SetDatasetName(request.DatasetName, request.DatasetColor);
    dialog.SetNumPortions(request.NumPortions);
    dialog.SetWeightPerPortion(request.WeightPerPortion);
    dialog.OfferCalculation(request.CalculateVisible, request.CalculateEnabled);
    dialog.SetViewOnly(request.ViewOnly);
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return false;
    request.Values->AssignFrom(dialog.Values());
    return true;
}

bool editAllergens(TAllergensRequest &request, QWidget *opener)
{
    TAllergensDlg dialog(opener);
    dialog.SetMode(request.Mode);
    dialog.SetAllergens(TAllergens::fromBits(request.Allergens));
    dialog.SetAction(request.Action);
    dialog.SetViewOnly(request.ViewOnly);
    // View-only returns false even after OK, so the request is left untouched.
    if (ExecInCommand(dialog) != QDialog::Accepted || request.ViewOnly)
        return false;
    request.Allergens = dialog.GetAllergens().bits();
    request.Action = dialog.Action();
    return true;
}

int chooseFood(const QString &recipeName, const QColor &color, QWidget *opener)
{
    TFoodSelectDlg dialog(Data(), opener);
    dialog.ShowRecipeName(recipeName, color);
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return -1;
    const TFood *food = dialog.GetSelectedFood();
    // The result is -1 for a cancelled dialog or no selection; otherwise it is the food's index in
    // the food list.
    return food ? Data().Foods().IndexOf(food) : -1;
}

int chooseEmptyStockFoods(bool shoppingListForm, std::vector<int> &ticked, QWidget *opener)
{
    // ticked is cleared first, so it is empty on every return that ticks nothing.
    ticked.clear();
    TFoodSelectDlg dialog(Data(), opener);
    if (shoppingListForm) {
        dialog.SetCheckListMode(true);
        dialog.FoodFilter().SetEmptyStockOnly(true);
    } else {
        dialog.SetUpAsEmptyStocks();
    }
    dialog.FillList();
    const int listed = dialog.ListedCount();
    // An empty list returns 0 without showing the dialog.
    if (listed == 0)
        return 0;
    // The shopping-list form confirms with Accepted, the other form with mrYes.
    const int confirmed = shoppingListForm ? int(QDialog::Accepted) : int(TModalResult::mrYes);
    // The listed count is returned even when the dialog is not confirmed, while ticked stays
    // empty.
    if (ExecInCommand(dialog) != confirmed)
        return listed;
    ticked = dialog.TickedFoodIndexes();
    return listed;
}

bool askTakeOverFile(TTakeOverKind kind, QString &fileName, bool &overwrite, QWidget *opener)
{
    TImportDlg box(kind == TTakeOverKind::Persons ? TImportKind::Persons : TImportKind::Presets, opener);
    if (ExecInCommand(box) != QDialog::Accepted)
        return false;
    fileName = box.FileName();
    overwrite = box.Overwrite();
    return true;
}

} // namespace

TWindowSlotScope RegisterFoodWindows(TWindowSlots &slots)
{
    TWindowSlotScope scope;
    scope.Fill(slots.Foods.ShowFoodValues, showFoodValues);

    scope.Fill(slots.Foods.EditAllergens, editAllergens);
    scope.Fill(slots.Foods.ChooseFood, chooseFood);
    scope.Fill(slots.Foods.ChooseEmptyStockFoods, chooseEmptyStockFoods);
    scope.Fill(slots.Foods.AskTakeOverFile, askTakeOverFile);
    // The energy calculator gives no result back; it opens over the prompt owner and runs with
    // ExecInPlace.
    scope.Fill(slots.Foods.ShowEnergyCalculator, [] {
        TCalValCalcDlg calculator(Data(), PromptOwner());
        ExecInPlace(calculator);
    });
    scope.Adopt(RegisterMasterDataWindows(slots));
    scope.Adopt(RegisterFoodEditWindow(slots));
    return scope;
}
