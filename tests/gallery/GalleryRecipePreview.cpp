/*
 * Shows the main window at a fixed size on the sample recipe database. Once it has started, it
 * focuses either a recipe with an origin or a recipe group, so the preview pane shows it. When the
 * chosen item has no picture, a drawn one is added to it in the data, so the preview carries an
 * image.
 */
#include "GalleryRecipePreview.h"
#include "RecipeImageGallery.h"

#include "app/RecMainForm.h"
#include "app/RecipeListView.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/Data.h"

#include <QColor>

namespace {

constexpr QSize PreviewWindowSize{1280, 800};

std::unique_ptr<QWidget> openMainWindow(TGalleryContext &context)
{
    auto window = std::make_unique<TRecMainForm>(context.Data, QStringList{context.SampleFile(QStringLiteral("rez"))});
    window->SetUpdaterFile(QString());
    return window;
}

// A recipe with an origin, so the flag shows beside its name.
bool recipeSelected(QWidget &window)
{
    auto &main = static_cast<TRecMainForm &>(window);
    // The check is polled; until the window has started it returns false, and after that it acts
    // once and returns true.
    if (!main.Started())
        return false;
    const TRecipeList &recipes = Data().Recipes();
    for (int i = 0; i < recipes.Count(); ++i) {
        TRecipe *recipe = recipes.Items(i);
        if (!recipe->Origin())
            continue;
        // Only a recipe without images gets the drawn picture; a recipe with images keeps its own.
        if (recipe->ImageCount() == 0)
            recipe->AddPicture(DrawnPicture(QColor(200, 120, 40), QColor(250, 220, 150)));
        main.RecipeList().FocusRecipe(recipe);
        return true;
    }
    // When no recipe has an origin, nothing is focused and the check still succeeds, so the window
    // is captured as it is.
    return true;
}

bool groupSelected(QWidget &window)
{
    auto &main = static_cast<TRecMainForm &>(window);
    if (!main.Started())
        return false;
    TRecipeListView &list = main.RecipeList();
    for (TRecipeTreeModel::Node *node : list.Model().TopNodes()) {
        // Only top nodes of the group kind are looked up by ID; other nodes, and group nodes whose
        // ID is not found, are skipped.
        TRecipeGroup *group = node->Data.Kind == TRecipeNodeKind::Group ? Data().RecipeGroups().FindByID(node->Data.ID)
                                                                       : nullptr;
        if (!group)
            continue;
        if (!group->HasPicture())
            group->SetPicture(DrawnPicture(QColor(60, 120, 60), QColor(190, 230, 160)));
        list.FocusNode(node);
        return true;
    }
    // With no group among the top nodes, nothing is focused and the check still succeeds.
    return true;
}

} // namespace

TGalleryWindow MainWindowRecipePreview()
{
    return {QStringLiteral("MainWindowRecipePreview"), PreviewWindowSize, openMainWindow, recipeSelected};
}

TGalleryWindow MainWindowGroupPreview()
{
    return {QStringLiteral("MainWindowGroupPreview"), PreviewWindowSize, openMainWindow, groupSelected};
}
