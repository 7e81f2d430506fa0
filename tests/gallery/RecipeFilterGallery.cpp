/*
 * Describes the recipe filter and recipe search dialogs as gallery entries. Each entry is a name,
 * an empty size and an open function that captures the mode flag. The open functions run later;
 * they load the sample recipes and return null when that fails. The filter opener presets a name,
 * a minimum rating and a start date. The search opener gives every dialog it makes one shared
 * history object.
 */
#include "RecipeFilterGallery.h"
#include "ControlLookup.h"
#include "RecipeEditorGallery.h"

#include "controls/QZDateEdit.h"
#include "model/RecipeList.h"
#include "platform/DateTimeValue.h"
#include "recipes/RecFilterDlg.h"
#include "recipes/SearchRecDlg.h"
#include "store/Data.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

TGalleryWindow RecipeFilterGallery(bool mealPlan)
{
    // The flag, captured by value, picks both the entry name and the dialog mode, so each variant
    // is listed under its own name.
    return {mealPlan ? QStringLiteral("RecFilterDlgMealPlan") : QStringLiteral("RecFilterDlg"), QSize(),
            [mealPlan](TGalleryContext &context) -> std::unique_ptr<QWidget> {
                if (!OpenSampleRecipes(context))
                    return nullptr;
                auto dialog = std::make_unique<TRecFilterDlg>(context.Data, nullptr);
                dialog->SetMode(mealPlan ? TRecFilterMode::MealPlan : TRecFilterMode::ListFilter);
                // Name and rating go into the dialog's own filter object, not into its controls.
                dialog->Filter().SetName(QStringLiteral("suppe"));
                dialog->Filter().SetMinRating(3);
                // A fixed start date, so the picture does not change with the day the gallery
                // runs.
                ControlNamed<TQZDateEdit>(*dialog, "deStartDate").SetDate(DateTimeValue::fromDate(QDate(2026, 12, 14)));
                return dialog;
            }};
}

TGalleryWindow RecipeSearchGallery(bool replace)
{
    return {replace ? QStringLiteral("SearchRecDlgReplace") : QStringLiteral("SearchRecDlg"), QSize(),
            [replace](TGalleryContext &context) -> std::unique_ptr<QWidget> {
                if (!OpenSampleRecipes(context))
                    return nullptr;
                // A function-local static, created on the first open and shared by both search
                // variants on every later open.
                static TSearchRecHistories histories;
                auto dialog = std::make_unique<TSearchRecDlg>(context.Data.Recipes(), histories, nullptr);
                dialog->SetSearchMode(replace ? TSearchRecMode::Replace : TSearchRecMode::Search);
                return dialog;
            }};
}
