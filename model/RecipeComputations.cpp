/*
 * Works out a recipe's totals from its ingredients: whole and per-portion weight, alcohol content,
 * energy, cost and nutrient values. It also derives the allergens and the diet flags, and takes
 * cooked amounts off the foods' stock. Each TRecipe method builds a TRecipeComputation for itself
 * and runs one walk over the ingredients. Each ingredient resolves to a linked food or to a
 * sub-recipe of the owning list. A sub-recipe whose values are not set is computed by a new
 * TRecipeComputation that carries the chain of recipes above it. The walks report a TComputeResult
 * in which a later problem overwrites an earlier one, so the code returned is the last problem
 * found.
 */
#include "model/ComputeResult.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/FoodRoutines.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "model/ScaleUnit.h"
#include "util/NumberBounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The weighing rule and the walks over the ingredients; the recipes on the
// way down through sub-recipes are remembered, so a cycle ends as a missing link.
class TRecipeComputation
{
public:
    // The chain passed in holds the recipes above this one in the current descent; adding this
    // recipe lets subRecipe refuse any link back to it or to a recipe above it.
    explicit TRecipeComputation(const TRecipe &recipe, std::vector<const TRecipe *> chain = {})
        : m_recipe(recipe), m_chain(std::move(chain))
    {
        m_chain.push_back(&recipe);
    }

    // The ingredient's own linked food wins. Otherwise the name is looked up in the owner's food
    // list, but only when the ingredient's list has no food list of its own.
    [[nodiscard]] const TFood *food(const TIngredient &item) const
    {
        if (const TFood *linked = item.Food())
            return linked;
        const TRecipeList *owner = m_recipe.Owner();
        if (owner && owner->FoodList() && !item.Owner()->FoodList())
            return owner->FoodList()->FindByName(item.Name());
        return nullptr;
    }

    // Null when the recipe has no owner or the link identifier is not in the owner's list.
    [[nodiscard]] const TRecipe *subRecipe(const TIngredient &item) const
    {
        const TRecipeList *owner = m_recipe.Owner();
        const TRecipe *sub = owner ? owner->FindByID(item.LinkID()) : nullptr;
        // A sub-recipe already on the chain would recurse without end; returning null lets the
        // caller report it as LinkMissing.
        for (const TRecipe *onTheWay : m_chain) {
            if (onTheWay == sub)
                return nullptr;
        }
        return sub;
    }

    // Grams of one ingredient; 0 or less when it cannot be weighed, also when
    // the weight is beyond what a number holds.
    [[nodiscard]] static double weigh(const TIngredient &item, const TFood *food, const TRecipe *sub)
    {
        // Conversion through the scale unit comes first, using the food's character when there is
        // a food. Per-unit or per-portion weights are only a fallback, e.g. 3 of a food weighing
        // 50 g each gives 150 g.
        double grams = 0;
        if (item.Amount() > 0) {
            if (const TScaleUnit *unit = item.ScaleUnit())
                grams = unit->ToGrams(food ? food->Character() : item.Character(), item.Amount());
        }
        // Also reached for a zero or negative amount; the fallback then yields a result of 0 or
        // less, which callers treat as unclear.
        if (grams == 0) {
            if (food && food->WeightPerUnit() > 0)
                grams = food->WeightPerUnit() * item.Amount();
            else if (sub && sub->WeightPerPortion() > 0)
                grams = sub->WeightPerPortion() * item.Amount();
        }
        return FiniteOrNone(grams);
    }

    [[nodiscard]] TRecipeComputation nested() const { return TRecipeComputation(m_recipe, m_chain); }

