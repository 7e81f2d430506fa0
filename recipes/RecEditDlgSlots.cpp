#include "recipes/RecEditDlg.h"

#include "recipes/RecipeIngredientCommands.h"

#include "controls/PropertyEditLink.h"
#include "controls/WindowPlacement.h"
#include "model/FoodValues.h"
#include "model/Recipe.h"
#include "util/NodeData.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>

using A = TRecEditAction;

// The open editor as the food windows reach it: filled while it exists.

void TRecEditDlg::FillOpenEditorSlots()
{
    // The food-table button follows the food table window.
    if (QAction *foodTable = FoodSlots().FoodTableToggle ? FoodSlots().FoodTableToggle() : nullptr) {
        Action(A::MItemAnsLebensmitteltabelle)->setChecked(foodTable->isChecked());
        connect(foodTable, &QAction::toggled, Action(A::MItemAnsLebensmitteltabelle), &QAction::setChecked);
    }
    m_slotScope.Fill(RecipeSlots().RaiseRecipeEditor, [this] { ShowInFront(*this); });
    m_slotScope.Fill(RecipeSlots().AddFoodsToRecipeEditor, [this](const std::vector<TFood *> &foods) {
        QList<TFood *> added(foods.begin(), foods.end());
        AddFoodsAsIngredients(added);
        return int(added.size());
    });
    m_slotScope.Fill(RecipeSlots().RecipeEditorIngredientTree,
                     [this]() -> const QAbstractItemModel * { return m_ingredientModel; });
    // The nutrient dialog's "Berechnen".
    m_slotScope.Fill(RecipeSlots().RecalculateRecipeNutrients, [this](TFoodValues &target) {
        RecalculateNutrients(true);
        target.AssignFrom(FRecipe->Values());
    });
}

void TRecEditDlg::AddFoodsAsIngredients(QList<TFood *> &foods)
{
    if (foods.isEmpty())
        return;
    // A command of the food windows, which end only their own cell edits: a
    // slip in the editor's stops it, none added.
    if (!EndOpenCellEdits(*this)) {
        foods.clear();
        return;
    }
    const QModelIndex last = m_rows->AddFoodsAsIngredients(foods, m_ingredientCommands->SelectedIngredients().value(0));
    if (!last.isValid())
        return;
    m_ingredientCommands->SelectNewIngredient(last, 0);
    VTIngredientsChange();
    EditNameChange();
}
