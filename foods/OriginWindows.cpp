#include "foods/OriginWindows.h"

#include "foods/DBOriginsDlg.h"
#include "store/Data.h"
#include "util/WindowServices.h"

void RegisterOriginWindows()
{
    // The origins change in place; the caller rebuilds what shows them.
    WindowSlots().EditOrigins = [] {
        TDBOriginsDlg dialog(Data());
        dialog.SetEditMode(true);
        dialog.exec();
    };
}