    TComputeResult totalWeight(double &grams, bool perPortion) const
    {
        // Each weighed item is rounded to whole grams before summing, e.g. 200.4 + 150.6 + 100
        // gives 451. Split over 4 portions that is round(112.75) = 113.
        grams = 0;
        const TIngredientList &items = m_recipe.Ingredients();
        if (items.Count() == 0)
            return TComputeResult::NoIngredients;
        TComputeResult code = TComputeResult::Complete;
        double total = 0;
        for (int i = 0; i < items.Count(); ++i) {
            const TIngredient &item = *items.Items(i);
            const TFood *linkedFood = nullptr;
            const TRecipe *sub = nullptr;
            if (item.Type() == TIngredientType::Food) {
                linkedFood = food(item);
                if (!linkedFood) {
                    code = TComputeResult::LinkMissing;
                    continue;
                }
            } else if (item.Type() == TIngredientType::Recipe && m_recipe.Owner()) {
                sub = subRecipe(item);
                if (!sub) {
                    code = TComputeResult::LinkMissing;
                    continue;
                }
            } else {
                continue;
            }
            const double g = weigh(item, linkedFood, sub);
            if (g > 0)
                total += std::round(g);
            else
                code = TComputeResult::UnclearAmount;
        }
        grams = FiniteOrNone(total);
        // Per portion, a code that ended as LinkMissing gives 0. Without a portion count the whole
        // weight stays, and a complete walk becomes NoPortions.
        if (perPortion) {
            if (code == TComputeResult::LinkMissing)
                grams = 0;
            else if (m_recipe.Portions() > 0)
                grams = std::round(grams / m_recipe.Portions());
            else if (code == TComputeResult::Complete)
                code = TComputeResult::NoPortions;
        }
        return code;
    }

    TComputeResult alcohol(double &percent) const
    {
        percent = 0;
        const TIngredientList &items = m_recipe.Ingredients();
        if (items.Count() == 0)
            return TComputeResult::NoIngredients;
        TComputeResult code = TComputeResult::Complete;
        // The stored portion weight comes first; only without it is the weight computed per
        // portion from the ingredients.
        double weight = m_recipe.WeightPerPortion();
        if (!(weight > 0))
            code = totalWeight(weight, true);
        // A missing link leaves no weight; it stays a missing link, so the
        // stored value is kept, as energy, cost and nutrients keep theirs.
        if (code == TComputeResult::LinkMissing)
            return code;
        // The negated test also catches NaN.
        if (!(weight > 0))
            return TComputeResult::UnclearAmount;
        double sum = 0;
        for (int i = 0; i < items.Count(); ++i) {
            const TIngredient &item = *items.Items(i);
            const TFood *linkedFood = nullptr;
            const TRecipe *sub = nullptr;
            double itemPercent = -1;
            if (item.Type() == TIngredientType::Food) {
                linkedFood = food(item);
                if (!linkedFood) {
                    code = TComputeResult::LinkMissing;
                    continue;
                }
                itemPercent = linkedFood->AlcoholContent();
            } else if (item.Type() == TIngredientType::Recipe) {
                sub = subRecipe(item);
                if (!sub) {
                    code = TComputeResult::LinkMissing;
                    continue;
                }
                // A sub-recipe with set values gives its stored percent. Otherwise it is computed
                // with this chain, so a cycle cannot recurse.
                if (sub->ValuesSet())
                    itemPercent = sub->AlcoholContent();
                else
                    (void)TRecipeComputation(*sub, m_chain).alcohol(itemPercent);
                // NaN and values from 1e7 upward become -1, which the test below skips as unknown.
                if (!(itemPercent < 1e7))
                    itemPercent = -1;
            } else {
                continue;
            }
            // Unknown percents are skipped without changing the code.
            if (!(itemPercent >= 0))
                continue;
            const double g = weigh(item, linkedFood, sub);
            // Grams of alcohol per item, rounded; 500 g at 10 % adds 50.
            if (g > 0)
                sum += std::round(g * itemPercent / 100.0);
            else
                code = TComputeResult::UnclearAmount;
        }
        // With 2 portions, 50 g of alcohol gives 25 g per portion; against a portion weight of 250
        // g that is 10 %.
        const double perPortion = m_recipe.Portions() > 0 ? sum / m_recipe.Portions() : sum;
        percent = FiniteOrNone(100.0 / weight * perPortion);
        return code;
    }

    // Energy (kJ per 100 g) or cost (euros per kg) summed over the ingredients.
    enum class Quantity { Energy, Cost };

