/*
 * Fills the favourites window slot: it builds the dialog on the data module, loads the favourites
 * file, appends each passed item as a row, then runs the dialog.
 */
#include "plans/FavoritesWindows.h"

#include "controls/CommandDialog.h"
#include "plans/FavoritesDlg.h"
#include "store/Data.h"
#include "util/WindowSlots.h"

TWindowSlotScope RegisterFavoritesWindows(TWindowSlots &slots)
{
    TWindowSlotScope scope;
    scope.Fill(slots.Plans.ShowFavorites, [](const std::vector<TShoppingItem> &added, QWidget *opener) {
        TFavoritesDlg dialog(Data(), opener);
        dialog.LoadFavorites();
        for (const TShoppingItem &favorite : added)
            dialog.AddItem(favorite);
        ExecInPlace(dialog);
    });
    return scope;
}
