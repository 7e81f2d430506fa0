/*
 * Opens the small recipe-editing dialogs for the sample database's first recipe. forSampleRecipe
 * loads the sample through OpenSampleRecipes and passes the first recipe to a lambda that makes
 * and fills the dialog. It returns null when the load fails or the list is empty. showRecipeName
 * writes that recipe's name and main-group colour onto a dialog's heading label. The recalculation
 * query needs no recipe and skips the load.
 */
#include "RecipeDialogsGallery.h"
#include "ControlLookup.h"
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
#include "recipes/RecalcQueryDlg.h"
#include "recipes/SupplementDlg.h"
#include "store/Data.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

// The dialog made for the sample's first recipe; none when the sample cannot be read.
template<typename Make>
std::unique_ptr<QWidget> forSampleRecipe(TGalleryContext &context, Make make)
{
    // Both checks guard the Items(0) dereference below: an empty list has no first recipe.
    if (!OpenSampleRecipes(context) || context.Data.Recipes().Count() == 0)
        return nullptr;
    return make(*context.Data.Recipes().Items(0));
}

void showRecipeName(TQZLabel &label, const TRecipe &recipe)
{
    label.SetCaption(recipe.Name());
    // The label's current colour goes into MainGroupColor as a QColor, and the result is converted
    // back to the label's colour type.
    label.SetColor(fromQColor(recipe.MainGroupColor(toQColor(label.Color()))));
}

} // namespace

std::unique_ptr<QWidget> OpenIngredientDlg(TGalleryContext &context)
{
    // The lambda captures context by reference; that is sound because forSampleRecipe calls it
    // before returning.
    return forSampleRecipe(context, [&context](const TRecipe &recipe) {
        auto dialog = std::make_unique<TIngredientDlg>(context.Data, nullptr);
        dialog->SetMode(TIngredientDlgMode::Food);
        showRecipeName(ControlNamed<TQZLabel>(*dialog, "lblRecipeName"), recipe);
        dialog->show();
        // Index 0 picks the combo's first food.
        ControlNamed<TOwnerDrawComboBox>(*dialog, "comboFood").setCurrentIndex(0);
        ControlNamed<TEnhancedEdit>(*dialog, "editAmount").SetValue(250);
        ControlNamed<QLineEdit>(*dialog, "editForm").setText(QStringLiteral("fein gehackt"));
        return dialog;
    });
}

std::unique_ptr<QWidget> OpenRecSelectDlg(TGalleryContext &context)
{
    return forSampleRecipe(context, [&context](const TRecipe &recipe) {
        auto dialog = std::make_unique<TRecSelectDlg>(context.Data.Recipes(), nullptr);
        dialog->SetMode(TRecSelectMode::IngredientSections);
        // The pointer refers to a recipe held in context.Data's list, not to a separate object.
        dialog->SetSelectedRecipe(&recipe);
        return dialog;
    });
}

std::unique_ptr<QWidget> OpenSupplementDlg(TGalleryContext &context)
{
    return forSampleRecipe(context, [&context](const TRecipe &recipe) {
        TRecipeList &recipes = context.Data.Recipes();
        auto dialog = std::make_unique<TSupplementDlg>(recipes, nullptr);
        showRecipeName(ControlNamed<TQZLabel>(*dialog, "lblRecipeName"), recipe);
        ControlNamed<QRadioButton>(*dialog, "rbRecipe").setChecked(true);
        // Count() is at least 1 here, so the index is valid. With more than one recipe, the
        // selected recipe differs from the one named in the heading.
        dialog->SelectRecipe(recipes.Items(recipes.Count() - 1)->ID());
        return dialog;
    });
}

std::unique_ptr<QWidget> OpenAmountChangeDlg(TGalleryContext &context)
{
    // This lambda captures nothing; the dialog needs only the recipe for its heading.
    return forSampleRecipe(context, [](const TRecipe &recipe) {
        auto dialog = std::make_unique<TAmountChangeDlg>(nullptr);
        showRecipeName(ControlNamed<TQZLabel>(*dialog, "lblRecipeName"), recipe);
        return dialog;
    });
}

std::unique_ptr<QWidget> OpenRecalcQueryDlg(TGalleryContext &)
{
    // Built without sample data, so this dialog opens even when the sample cannot be read.
    auto dialog = std::make_unique<TRecalcQueryDlg>(nullptr);
    dialog->SetPortionsChanged(true);
    return dialog;
}
