#include "foods/MasterDataWindows.h"

#include "controls/CommandDialog.h"
#include "controls/DialogOwner.h"
#include "foods/DBGroupsDlg.h"
#include "foods/DBOriginsDlg.h"
#include "foods/DBUserFieldsDlg.h"
#include "foods/DealersDlg.h"
#include "foods/FoodGroupsDlg.h"
#include "foods/ScaleUnitsDlg.h"
#include "model/Origin.h"
#include "store/Data.h"
#include "util/WindowSlots.h"

namespace {

// A master-data list in edit mode; true when closed with its close button
// (the list changes in place, whichever way the dialog closes). It holds the
// list's entries, which the main window's "Datenbank" commands empty: it
// blocks every window, whichever window opened it.
template <typename ListDlg>
bool editList(QWidget *opener)
{
    ListDlg dialog(Data(), opener);
    dialog.BlockAllWindows();
    dialog.SetEditMode(true);
    return ExecInPlace(dialog) == QDialog::Accepted;
}

bool pickRecipeGroups(TRecipeGroupPick &pick, QWidget *opener)
{
    TDBGroupsDlg dialog(Data(), opener);
    dialog.SetEditMode(false);
    const TRecipeGroup *mainGroup = Data().RecipeGroups().Items(pick.MainGroup);
    dialog.SetDatasetName(pick.DatasetName, mainGroup ? mainGroup->Color() : QColor());
    dialog.SetMainGroup(mainGroup ? pick.MainGroup : -1);
    dialog.SetCheckedGroups(pick.Checked);
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return false;
    pick.Checked = dialog.CheckedGroups();
    return true;
}

bool editRecipeGroup(TRecipeGroup &group, QWidget *opener)
{
    if (!EditRecord<TDBGroupDlg>(Data(), group, opener))
        return false;
    // The dialog does not say whether the symbol changed.
    Data().BuildGroupImages(Data().RecipeGroups());
    return true;
}

TRecipeGroup *addRecipeGroup(QWidget *opener)
{
    TRecipeGroup *group = AddRecord<TDBGroupDlg>(Data(), Data().RecipeGroups(), opener);
    if (group)
        Data().BuildGroupImages(Data().RecipeGroups());
    return group;
}

void showUnitTable(bool &europe, bool &usa)
{
    TScaleUnitsDlg dialog(Data(), PromptOwner());
    dialog.SetShownOrigins(europe, usa);
    ExecInPlace(dialog);
    europe = dialog.ShowsEuropean();
    usa = dialog.ShowsAmerican();
}

bool editUserFields(TUserFieldLayout &layout)
{
    TDBUserFieldsDlg dialog(PromptOwner());
    dialog.SetLayout(layout);
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return false;
    layout = dialog.Layout();
    return true;
}

} // namespace

TWindowSlotScope RegisterMasterDataWindows(TWindowSlots &slots)
{
    TWindowSlotScope scope;
    TFoodSlots &foods = slots.Foods;
    scope.Fill(foods.EditRecipeGroups, editList<TDBGroupsDlg>);
    scope.Fill(foods.PickRecipeGroups, pickRecipeGroups);
    scope.Fill(foods.EditRecipeGroup, editRecipeGroup);
    scope.Fill(foods.AddRecipeGroup, addRecipeGroup);
    scope.Fill(foods.EditFoodGroups, editList<TFoodGroupsDlg>);
    scope.Fill(foods.EditFoodGroup, [](TFoodGroup &group, QWidget *opener) {
        return EditRecord<TFoodGroupDlg>(Data(), group, opener);
    });
    scope.Fill(foods.AddFoodGroup,
               [](QWidget *opener) { return AddRecord<TFoodGroupDlg>(Data(), Data().FoodGroups(), opener); });
    scope.Fill(foods.EditDealers, editList<TDealersDlg>);
    scope.Fill(foods.EditDealer,
               [](TDealer &dealer, QWidget *opener) { return EditRecord<TDealerDlg>(Data(), dealer, opener); });
    // The origins change in place; the main window's origin menus follow here, the
    // caller refills its own lists.
    scope.Fill(foods.EditOrigins, [] {
        // The list's own mark tells whether the dialog changed it, whichever way it closed.
        TOriginList &origins = Data().Origins();
        const bool markedBefore = origins.Modified();
        origins.SetModifiedSilently(false);
        editList<TDBOriginsDlg>(nullptr);
        const bool changed = origins.Modified();
        origins.SetModifiedSilently(markedBefore || changed);
        Data().RebuildAttributeMenus();
        return changed;
    });
    scope.Fill(foods.ShowUnitTable, showUnitTable);
    scope.Fill(foods.EditUserFields, editUserFields);
    return scope;
}