    TComputeResult sum(Quantity quantity, double &result, bool perPortion) const
    {
        result = 0;
        const TIngredientList &items = m_recipe.Ingredients();
        if (items.Count() == 0)
            return TComputeResult::NoIngredients;
        // Energy values are per 100 g and costs per kilogram, so 250 g at 400 kJ adds 1000 kJ and
        // 250 g at a cost of 2 adds 0.5.
        const double divisor = quantity == Quantity::Energy ? 100.0 : 1000.0;
        TComputeResult code = TComputeResult::Complete;
        double total = 0;
        for (int i = 0; i < items.Count(); ++i) {
            const TIngredient &item = *items.Items(i);
            if (item.Type() == TIngredientType::Food) {
                const TFood *linkedFood = food(item);
                if (!linkedFood) {
                    code = TComputeResult::LinkMissing;
                    continue;
                }
                const double value =
                    quantity == Quantity::Energy ? linkedFood->CaloricValue() : linkedFood->CostPerUnit();
                if (value > 0) {
                    const double g = weigh(item, linkedFood, nullptr);
                    if (g > 0)
                        total += g * value / divisor;
                    else
                        code = TComputeResult::UnclearAmount;
                } else if (value == 0 || quantity == Quantity::Cost) {
                    code = TComputeResult::MissingValue;
                }
            } else if (item.Type() == TIngredientType::Recipe) {
                const TRecipe *sub = subRecipe(item);
                if (!sub) {
                    code = TComputeResult::LinkMissing;
                    continue;
                }
                const double g = weigh(item, nullptr, sub);
                if (!(g > 0)) {
                    code = TComputeResult::UnclearAmount;
                    continue;
                }
                // The sub-recipe's value is brought to the same per-100 g or per-kilogram basis
                // before it is scaled by the grams.
                const double value = subRecipeValue(*sub, quantity);
                if (value > 0)
                    total += g * value / divisor;
                else
                    code = TComputeResult::MissingValue;
            }
        }
        // A sum beyond what a number holds is no value, as a missing price or energy is.
        result = FiniteOrNone(total);
        // Depends on the enum order: the code rises to at least MissingValue but keeps any worse
        // code.
        if (result != total)
            code = std::max(code, TComputeResult::MissingValue);
        if (perPortion) {
            // Every code from LinkMissing upward zeroes the per-portion result rather than
            // splitting an incomplete sum.
            if (code >= TComputeResult::LinkMissing)
                result = 0;
            else if (m_recipe.Portions() > 0)
                result = result / m_recipe.Portions();
            else if (code == TComputeResult::Complete)
                code = TComputeResult::NoPortions;
        }
        return code;
    }

    // Per 100 g for energy, per kilogram for cost; its stored totals when
    // they were set, else computed, else stored.
    double subRecipeValue(const TRecipe &sub, Quantity quantity) const
    {
        double perPortion = quantity == Quantity::Energy ? sub.CaloricValue() : sub.CostPerPortion();
        // A computed value replaces the stored one only when it is positive and its walk ended no
        // worse than MissingValue.
        if (!sub.ValuesSet()) {
            double computed = 0;
            const TComputeResult code = TRecipeComputation(sub, m_chain).sum(quantity, computed, true);
            if (code <= TComputeResult::MissingValue && computed > 0)
                perPortion = computed;
        }
        // A cost of 3 per portion with a 250 g portion gives 12 per kilogram. Without a portion
        // weight the cost is 0, which the caller reports as MissingValue.
        if (quantity == Quantity::Cost)
            return sub.WeightPerPortion() > 0 ? perPortion * 1000.0 / sub.WeightPerPortion() : 0.0;
        return sub.Per100Grams(perPortion);
    }

