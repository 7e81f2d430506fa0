/*
 * Relinks and renames food ingredients across all recipes after a food was changed, renamed or
 * removed. UpdateFoodLinks rewrites the link and type with the ingredient's reports switched off
 * and counts the links it changed. UpdateFoodName copies one food's name onto every ingredient
 * linked to it. Both set the list modified for each ingredient they touch.
 */
#include "model/Food.h"
#include "model/Ingredient.h"
#include "model/RecipeList.h"

namespace {

// Link and type set as stored values, without the ingredient's own reports.
void setLinkDirectly(TIngredient &ingredient, TItemID linkID, TIngredientType type)
{
    // The notify flag is saved and restored rather than switched back on, so an ingredient already
    // silenced by its caller stays silent.
    const bool notify = ingredient.Notify();
    ingredient.SetNotify(false);
    ingredient.SetLinkID(linkID);
    ingredient.SetType(type);
    ingredient.SetNotify(notify);
}

}

int TRecipeList::UpdateFoodLinks(const TFood *food, const QString &newName, TItemID foodID)
{
    int changed = 0;
    for (const auto &recipe : m_items) {
        for (int i = 0; i < recipe->IngredientCount(); ++i) {
            TIngredient &ingredient = *recipe->GetIngredient(i);
            // A null food means unlink-all: every Food ingredient becomes plain and unlinked, and
            // each one counts whatever its old link was.
            if (!food) {
                if (ingredient.Type() != TIngredientType::Food)
                    continue;
                setLinkDirectly(ingredient, NoID, TIngredientType::None);
                SetModified(true);
                ++changed;
                continue;
            }
            const bool linked = ingredient.Type() == TIngredientType::Food && SameID(ingredient.LinkID(), food->ID());
            // An unlinked ingredient named exactly like the food is also taken up, so a hand-typed
            // ingredient joins the food it names.
            const bool named = ingredient.LinkID() == NoID && ingredient.Name() == food->Name();
            if (!linked && !named)
                continue;
            // Only a link that differs from foodID counts: an ingredient already linked to foodID
            // may still be renamed below but adds nothing to the result.
            if (!SameID(ingredient.LinkID(), foodID)) {
                setLinkDirectly(ingredient, foodID, TIngredientType::Food);
                SetModified(true);
                ++changed;
            }
            if (!newName.isEmpty() && newName != ingredient.Name())
                ingredient.SetName(newName);
        }
    }
    return changed;
}

void TRecipeList::UpdateFoodName(const TFood &food)
{
    for (int position = 0; position < Count(); ++position) {
        const TRecipe *recipe = m_items.At(position);
        for (int i = 0; i < recipe->IngredientCount(); ++i) {
            TIngredient &ingredient = *recipe->GetIngredient(i);
            const bool foodOrPlain = ingredient.Type() == TIngredientType::None || ingredient.Type() == TIngredientType::Food;
            // Ingredients of other types keep their names even when their link identifier matches
            // the food's.
            if (!foodOrPlain || !SameID(ingredient.LinkID(), food.ID()))
                continue;
            const bool notify = ingredient.Notify();
            ingredient.SetNotify(false);
            ingredient.SetName(food.Name());
            ingredient.SetType(TIngredientType::Food);
            ingredient.SetLinkID(food.ID());
            ingredient.SetNotify(notify);
            SetModified(true);
            // The recipe hears nothing of it, so its filter keys would stay as they were.
            if (std::size_t(position) < m_textKeys.Size())
                m_textKeys.Invalidate(std::size_t(position));
        }
    }
}
