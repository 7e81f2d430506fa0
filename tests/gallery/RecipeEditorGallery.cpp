/*
 * Loads the sample recipes and opens the recipe editor on the sample recipe with the most
 * ingredients, either plain or with a cost calculation and marked rows. OpenSampleRecipes is the
 * shared load step that the other gallery files call before they read context.Data.Recipes().
 */
#include "ControlLookup.h"
#include "RecipeEditorGallery.h"

#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "recipes/RecEditDlg.h"
#include "store/Data.h"
#include "util/Settings.h"

#include <QListWidget>

bool OpenSampleRecipes(TGalleryContext &context)
{
    TData &data = context.Data;
    (void)data.LoadScaleUnits();
    return data.OpenDatabase(context.SampleFile(QStringLiteral("rez")), data.Recipes(), false, true)
           == TFileResult::Success;
}

std::unique_ptr<QWidget> OpenRecipeEditor(TGalleryContext &context)
{
    TData &data = context.Data;
    if (!OpenSampleRecipes(context))
        return nullptr;
    TRecipe *sample = nullptr;
    for (int i = 0; i < data.Recipes().Count(); ++i) {
        TRecipe *recipe = data.Recipes().Items(i);
        // The strict comparison keeps the earliest of equally long recipes, e.g. counts 3, 5, 5
        // pick the second recipe.
        if (!sample || recipe->IngredientCount() > sample->IngredientCount())
            sample = recipe;
    }
    if (!sample)
        return nullptr;
    if (!sample->PicturesLoaded())
        (void)sample->LoadFromRecipeFile(Settings.Current_FileName, TRecipe::ReadPictures);
    auto editor = std::make_unique<TRecEditDlg>(data, nullptr);
    editor->Recipe().CopyFrom(*sample, false);
    return editor;
}

std::unique_ptr<QWidget> OpenRecipeEditorMarked(TGalleryContext &context)
{
    std::unique_ptr<QWidget> window = OpenRecipeEditor(context);
    // A static_cast of a null pointer stays null, so the check below also covers a failed open.
    auto *editor = static_cast<TRecEditDlg *>(window.get());
    if (!editor)
        return nullptr;
    // The rows exist once the window is shown; the gallery shows it again.
    editor->show();
    // The calculation runs on the shown editor first; marks are switched on and the legend is
    // shown after it.
    editor->MItemRezBerKostenClick(false);
    editor->Rows().SetShowMarks(true);
    ControlNamed<QListWidget>(*editor, "lbIngrLegend").show();
    return window;
}
