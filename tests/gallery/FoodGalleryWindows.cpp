/*
 * Opens the nutrient values dialog in one of two ways. Either it shows the sample recipe database
 * view-only, or it shows the sample food table for editing. Both paths read their sample file
 * first and give null on a failed read or an empty list. They then copy the values into the dialog
 * and set the label, the dataset name with its group colour, the portions and the weight per
 * portion.
 */
#include "ControlLookup.h"
#include "FoodGalleryWindows.h"

#include "foods/FoodValueDlg.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/Data.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The first sample food that has a group and values.
const TFood *sampleFood(const TFoodList &foods)
{
    // Returns the first food with a group and any value; otherwise the first food, and null for an
    // empty table.
    for (int i = 0; i < foods.Count(); ++i) {
        const TFood *food = foods.Items(i);
        if (food->Group() && food->FoodValues().HasAnyValue())
            return food;
    }
    return foods.Count() > 0 ? foods.Items(0) : nullptr;
}

} // namespace

std::unique_ptr<QWidget> OpenFoodValueDlg(TGalleryContext &context, bool viewOnly)
{
    TData &data = context.Data;
    const TFileResult read =
        viewOnly ? data.OpenDatabase(context.SampleFile(QStringLiteral("rez")), data.Recipes(), false, false)
                 : data.LoadFoodTable(context.SampleFile(QStringLiteral("leb")), data.Foods(), false);
    // A failed read gives null, which the session treats as a window not opened.
    if (read != TFileResult::Success)
        return nullptr;
    auto dialog = std::make_unique<TFoodValueDlg>();
    if (viewOnly) {
        // Takes the first recipe of the database, whatever values it holds.
        const TRecipe *recipe = data.Recipes().Count() > 0 ? data.Recipes().Items(0) : nullptr;
        if (!recipe)
            return nullptr;
        dialog->Values().AssignFrom(recipe->Values());
        ControlNamed<QLabel>(*dialog, "lblDescr").setText(QStringLiteral("Rezept:"));
        const TRecipeGroup *group = recipe->GroupCount() > 0 ? recipe->GetGroup(0) : nullptr;
        // A recipe without groups passes a default-constructed, invalid QColor.
        dialog->SetDatasetName(recipe->Name(), group ? group->Color() : QColor());
        dialog->SetNumPortions(recipe->Portions());
        dialog->SetWeightPerPortion(recipe->WeightPerPortion());
        dialog->SetViewOnly(true);
    } else {
        const TFood *food = sampleFood(data.Foods());
        if (!food)
            return nullptr;
        dialog->Values().AssignFrom(food->FoodValues());
        ControlNamed<QLabel>(*dialog, "lblDescr").setText(QStringLiteral("Lebensmittel:"));
        dialog->SetDatasetName(food->Name(), food->Group() ? food->Group()->Color() : QColor());
        // A food's values are shown for one portion of 100, while a recipe keeps its own portion
        // count and weight.
        dialog->SetNumPortions(1);
        dialog->SetWeightPerPortion(100);
        // The calculate button is hidden unless shown; here it appears in the picture but stays
        // disabled.
        ControlNamed<QPushButton>(*dialog, "btnCalculate").show();
        ControlNamed<QPushButton>(*dialog, "btnCalculate").setEnabled(false);
    }
    return dialog;
}