    TComputeResult foodValues(TFoodValues &values, int fieldCode, bool perPortion) const
    {
        // Any code below FieldCodeFirstNutrient asks for every value; the target is reset first,
        // either wholly or for the one field.
        const bool all = fieldCode < FieldCodeFirstNutrient;
        if (all)
            values.Clear();
        else
            values.SetValue(fieldCode, 0);
        const TIngredientList &items = m_recipe.Ingredients();
        if (items.Count() == 0)
            return TComputeResult::NoIngredients;
        TComputeResult code = TComputeResult::Complete;
        for (int i = 0; i < items.Count(); ++i) {
            const TIngredient &item = *items.Items(i);
            const TFood *linkedFood = nullptr;
            const TRecipe *sub = nullptr;
            const TFoodValues *linked = nullptr;
            double scale = 1.0;
            if (item.Type() == TIngredientType::Food) {
                linkedFood = food(item);
                if (!linkedFood) {
                    code = TComputeResult::LinkMissing;
                    continue;
                }
                linked = &linkedFood->FoodValues();
            } else if (item.Type() == TIngredientType::Recipe) {
                sub = subRecipe(item);
                if (!sub) {
                    code = TComputeResult::LinkMissing;
                    continue;
                }
                linked = &sub->Values();
                // Sub-recipe values are stored per portion; Per100Grams(1.0) rescales them to per
                // 100 g, e.g. by 100/250 for a 250 g portion.
                scale = sub->Per100Grams(1.0);
            } else {
                continue;
            }
            const double g = weigh(item, linkedFood, sub);
            if (!(g > 0)) {
                code = TComputeResult::UnclearAmount;
                continue;
            }
            double factor;
            // With 3 portions, 300 g gives factor 1, adding the linked per-100 g values once.
            if (perPortion && m_recipe.Portions() > 0) {
                factor = g / (m_recipe.Portions() * 100.0);
            } else {
                factor = g / 100.0;
                // Whenever the whole-dish factor is used, the code becomes NoPortions, overwriting
                // an earlier problem.
                code = TComputeResult::NoPortions;
            }
            if (all)
                values.AddScaled(*linked, factor * scale);
            else
                values.AddValue(*linked, fieldCode, factor * scale);
        }
        // When the code ends as LinkMissing, the partial sums are cleared so that no incomplete
        // total remains.
        if (code == TComputeResult::LinkMissing) {
            if (all)
                values.Clear();
            else
                values.SetValue(fieldCode, 0);
        }
        values.DropOverflows();
        return code;
    }

    // Codes below this select all values at once.
    static constexpr int FieldCodeFirstNutrient = 12;

private:
    const TRecipe &m_recipe;
    std::vector<const TRecipe *> m_chain;
};

TComputeResult TRecipe::TotalWeight(double &grams, bool perPortion) const
{
    return TRecipeComputation(*this).totalWeight(grams, perPortion);
}

TComputeResult TRecipe::ComputeAlcoholContent(double &value) const
{
    return TRecipeComputation(*this).alcohol(value);
}

TComputeResult TRecipe::ComputeCaloricValue(double &value, bool perPortion) const
{
    return TRecipeComputation(*this).sum(TRecipeComputation::Quantity::Energy, value, perPortion);
}

TComputeResult TRecipe::ComputeCost(double &value, bool perPortion) const
{
    return TRecipeComputation(*this).sum(TRecipeComputation::Quantity::Cost, value, perPortion);
}

TComputeResult TRecipe::ComputeFoodValues(TFoodValues &values, int fieldCode, bool perPortion) const
{
    return TRecipeComputation(*this).foodValues(values, fieldCode, perPortion);
}

TComputeResult TRecipe::ComputeAllFoodValues(TFoodValues &values, bool perPortion) const
{
    // Field code 0 lies below the first nutrient code and so selects every value.
    return ComputeFoodValues(values, 0, perPortion);
}

TComputeResult TRecipe::ComputeAllergens(TAllergens chosen)
{
    if (m_ingredients.FoodCount() == 0)
        return TComputeResult::NoIngredients;
    // An empty choice is widened to all allergen bits.
    if (chosen.isEmpty())
        chosen = TAllergens::fromBits(0xffff);
    const TRecipeComputation computation(*this);
    TComputeResult code = TComputeResult::NoIngredients;
    // Allergens are only added to the stored set, never taken away.
    TAllergens allergens = Allergens();
    for (int a = 0; a < AllergenCount; ++a) {
        const TAllergen allergen = TAllergen(a);
        if (!chosen.contains(allergen))
            continue;
        for (int i = 0; i < m_ingredients.Count(); ++i) {
            const TIngredient &item = *m_ingredients.Items(i);
            if (item.Type() != TIngredientType::Food)
                continue;
            const TFood *food = computation.food(item);
            if (!food)
                code = TComputeResult::LinkMissing;
            else if (food->Allergens().contains(allergen))
                allergens.include(allergen);
        }
    }
    // When the set is unchanged, the code is returned as it stands. If every food was found, that
    // is still the starting NoIngredients.
    if (allergens == Allergens())
        return code;
    RareForWrite().Allergens = allergens;
    Changed();
    return TComputeResult::Complete;
}

