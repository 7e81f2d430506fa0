/*
 * Supplies the window slots for editing the food-group list, editing one food group and adding a
 * new one, and returns a scope holding the filled slots. Each function shows a modal dialog and
 * reports success only when the dialog was accepted.
 */
#include "foods/FoodGroupWindows.h"

#include "foods/FoodGroupDlg.h"
#include "foods/FoodGroupsDlg.h"
#include "model/FoodGroup.h"
#include "store/Data.h"
#include "util/WindowSlots.h"

namespace {

bool editFoodGroups(QWidget *opener)
{
    TFoodGroupsDlg dialog(Data(), opener);
    dialog.SetEditMode(true);
    return dialog.exec() == QDialog::Accepted;
}

bool editFoodGroup(TFoodGroup &group, QWidget *opener)
{
    TFoodGroupDlg editor(Data(), opener);
    editor.FillFromGroup(group);
    if (editor.exec() != QDialog::Accepted)
        return false;
    editor.WriteToGroup(group);
    return true;
}

// A new group is added to the table only after OK, so cancelling leaves the list unchanged; if Add
// fails, null is returned.
TFoodGroup *addFoodGroup(QWidget *opener)
{
    TFoodGroupDlg editor(Data(), opener);
    if (editor.exec() != QDialog::Accepted)
        return nullptr;
    TFoodGroup *group = Data().FoodGroups().Add();
    if (group)
        editor.WriteToGroup(*group);
    return group;
}

} // namespace

TWindowSlotScope RegisterFoodGroupWindows(TWindowSlots &slots)
{
    TWindowSlotScope scope;
    scope.Fill(slots.Foods.EditFoodGroups, editFoodGroups);
    scope.Fill(slots.Foods.EditFoodGroup, editFoodGroup);
    scope.Fill(slots.Foods.AddFoodGroup, addFoodGroup);
    return scope;
}
