#include "recipes/RecipeCommandDialogs.h"

#include "recipes/DateUsedDlg.h"
#include "recipes/RecFlagsDlg.h"
#include "util/WindowServices.h"

namespace {

bool determineRecipeFlags(std::uint8_t &flags, QWidget *opener)
{
    TRecFlagsDlg dialog(opener);
    dialog.SetMode(TRecFlagsMode::Determine);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    flags = dialog.GetFlags().bits();
    return true;
}

bool askUsageDates(TUsageDatesRequest &request, QWidget *opener)
{
    TDateUsedDlg dialog(opener);
    dialog.SetHistoryMode(request.HistoryMode);
    dialog.SetRecipe(request.Recipe);
    if (request.HistoryMode)
        dialog.SetUsageDates(request.Dates);
    dialog.SetDate(request.Date);
    dialog.SetNumPortions(request.NumPortions);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    request.Dates = dialog.UsageDates();
    request.Date = dialog.Date();
    request.NumPortions = dialog.NumPortions();
    return true;
}

} // namespace

void RegisterRecipeCommandDialogs(TWindowSlots &slots)
{
    slots.DetermineRecipeFlags = determineRecipeFlags;
    slots.AskUsageDates = askUsageDates;
}
