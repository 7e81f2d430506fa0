#include "plans/FavoritesWindows.h"

#include "plans/FavoritesDlg.h"
#include "store/Data.h"
#include "util/WindowServices.h"

void RegisterFavoritesWindows(TWindowSlots &slots)
{
    slots.ShowFavorites = [](const std::vector<TShoppingItem> &added, QWidget *opener) {
        TFavoritesDlg dialog(Data(), opener);
        dialog.LoadFavorites();
        for (const TShoppingItem &favorite : added)
            dialog.AddItem(favorite);
        dialog.exec();
    };
}
