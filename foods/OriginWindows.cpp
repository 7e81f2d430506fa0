#include "foods/OriginWindows.h"

#include "foods/DBOriginsDlg.h"
#include "store/Data.h"
#include "util/WindowSlots.h"

TWindowSlotScope RegisterOriginWindows(TWindowSlots &slots)
{
    TWindowSlotScope scope;
    // The origins change in place; the main window's origin menus follow here, the
    // caller refills its own lists.
    scope.Fill(slots.Foods.EditOrigins, [] {
        TDBOriginsDlg dialog(Data());
        dialog.SetEditMode(true);
        dialog.exec();
        Data().RebuildAttributeMenus();
    });
    return scope;
}
