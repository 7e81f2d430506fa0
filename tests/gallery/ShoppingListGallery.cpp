/*
 * Opens the shopping-list window on the sample recipe database and shopping list, grouped or flat
 * according to its checkbox. The factory sets the global UnitsLoaded from loading the scale units.
 * The second callback clears UnitsLoaded again and always reports success.
 */
#include "ShoppingListGallery.h"
#include "ControlLookup.h"

#include "model/IngredientList.h"
#include "plans/ShoppingListDlg.h"
#include "store/Data.h"
#include "util/Settings.h"

#include <QCheckBox>

namespace {

constexpr QSize WindowSize(1280, 800);

std::unique_ptr<QWidget> openWindow(TGalleryContext &context, bool grouped)
{
    TData &data = context.Data;
    (void)data.OpenDatabase(context.SampleFile(QStringLiteral("rez")), data.Recipes(), false, true);
    (void)data.ShoppingList().LoadFromFile(context.SampleFile(QStringLiteral("shp")));
    data.SetShoppingListFileName(context.SampleFile(QStringLiteral("shp")));
    // The program loads the scale units at start; the gallery lends them to
    // this window until it has been filled on showing.
    UnitsLoaded = data.LoadScaleUnits();
    auto window = std::make_unique<TShoppingListDlg>(data);
    ControlNamed<QCheckBox>(*window, "cbGroupedList").setChecked(grouped);
    return window;
}

} // namespace

TGalleryWindow ShoppingListWindow(bool grouped)
{
    // Both variants share one window size and differ only in name and in the grouped flag the
    // lambda captures.
    return {grouped ? QStringLiteral("ShoppingListGrouped") : QStringLiteral("ShoppingListFlat"), WindowSize,
            [grouped](TGalleryContext &context) { return openWindow(context, grouped); },
            [](QWidget &) {
                UnitsLoaded = false;
                return true;
            }};
}
