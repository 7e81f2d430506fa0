#include "recipes/RecEditDlg.h"

#include "model/FoodValues.h"
#include "model/Recipe.h"
#include "util/NodeData.h"
#include "util/WindowServices.h"

#include <QAction>

// The open editor as the food windows reach it: filled while it exists.

void TRecEditDlg::FillOpenEditorSlots()
{
    TWindowSlots &slots = WindowSlots();
    slots.RaiseRecipeEditor = [this] {
        raise();
        activateWindow();
    };
    slots.AddFoodsToRecipeEditor = [this](const std::vector<TFood *> &foods) {
        QList<TFood *> added(foods.begin(), foods.end());
        AddFoodsAsIngredients(added);
        return int(added.size());
    };
    slots.RecipeEditorIngredientTree = [this]() -> const QAbstractItemModel * { return m_ingredientModel; };
    slots.SetRecipeEditorFoodTableButton = [this](bool down) { MItemAnsLebensmitteltabelle->setChecked(down); };
    // The nutrient dialog's "Berechnen".
    slots.RecalculateRecipeNutrients = [this](TFoodValues &target) {
        RecalculateNutrients(true);
        target.AssignFrom(FRecipe->Values());
    };
}

void TRecEditDlg::EmptyOpenEditorSlots()
{
    TWindowSlots &slots = WindowSlots();
    slots.RaiseRecipeEditor = nullptr;
    slots.AddFoodsToRecipeEditor = nullptr;
    slots.RecipeEditorIngredientTree = nullptr;
    slots.SetRecipeEditorFoodTableButton = nullptr;
    slots.RecalculateRecipeNutrients = nullptr;
}

void TRecEditDlg::AddFoodsAsIngredients(QList<TFood *> &foods)
{
    if (foods.isEmpty())
        return;
    const QModelIndex last = m_rows->AddFoodsAsIngredients(foods, SelectedIngredients().value(0));
    if (!last.isValid())
        return;
    SelectNewIngredient(last, 0);
    VTIngredientsChange();
    EditNameChange();
}