TComputeResult TRecipe::ComputeFlags(TRecipeFlags chosen)
{
    const int foodCount = m_ingredients.FoodCount();
    if (foodCount == 0)
        return TComputeResult::NoIngredients;
    // Each recipe flag that can be derived is paired with the food flag it is derived from.
    static constexpr std::array<std::pair<TRecipeFlag, TFoodFlag>, 4> derived{{
        {TRecipeFlag::rfPork, TFoodFlag::ffPork},
        {TRecipeFlag::rfVegetarian, TFoodFlag::ffVegetarian},
        {TRecipeFlag::rfVegan, TFoodFlag::ffVegan},
        {TRecipeFlag::rfKosher, TFoodFlag::ffKosher},
    }};
    if (chosen.isEmpty())
        chosen = {TRecipeFlag::rfPork, TRecipeFlag::rfVegetarian, TRecipeFlag::rfVegan, TRecipeFlag::rfKosher};
    const TRecipeComputation computation(*this);
    TComputeResult code = TComputeResult::NoIngredients;
    TRecipeFlags flags = m_flags;
    for (const auto &[recipeFlag, foodFlag] : derived) {
        if (!chosen.contains(recipeFlag))
            continue;
        int having = 0;
        for (int i = 0; i < m_ingredients.Count(); ++i) {
            const TIngredient &item = *m_ingredients.Items(i);
            if (item.Type() != TIngredientType::Food)
                continue;
            const TFood *food = computation.food(item);
            if (!food)
                code = TComputeResult::LinkMissing;
            else if (food->Flags().contains(foodFlag))
                ++having;
        }
        // Once a link has been missing, this flag and every later chosen flag keep their stored
        // state, because the code is never reset.
        if (code != TComputeResult::NoIngredients)
            continue;
        // Pork is set when any food has it. The other flags are set only when the count equals
        // FoodCount, so 2 vegetarian foods out of 3 clear rfVegetarian.
        if (recipeFlag == TRecipeFlag::rfPork)
            flags.set(recipeFlag, having > 0);
        else
            flags.set(recipeFlag, having == foodCount);
    }
    if (flags == m_flags)
        return code;
    m_flags = flags;
    Changed();
    return TComputeResult::Complete;
}

// Stored values of a sub-recipe are per portion; as an ingredient it counts
// per 100 g when its portion weight is known.
double TRecipe::Per100Grams(double perPortion) const
{
    // 500 kJ per portion with a 250 g portion gives 200 per 100 g.
    return WeightPerPortion() > 0 ? perPortion * 100.0 / WeightPerPortion() : perPortion;
}

double TRecipe::CostPerKilogram() const
{
    const double cost = CostPerPortion();
    const std::uint16_t weight = WeightPerPortion();
    // A cost of 3 with a 250 g portion gives 12 per kilogram; 0 when either value is unknown.
    return cost > 0 && weight > 0 ? cost * (1000.0 / weight) : 0.0;
}

bool TRecipe::AllUnitsKnown() const
{
    for (int i = 0; i < m_ingredients.Count(); ++i) {
        const TIngredient &item = *m_ingredients.Items(i);
        // An empty unit counts as known. A unit text without a scale unit cannot be converted to
        // grams.
        if (!item.Unit().isEmpty() && !item.ScaleUnit())
            return false;
    }
    return true;
}

bool TRecipe::ConsumeStock(int portions)
{
    // Without a portion count the amounts are those of one whole dish.
    const int recipePortions = m_portions > 0 ? m_portions : 1;
    // A portion count of 0 or less cooks the recipe's own count.
    const int cooked = portions > 0 ? portions : recipePortions;
    bool changed = false;
    for (int i = 0; i < m_ingredients.Count(); ++i) {
        const TIngredient &item = *m_ingredients.Items(i);
        TFood *food = item.Type() == TIngredientType::Food ? item.Food() : nullptr;
        // Only food items whose stock is 0 or more are touched; a negative or NaN stock is left
        // alone.
        if (!food || !(food->Stock() >= 0))
            continue;
        // 400 g for 4 portions, cooked for 2, uses 200 g.
        const double grams = item.WeightInGrams() / recipePortions * cooked;
        // The stock is kept in the food's own unit.
        const double used = ConvertAmount(TStockUnit::Gram, food->StockUnit(), grams, food->WeightPerUnit());
        if (!(used > 0))
            continue;
        const double stock = food->Stock();
        // Stock never goes below zero.
        food->SetStock(used >= stock ? 0.0 : stock - used);
        // True when at least one food's stock actually changed.
        changed = changed || food->Stock() != stock;
    }
    return changed;
}
