/*
 * Fills the food slots with two entry points: the dealer list, opened in edit mode, and the editor
 * for one dealer. Both report whether their dialog was accepted.
 */
#include "foods/DealerWindows.h"

#include "foods/DealerDlg.h"
#include "foods/DealersDlg.h"
#include "store/Data.h"
#include "util/WindowSlots.h"

namespace {

bool editDealers(QWidget *opener)
{
    TDealersDlg dialog(Data(), opener);
    dialog.SetEditMode(true);
    return dialog.exec() == QDialog::Accepted;
}

bool editDealer(TDealer &dealer, QWidget *opener)
{
    TDealerDlg editor(Data(), opener);
    editor.FillFromDealer(dealer);
    // On cancel the dealer is left as it was.
    if (editor.exec() != QDialog::Accepted)
        return false;
    editor.WriteToDealer(dealer);
    return true;
}

} // namespace

TWindowSlotScope RegisterDealerWindows(TWindowSlots &slots)
{
    TWindowSlotScope scope;
    scope.Fill(slots.Foods.EditDealers, editDealers);
    scope.Fill(slots.Foods.EditDealer, editDealer);
    return scope;
}
