#include "foods/FoodEditWindow.h"

#include "controls/CommandDialog.h"
#include "foods/FoodEditDlg.h"
#include "model/Dealer.h"
#include "model/Food.h"
#include "store/Data.h"
#include "util/WindowServices.h"
#include "util/WindowSlots.h"

#include <utility>

namespace {

// The texts by which the food table places a food.
std::pair<QString, QString> listedTexts(const TFood &food)
{
    return {food.GroupName(), food.Dealer() ? food.Dealer()->Name() : QString()};
}

// The recipe editor's food: no second food of an existing name may arise, so
// the editor never offers to hand the data to another food.
bool editFood(TFood &food, QWidget *opener)
{
    const auto listedBefore = listedTexts(food);
    TFoodEditDlg dialog(Data(), opener);
    dialog.setWindowTitle(QStringLiteral("Lebensmittel bearbeiten"));
    dialog.SetAllowExistingName(false);
    dialog.ShowFood(food, true);
    // Stored as OK closes the editor: a store that fails leaves the editor open.
    dialog.SetTakeOver([&dialog, &food] { dialog.StoreFood(food, true); });
    if (ExecInPlace(dialog) != QDialog::Accepted)
        return false;
    if (TFoodTableServices *table = WindowServices().FoodTable; table && table->IsVisible()) {
        // A new group or dealer can move the food to another place of the list.
        if (listedTexts(food) != listedBefore)
            table->ComboGroupsChange();
        else
            table->RepaintFoodTree();
    }
    return true;
}

} // namespace

TWindowSlotScope RegisterFoodEditWindow(TWindowSlots &slots)
{
    TWindowSlotScope scope;
    scope.Fill(slots.Foods.EditFood, editFood);
    return scope;
}
