#include "foods/FoodWindows.h"

#include "foods/FoodValueDlg.h"
#include "foods/RecipeGroupWindows.h"
#include "util/WindowServices.h"

#include <QLabel>
#include <QPushButton>

namespace {

bool showFoodValues(const TFoodValuesRequest &request, QWidget *opener)
{
    if (!request.Values)
        return false;
    TFoodValueDlg dialog(opener);
    dialog.Values().AssignFrom(*request.Values);
    dialog.LblDescr->setText(request.Description);
    dialog.SetDatasetName(request.DatasetName, request.DatasetColor);
    dialog.SetNumPortions(request.NumPortions);
    dialog.SetWeightPerPortion(request.WeightPerPortion);
    dialog.BtnCalculate->setVisible(request.CalculateVisible);
    dialog.BtnCalculate->setEnabled(request.CalculateEnabled);
    dialog.SetViewOnly(request.ViewOnly);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    request.Values->AssignFrom(dialog.Values());
    return true;
}

} // namespace

void RegisterFoodWindows()
{
    WindowSlots().ShowFoodValues = showFoodValues;

    RegisterRecipeGroupWindows();
}
