/*
 * Opens the food table window at a fixed 1280 by 800 size on the sample recipe database. Once it
 * is shown, the window is switched to grouped or flat view and every node is expanded.
 */
#include "ControlLookup.h"
#include "FoodTableGallery.h"

#include "foods/FoodListDlg.h"
#include "foods/FoodTreeView.h"
#include "store/Data.h"

#include <QCheckBox>

namespace {

constexpr QSize WindowSize(1280, 800);

std::unique_ptr<QWidget> openWindow(TGalleryContext &context)
{
    TData &data = context.Data;
    (void)data.OpenDatabase(context.SampleFile(QStringLiteral("rez")), data.Recipes(), false, true);
    return std::make_unique<TFoodListDlg>(data);
}

// The view comes from the settings when the window shows; the gallery sets it afterwards.
bool showView(QWidget &window, bool grouped)
{
    // The cast holds because openWindow is the only opener paired with this check.
    auto &foods = static_cast<TFoodListDlg &>(window);
    foods.SetGrouped(grouped);
    ControlNamed<TFoodTreeView>(foods, "vtFoods").expandAll();
    return true;
}

} // namespace

TGalleryWindow FoodTableWindow(bool grouped)
{
    // The name tells the two views apart as separate tests and picture files.
    return {grouped ? QStringLiteral("FoodTableGrouped") : QStringLiteral("FoodTableFlat"), WindowSize, openWindow,
            [grouped](QWidget &window) { return showView(window, grouped); }};
}
