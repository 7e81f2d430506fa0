#include "RecipeDialogsGallery.h"
#include "RecipeEditorGallery.h"

#include "controls/ColorRoutines.h"
#include "controls/EnhancedEdit.h"
#include "controls/OwnerDrawComboBox.h"
#include "controls/QZLabel.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "recipes/AmountChangeDlg.h"
#include "recipes/IngredientDlg.h"
#include "recipes/RecSelectDlg.h"
#include "recipes/SupplementDlg.h"
#include "store/Data.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

// The sample recipe the dialogs are opened for.
TRecipe *firstRecipe(TGalleryContext &context)
{
    if (!OpenSampleRecipes(context) || context.Data.Recipes().Count() == 0)
        return nullptr;
    return context.Data.Recipes().Items(0);
}

void showRecipeName(TQZLabel &label, const TRecipe &recipe)
{
    label.SetCaption(recipe.Name());
    label.SetColor(fromQColor(recipe.MainGroupColor(toQColor(label.Color()))));
}

} // namespace

std::unique_ptr<QWidget> OpenIngredientDlg(TGalleryContext &context)
{
    TRecipe *recipe = firstRecipe(context);
    if (!recipe)
        return nullptr;
    auto dialog = std::make_unique<TIngredientDlg>(context.Data, nullptr);
    dialog->SetMode(TIngredientDlgMode::Food);
    showRecipeName(*dialog->LblRecipeName, *recipe);
    dialog->show();
    dialog->ComboFood->setCurrentIndex(0);
    dialog->EditAmount->SetValue(250);
    dialog->EditForm->setText(QStringLiteral("fein gehackt"));
    return dialog;
}

std::unique_ptr<QWidget> OpenRecSelectDlg(TGalleryContext &context)
{
    TRecipe *recipe = firstRecipe(context);
    if (!recipe)
        return nullptr;
    auto dialog = std::make_unique<TRecSelectDlg>(context.Data.Recipes(), nullptr);
    dialog->SetMode(TRecSelectMode::IngredientSections);
    dialog->SetSelectedRecipe(recipe);
    return dialog;
}

std::unique_ptr<QWidget> OpenSupplementDlg(TGalleryContext &context)
{
    TRecipe *recipe = firstRecipe(context);
    if (!recipe)
        return nullptr;
    auto dialog = std::make_unique<TSupplementDlg>(context.Data.Recipes(), nullptr);
    showRecipeName(*dialog->LblRecipeName, *recipe);
    dialog->RBRecipe->setChecked(true);
    dialog->SelectRecipe(context.Data.Recipes().Items(context.Data.Recipes().Count() - 1)->ID());
    return dialog;
}

std::unique_ptr<QWidget> OpenAmountChangeDlg(TGalleryContext &context)
{
    TRecipe *recipe = firstRecipe(context);
    if (!recipe)
        return nullptr;
    auto dialog = std::make_unique<TAmountChangeDlg>(nullptr);
    showRecipeName(*dialog->LblRecipeName, *recipe);
    return dialog;
}
