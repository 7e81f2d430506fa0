/*
 * Opens the food editor on a copy of a sample food, once with nutrient values and stock and once
 * without, and opens the stock details dialog with fixed values. The sample food table is read for
 * editing first. A failed read or an empty table gives null.
 */
#include "ControlLookup.h"
#include "FoodEditGallery.h"

#include "foods/FoodEditDlg.h"
#include "foods/StockAmountEdit.h"
#include "foods/StockDlg.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "store/Data.h"
#include "util/Settings.h"

#include <QLabel>
#include <QSpinBox>

namespace {

bool openFoodTableForEdit(TGalleryContext &context)
{
    return context.Data.LoadFoodTable(context.SampleFile(QStringLiteral("leb")), context.Data.Foods(), true)
           == TFileResult::Success;
}

// Returns the first food that has a dealer and whose "has values" state matches withValues. That
// state means a caloric value of zero or more plus any nutrient value. When no food matches it
// returns the first food, and null only for an empty table.
const TFood *sampleFood(const TFoodList &foods, bool withValues)
{
    for (int i = 0; i < foods.Count(); ++i) {
        const TFood *food = foods.Items(i);
        if ((food->CaloricValue() >= 0 && food->FoodValues().HasAnyValue()) == withValues && food->Dealer())
            return food;
    }
    return foods.Count() > 0 ? foods.Items(0) : nullptr;
}

std::unique_ptr<QWidget> openFoodEditDlg(TGalleryContext &context, bool withValues)
{
    if (!openFoodTableForEdit(context))
        return nullptr;
    const TFood *sample = sampleFood(context.Data.Foods(), withValues);
    if (!sample)
        return nullptr;
    // The shown copy gets what the sample lacks, so the picture shows every part.
    TFood shown;
    // AssignWithID fills the separate copy, so the changes below never touch the food held in the
    // list.
    shown.AssignWithID(*sample);
    if (withValues) {
        // The global stock-management setting is switched on before the editor is built below.
        Settings.ManageFoodStocks = true;
        shown.SetStockUnit(TStockUnit::Kilogram);
        shown.SetStock(1.5);
    } else {
        // A caloric value of -1 is the case sampleFood counts as "no values", so the copy is
        // without values even when the fallback food had some.
        shown.SetCaloricValue(-1);
    }
    auto dialog = std::make_unique<TFoodEditDlg>(context.Data);
    dialog->ShowFood(shown, true);
    return dialog;
}

std::unique_ptr<QWidget> openStockDlg(TGalleryContext &)
{
    auto dialog = std::make_unique<TStockDlg>();
    ControlNamed<QLabel>(*dialog, "lblFoodName").setText(QStringLiteral("Butter"));
    dialog->SetWeightPerUnit(250);
    ControlNamed<TStockAmountEdit>(*dialog, "stockAmount").SetStock(TStockUnit::Pieces, 3);
    ControlNamed<QSpinBox>(*dialog, "seMinStock").setValue(1);
    ControlNamed<QSpinBox>(*dialog, "seShopQuantity").setValue(2);
    return dialog;
}

} // namespace

TGalleryWindow FoodEditGallery(bool withValues)
{
    return {withValues ? QStringLiteral("FoodEditDlg") : QStringLiteral("FoodEditDlgNoValues"), QSize(),
            [withValues](TGalleryContext &context) { return openFoodEditDlg(context, withValues); }};
}

TGalleryWindow StockDlgGallery()
{
    return {QStringLiteral("StockDlg"), QSize(), openStockDlg};
}
