/*
 * Builds the gallery entries for the two recipe import dialogs, each opened only after
 * OpenSampleRecipes succeeds and giving no window when it fails. The source dialog is preset with
 * the Meal-Master fixture and food import ticked. The selection dialog opens once the fixture's
 * recipes have been loaded into the data module's import list.
 */
#include "ImportGallery.h"
#include "ControlLookup.h"
#include "RecipeEditorGallery.h"
#include "TestEnvironment.h"

#include "controls/FileNameEdit.h"
#include "model/RecipeList.h"
#include "plans/ImportRecDlg.h"
#include "plans/ImportSelDlg.h"
#include "store/Data.h"
#include "util/ConstantTables.h"

#include <QCheckBox>

namespace {

QString ExchangeRecipes()
{
    return TestEnvironment::dataFile(QStringLiteral("exchange/four-recipes.mm"));
}

} // namespace

TGalleryWindow ImportRecipesGallery()
{
    const auto open = [](TGalleryContext &context) -> std::unique_ptr<QWidget> {
        if (!OpenSampleRecipes(context))
            return nullptr;
        auto dialog = std::make_unique<TImportRecDlg>(context.Data);
        ControlNamed<TFileNameEdit>(*dialog, "fEFileName").SetFileName(ExchangeRecipes());
        ControlNamed<QCheckBox>(*dialog, "cBImportFoods").setChecked(true);
        return dialog;
    };
    // An empty size pictures the dialog at its own size.
    return {QStringLiteral("ImportRecDlg"), QSize(), open};
}

TGalleryWindow ImportSelectionGallery()
{
    const auto open = [](TGalleryContext &context) -> std::unique_ptr<QWidget> {
        if (!OpenSampleRecipes(context))
            return nullptr;
        // Clearing first leaves only this fixture's recipes in the list, not those of an earlier
        // opening.
        context.Data.ImpRecipes().Clear();
        // Any result but Success yields no window, so the dialog is never pictured over an empty
        // or partial list.
        if (context.Data.ImportRecipesFromFile(ExchangeRecipes(), TRecipeFormat::MealMaster, nullptr,
                                               TImportOption::RecipeGroups, QString(), QString(),
                                               context.Data.ImpRecipes())
            != TFileResult::Success)
            return nullptr;
        return std::make_unique<TImportSelDlg>(context.Data);
    };
    return {QStringLiteral("ImportSelDlg"), QSize(), open};
}
