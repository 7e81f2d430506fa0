/*
 * Builds two gallery windows on the sample recipe database: the recipe text viewer, which shows
 * the recipe with the most operations, and the view-selection dialog, which gets two freshly saved
 * views. Both factories return nullptr when the sample recipes cannot be opened.
 */
#include "RecipeViewerGallery.h"

#include "RecipeEditorGallery.h"

#include "model/OperationList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "recipes/RecTextDlg.h"
#include "recipes/SavedRecipeViews.h"
#include "recipes/ViewSelectDlg.h"
#include "store/Data.h"
#include "util/Settings.h"

#include <QFile>

namespace {

std::unique_ptr<QWidget> openRecipeViewer(TGalleryContext &context)
{
    TData &data = context.Data;
    if (!OpenSampleRecipes(context))
        return nullptr;
    TRecipe *sample = nullptr;
    // Keeps the recipe with the largest operation count. The comparison is strict, so on a tie the
    // earlier recipe stays. An empty recipe list leaves sample null, and the factory then returns
    // nullptr.
    for (int i = 0; i < data.Recipes().Count(); ++i) {
        TRecipe *recipe = data.Recipes().Items(i);
        if (!sample || recipe->Operations().Count() > sample->Operations().Count())
            sample = recipe;
    }
    if (!sample)
        return nullptr;
    auto viewer = std::make_unique<TRecTextDlg>(data);
    viewer->ShowRecipe(sample);
    return viewer;
}

std::unique_ptr<QWidget> openViewSelect(TGalleryContext &context)
{
    if (!OpenSampleRecipes(context))
        return nullptr;
    // The views belong to the open database.
    Settings.Current_FileName = context.SampleFile(QStringLiteral("rez"));
    // Removing the views file first means the dialog lists exactly the two views saved below. The
    // results of Save are discarded.
    QFile::remove(SavedRecipeViews::FileName());
    for (const QString &name : {QStringLiteral("Mein Standard"), QStringLiteral("Nur Zutaten")})
        (void)SavedRecipeViews::Save(name, DefaultRecipeViewElements);
    return std::make_unique<TViewSelectDlg>(nullptr);
}

} // namespace

TGalleryWindow RecipeViewerGallery()
{
    return {QStringLiteral("RecTextDlg"), QSize(), openRecipeViewer};
}

TGalleryWindow ViewSelectGallery()
{
    return {QStringLiteral("ViewSelectDlg"), QSize(), openViewSelect};
}
