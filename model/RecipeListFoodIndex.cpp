// Link and name updates for many foods at once: one pass over the ingredients
// with the foods indexed by identifier and by name.
#include "model/Food.h"
#include "model/Ingredient.h"
#include "model/RecipeList.h"

#include <QHash>

#include <map>

namespace {

// Wider than SameID's tolerance; SameID decides among the candidates.
constexpr double SearchWindow = 1e-9;

class TFoodsByID
{
public:
    explicit TFoodsByID(const std::vector<const TFood *> &foods)
    {
        for (const TFood *food : foods)
            m_foods.emplace(food->ID(), food);
    }
    [[nodiscard]] const TFood *Find(TItemID id) const
    {
        for (auto it = m_foods.lower_bound(id - SearchWindow); it != m_foods.end() && it->first <= id + SearchWindow;
             ++it) {
            if (SameID(it->first, id))
                return it->second;
        }
        return nullptr;
    }

private:
    std::multimap<TItemID, const TFood *> m_foods;
};

}

int TRecipeList::RelinkFoods(const std::vector<const TFood *> &foods)
{
    // The first food of a name wins, as when the foods are taken one after the other.
    QHash<QString, const TFood *> byName;
    for (const TFood *food : foods)
        byName.insert(food->Name(), byName.value(food->Name(), food));
    int changed = 0;
    for (const auto &recipe : m_items) {
        for (int i = 0; i < recipe->IngredientCount(); ++i) {
            TIngredient &ingredient = *recipe->GetIngredient(i);
            if (ingredient.LinkID() != NoID)
                continue;
            const TFood *food = byName.value(ingredient.Name());
            if (!food || SameID(ingredient.LinkID(), food->ID()))
                continue;
            const bool notify = ingredient.Notify();
            ingredient.SetNotify(false);
            ingredient.SetLinkID(food->ID());
            ingredient.SetType(TIngredientType::Food);
            ingredient.SetNotify(notify);
            SetModified(true);
            ++changed;
        }
    }
    return changed;
}

void TRecipeList::UpdateFoodNames(const std::vector<const TFood *> &foods)
{
    const TFoodsByID byID(foods);
    for (int position = 0; position < Count(); ++position) {
        const TRecipe *recipe = m_items.At(position);
        for (int i = 0; i < recipe->IngredientCount(); ++i) {
            TIngredient &ingredient = *recipe->GetIngredient(i);
            const bool foodOrPlain = ingredient.Type() == TIngredientType::None || ingredient.Type() == TIngredientType::Food;
            const TFood *food = foodOrPlain ? byID.Find(ingredient.LinkID()) : nullptr;
            if (!food)
                continue;
            const bool notify = ingredient.Notify();
            ingredient.SetNotify(false);
            ingredient.SetName(food->Name());
            ingredient.SetType(TIngredientType::Food);
            ingredient.SetLinkID(food->ID());
            ingredient.SetNotify(notify);
            SetModified(true);
            // The recipe hears nothing of it, so its filter keys would stay as they were.
            if (std::size_t(position) < m_textKeys.Size())
                m_textKeys.Invalidate(std::size_t(position));
        }
    }
}
