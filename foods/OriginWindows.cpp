#include "foods/OriginWindows.h"

#include "foods/DBOriginsDlg.h"
#include "store/Data.h"
#include "util/WindowServices.h"

TWindowSlotScope RegisterOriginWindows(TWindowSlots &slots)
{
    TWindowSlotScope scope;
    // The origins change in place; the caller rebuilds what shows them.
    scope.Fill(slots.Foods.EditOrigins, [] {
        TDBOriginsDlg dialog(Data());
        dialog.SetEditMode(true);
        dialog.exec();
    });
    return scope;
}
