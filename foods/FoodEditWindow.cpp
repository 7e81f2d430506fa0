#include "foods/FoodEditWindow.h"

#include "foods/FoodEditDlg.h"
#include "store/Data.h"
#include "util/WindowSlots.h"

namespace {

// The recipe editor's food: no second food of an existing name may arise, so
// the editor never offers to hand the data to another food.
bool editFood(TFood &food, QWidget *opener)
{
    TFoodEditDlg dialog(Data(), opener);
    dialog.setWindowTitle(QStringLiteral("Lebensmittel bearbeiten"));
    dialog.SetAllowExistingName(false);
    dialog.ShowFood(food, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.StoreFood(food, true);
    return true;
}

} // namespace

TWindowSlotScope RegisterFoodEditWindow(TWindowSlots &slots)
{
    TWindowSlotScope scope;
    scope.Fill(slots.Foods.EditFood, editFood);
    return scope;
}
