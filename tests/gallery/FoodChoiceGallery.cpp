/*
 * Builds the gallery entries for the allergen, food property, price factor, stock and food
 * selection dialogs. Each entry pairs a test name with an invalid size, so the dialog keeps its
 * own size, and with an opener that creates the dialog and fills it. Openers that need foods or
 * recipes first read the sample files through the context's data module. When that read fails they
 * give null, which the session treats as a window that could not be opened.
 */
#include "ControlLookup.h"
#include "FoodChoiceGallery.h"

#include "controls/CheckListBox.h"
#include "controls/EnhancedEdit.h"
#include "foods/AllergensDlg.h"
#include "foods/FoodCostDlg.h"
#include "foods/FoodFlagsDlg.h"
#include "foods/FoodSelectDlg.h"
#include "foods/FoodStockDlg.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/Data.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace {

// Starts from three fixed allergens. Only in view-only mode is the sample recipe database opened,
// and then the first recipe with any allergens replaces them. When the open fails or no recipe has
// allergens, the three stay, so the dialog always shows some ticked allergens.
std::unique_ptr<QWidget> openAllergens(TGalleryContext &context, TAllergensMode mode, bool viewOnly)
{
    auto dialog = std::make_unique<TAllergensDlg>();
    dialog->SetMode(mode);
    // The recipe picture label is hidden unless shown here, so it is shown to appear in the
    // picture.
    ControlNamed<QLabel>(*dialog, "imgRecipe").show();
    TAllergens allergens{TAllergen::alGluten, TAllergen::alEgg, TAllergen::alLactose};
    TData &data = context.Data;
    if (viewOnly && data.OpenDatabase(context.SampleFile(QStringLiteral("rez")), data.Recipes(), false, false)
                        == TFileResult::Success) {
        for (int i = 0; i < data.Recipes().Count(); ++i) {
            if (!data.Recipes().Items(i)->Allergens().isEmpty()) {
                allergens = data.Recipes().Items(i)->Allergens();
                break;
            }
        }
    }
    dialog->SetAllergens(allergens);
    dialog->SetViewOnly(viewOnly);
    return dialog;
}

// True only when the sample food table read succeeds; each caller gives null otherwise, so no
// dialog opens on an empty table.
bool loadFoods(TGalleryContext &context)
{
    return context.Data.LoadFoodTable(context.SampleFile(QStringLiteral("leb")), context.Data.Foods(), false)
           == TFileResult::Success;
}

std::unique_ptr<QWidget> openSingleFoodChoice(TGalleryContext &context)
{
    if (!loadFoods(context))
        return nullptr;
    auto dialog = std::make_unique<TFoodSelectDlg>(context.Data);
    ControlNamed<QLabel>(*dialog, "lblRecipeName").setText(QStringLiteral("Milchreis mit Kirschen"));
    ControlNamed<QLineEdit>(*dialog, "editFilter").setText(QStringLiteral("milch"));
    return dialog;
}

std::unique_ptr<QWidget> openEmptyStocks(TGalleryContext &context)
{
    if (!loadFoods(context))
        return nullptr;
    // The sample keeps no stocks; a few foods are used up here, one below its minimum.
    TFoodList &foods = context.Data.Foods();
    // Every twelfth food among the first sixty is emptied. With 100 foods these are indices 0, 12,
    // 24, 36 and 48; with 30 foods only 0, 12 and 24.
    for (int i = 0; i < std::min(foods.Count(), 60); i += 12)
        foods.Items(i)->SetStock(0);
    // Food 6 lies between the emptied indices, so it keeps a stock of 100 under a minimum of 250
    // rather than being empty. The guard skips it for tables of six foods or fewer.
    if (foods.Count() > 6) {
        foods.Items(6)->SetStock(100);
        foods.Items(6)->SetMinStock(250);
    }
    auto dialog = std::make_unique<TFoodSelectDlg>(context.Data);
    dialog->SetUpAsEmptyStocks();
    // The list is filled after the empty-stocks setup and the stock changes, so its rows reflect
    // both; the row choice and ticks below need the filled list.
    dialog->FillList();
    ControlNamed<TCheckListBox>(*dialog, "clbFoods").setCurrentRow(1);
    // Row 1 is made current first and then ticked through the select-tick action, while row 3 is
    // ticked directly, so both ways of ticking appear.
    dialog->ApplyTickButton(TFoodSelectDlg::TTickButton::CheckSelected);
    ControlNamed<TCheckListBox>(*dialog, "clbFoods").SetChecked(3, true);
    return dialog;
}

} // namespace

TGalleryWindow AllergensRecipesGallery()
{
    return {QStringLiteral("AllergensDlgRecipes"), QSize(),
            [](TGalleryContext &context) { return openAllergens(context, TAllergensMode::Recipes, false); }};
}

TGalleryWindow AllergensDetermineGallery()
{
    return {QStringLiteral("AllergensDlgDetermine"), QSize(),
            [](TGalleryContext &context) { return openAllergens(context, TAllergensMode::Determine, false); }};
}

TGalleryWindow AllergensViewOnlyGallery()
{
    return {QStringLiteral("AllergensDlgViewOnly"), QSize(),
            [](TGalleryContext &context) { return openAllergens(context, TAllergensMode::Recipes, true); }};
}

TGalleryWindow FoodFlagsGallery()
{
    return {QStringLiteral("FoodFlagsDlg"), QSize(), [](TGalleryContext &) {
                auto dialog = std::make_unique<TFoodFlagsDlg>();
                dialog->SetFlags({TFoodFlag::ffVegetarian});
                return dialog;
            }};
}

TGalleryWindow FoodCostGallery()
{
    return {QStringLiteral("FoodCostDlg"), QSize(), [](TGalleryContext &) { return std::make_unique<TFoodCostDlg>(); }};
}

TGalleryWindow FoodStockGallery()
{
    return {QStringLiteral("FoodStockDlg"), QSize(), [](TGalleryContext &) {
                auto dialog = std::make_unique<TFoodStockDlg>();
                dialog->SetAmount(1500);
                dialog->SetStockUnit(TStockUnit::Pieces);
                return dialog;
            }};
}

TGalleryWindow FoodSelectSingleGallery()
{
    return {QStringLiteral("FoodSelectDlgSingle"), QSize(), openSingleFoodChoice};
}

TGalleryWindow FoodSelectEmptyStocksGallery()
{
    return {QStringLiteral("FoodSelectDlgEmptyStocks"), QSize(), openEmptyStocks};
}
