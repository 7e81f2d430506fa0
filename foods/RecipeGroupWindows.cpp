/*
 * Fills the four recipe-group window slots: the group list in edit mode, the same list in pick
 * mode, and the single-group editor for an existing or a new group. Each dialog runs through
 * exec() on the shared data module. Whenever a group has been written, the data module rebuilds
 * its group images.
 */
#include "foods/RecipeGroupWindows.h"

#include "foods/DBGroupDlg.h"
#include "foods/DBGroupsDlg.h"
#include "model/RecipeGroup.h"
#include "store/Data.h"
#include "util/WindowSlots.h"

namespace {

bool editRecipeGroups(QWidget *opener)
{
    TDBGroupsDlg dialog(Data(), opener);
    dialog.SetEditMode(true);
    // True only when exec() gives Accepted, as the list dialog reports it.
    return dialog.exec() == QDialog::Accepted;
}

bool pickRecipeGroups(TRecipeGroupPick &pick, QWidget *opener)
{
    TDBGroupsDlg dialog(Data(), opener);
    dialog.SetEditMode(false);
    // When no group is found at the main-group index, the dataset shows with no colour and the
    // dialog gets -1, which means no main group.
    const TRecipeGroup *mainGroup = Data().RecipeGroups().Items(pick.MainGroup);
    dialog.SetDatasetName(pick.DatasetName, mainGroup ? mainGroup->Color() : QColor());
    dialog.SetMainGroup(mainGroup ? pick.MainGroup : -1);
    dialog.SetCheckedGroups(pick.Checked);
    // On Cancel, pick.Checked keeps the caller's groups.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    pick.Checked = dialog.CheckedGroups();
    return true;
}

bool editRecipeGroup(TRecipeGroup &group, QWidget *opener)
{
    TDBGroupDlg editor(Data(), opener);
    editor.FillFromGroup(group);
    if (editor.exec() != QDialog::Accepted)
        return false;
    // The group is written only after OK, so Cancel leaves it untouched.
    editor.WriteToGroup(group);
    // The dialog does not say whether the symbol changed.
    Data().BuildGroupImages(Data().RecipeGroups());
    return true;
}

TRecipeGroup *addRecipeGroup(QWidget *opener)
{
    TDBGroupDlg editor(Data(), opener);
    if (editor.exec() != QDialog::Accepted)
        return nullptr;
    // The group is added only after OK, so Cancel never leaves an empty group behind; when Add
    // gives null, the typed data is dropped.
    TRecipeGroup *group = Data().RecipeGroups().Add();
    if (!group)
        return nullptr;
    editor.WriteToGroup(*group);
    Data().BuildGroupImages(Data().RecipeGroups());
    return group;
}

} // namespace

TWindowSlotScope RegisterRecipeGroupWindows(TWindowSlots &slots)
{
    TWindowSlotScope scope;
    scope.Fill(slots.Foods.EditRecipeGroups, editRecipeGroups);
    scope.Fill(slots.Foods.PickRecipeGroups, pickRecipeGroups);
    scope.Fill(slots.Foods.EditRecipeGroup, editRecipeGroup);
    scope.Fill(slots.Foods.AddRecipeGroup, addRecipeGroup);
    return scope;
}
