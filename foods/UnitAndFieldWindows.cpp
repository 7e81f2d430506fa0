/*
 * Fills the foods window slots for the unit table and the user-field dialog through the scope it
 * returns. Each slot function runs its dialog modally on the stack.
 */
#include "foods/UnitAndFieldWindows.h"

#include "controls/DialogOwner.h"
#include "foods/DBUserFieldsDlg.h"
#include "foods/ScaleUnitsDlg.h"
#include "store/Data.h"
#include "util/WindowSlots.h"

#include <QCheckBox>

namespace {

void showUnitTable(bool &europe, bool &usa)
{
    TScaleUnitsDlg dialog(Data(), DialogOwner());
    dialog.SetShownOrigins(europe, usa);
    dialog.exec();
    // Written back however the dialog closed, so the origins chosen stay even after cancel.
    europe = dialog.ShowsEuropean();
    usa = dialog.ShowsAmerican();
}

bool editUserFields(TUserFieldLayout &layout)
{
    TDBUserFieldsDlg dialog(DialogOwner());
    dialog.SetLayout(layout);
    // On cancel the caller's layout is left as it was and false says nothing changed.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    layout = dialog.Layout();
    return true;
}

} // namespace

TWindowSlotScope RegisterUnitAndFieldWindows(TWindowSlots &slots)
{
    TWindowSlotScope scope;
    scope.Fill(slots.Foods.ShowUnitTable, showUnitTable);
    scope.Fill(slots.Foods.EditUserFields, editUserFields);
    return scope;
}
