/*
 * Builds two kinds of gallery entry. The first is the food filter dialog, with one filter that
 * sets name, dealer, cost, value, property, nutrient and allergen criteria at once. The second is
 * the food search dialog in search or in replace mode. The filter belongs to the dialog and is
 * filled by reference after construction and before showing.
 */
#include "FoodFilterGallery.h"

#include "foods/FoodFilterDlg.h"
#include "foods/SearchFoodDlg.h"
#include "model/Dealer.h"
#include "model/FoodFilter.h"
#include "store/Data.h"


TGalleryWindow FoodFilterGallery()
{
    return {QStringLiteral("FoodFilterDlg"), QSize(), [](TGalleryContext &context) -> std::unique_ptr<QWidget> {
                TData &data = context.Data;
                // Gives null when the food table read fails or the data holds no dealers, because
                // the dealer criterion below takes the first dealer's name.
                if (data.LoadFoodTable(context.SampleFile(QStringLiteral("leb")), data.Foods(), true)
                        != TFileResult::Success
                    || data.Dealers().Count() == 0)
                    return nullptr;
                auto dialog = std::make_unique<TFoodFilterDlg>(data, nullptr);
                // A reference to the dialog's own filter, so every setter below changes what the
                // dialog shows.
                TFoodFilter &filter = dialog->Filter();
                filter.SetActive(true);
                filter.SetName(QStringLiteral("milch"));
                filter.SetDealer(data.Dealers().Items(0)->Name());
                filter.SetMaxCost(5);
                filter.SetMinFoodValue(100);
                filter.SetFlagStyle(TFilterFlagStyle::fsTrue);
                filter.SetFlags(TFoodFlags{TFoodFlag(1)});
                filter.SetFoodValue(12, 1);
                filter.SetFoodValue(20, 1);
                filter.SetFoodValue(30, 1);
                filter.SetAllergenOption(TFilterFlagStyle::fsFalse);
                filter.SetAllergens(TAllergens{TAllergen(5)});
                return dialog;
            }};
}

TGalleryWindow SearchFoodGallery(bool replace)
{
    // The name carries the mode, so the two calls give two distinct tests and two distinct
    // pictures.
    return {replace ? QStringLiteral("SearchFoodDlgReplace") : QStringLiteral("SearchFoodDlg"), QSize(),
            [replace](TGalleryContext &) -> std::unique_ptr<QWidget> {
                auto dialog = std::make_unique<TSearchFoodDlg>(nullptr);
                dialog->SetMode(replace ? TSearchFoodMode::Replace : TSearchFoodMode::Search);
                return dialog;
            }};
}
