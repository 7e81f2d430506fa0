/*
 * Evaluates one filter against many recipes, preparing once the work that TRecipeFilter::Matches
 * would redo for each recipe. The constructor folds the filter's texts, parses the person and
 * ingredient lists, and decides each origin's outcome up front. Matches then runs
 * TRecipeFilter::MatchesValues and compares the remaining texts with the recipe's precomputed
 * TRecipeTextKeys. Ingredient names are numbers in a name table, and itemsOf remembers which
 * filter items each name occurs in, growing as new numbers appear.
 */
#include "model/RecipeFilterPass.h"

#include "model/FilterText.h"
#include "model/Ingredient.h"
#include "model/Origin.h"
#include "model/Recipe.h"
#include "model/RecipeFilter.h"
#include "model/RecipeTextKeys.h"
#include "util/CommaText.h"

#include <bit>

// Each origin's outcome is computed once as a pair of its ID and whether its name occurs in the
// filter's origins text; without an origin list, m_origins stays empty, so every recipe fails an
// origins criterion.
TRecipeFilterPass::TRecipeFilterPass(const TRecipeFilter &filter, const TOriginList *origins,
                                     const TIngredientNameTable &names)
    : m_filter(filter)
    , m_caseSensitive(filter.Options().contains(TFilterOption::foCaseSensitive))
    , m_literal(filter.Options().contains(TFilterOption::foLiteral))
    , m_usesPersons(!filter.Persons().isEmpty())
    , m_usesIngredients(!filter.Ingredients().isEmpty())
    , m_usesOrigins(!filter.Origins().isEmpty())
    , m_usesSupplement(!filter.Supplement().isEmpty())
    , m_names(names)
{
    m_name = compared(filter.Name());
    m_user = compared(filter.User());
    m_source = compared(filter.Source());
    if (m_usesPersons)
        m_persons = ParseCommaText(FilterFold(filter.Persons()));
    if (m_usesIngredients) {
        m_ingredients = ParseCommaText(filter.Ingredients());
        for (QString &item : m_ingredients)
            item = compared(item);
        // Room for one item mask per name now in the table; itemsOf fills it on demand.
        m_itemsOfName.reserve(std::size_t(names.Count()));
    }
    if (m_usesOrigins && origins) {
        const QString wanted = compared(filter.Origins());
        for (int i = 0; i < origins->Count(); ++i) {
            const TOrigin *origin = origins->Items(i);
            m_origins.emplace_back(origin->ID(), TextOccurs(compared(origin->Name()), wanted));
        }
    }
}

QString TRecipeFilterPass::compared(const QString &text) const
{
    return m_caseSensitive ? text : FilterFold(text);
}

// The cheap criteria first: the result is the same in any order.
bool TRecipeFilterPass::Matches(const TRecipe &recipe, const TRecipeTextKeys &keys) const
{
    if (!m_filter.MatchesValues(recipe))
        return false;
    if (m_usesOrigins && !matchesOrigin(recipe))
        return false;
    if (m_usesPersons && !matchesPersons(keys))
        return false;
    if (!matchesTexts(recipe, keys))
        return false;
    if (m_usesIngredients && keys.IngredientCount() > 0 && !matchesIngredients(recipe, keys))
        return false;
    return !m_usesSupplement || m_filter.MatchesSupplement(recipe);
}

// The name of the recipe's origin, the first of the list with its identifier,
// must occur in the filter's origins; no origin has no name.
bool TRecipeFilterPass::matchesOrigin(const TRecipe &recipe) const
{
    const TItemID id = recipe.OriginID();
    if (id == NoID)
        return false;
    for (const auto &[originID, occurs] : m_origins) {
        if (SameID(originID, id))
            return occurs;
    }
    return false;
}

bool TRecipeFilterPass::matchesPersons(const TRecipeTextKeys &keys) const
{
    // A persons text that parses to no items matches nothing. Each wanted person must equal some
    // recipe person, ignoring case; for example, wanted items A and B against a recipe listing
    // only A fail on B.
    if (m_persons.isEmpty())
        return false;
    for (const QString &wanted : m_persons) {
        bool found = false;
        for (int i = 0; i < keys.PersonCount() && !found; ++i)
            found = keys.Person(i).compare(wanted, Qt::CaseInsensitive) == 0;
        if (!found)
            return false;
    }
    return true;
}

// The texts as taken, where case counts, come from the recipe itself: it is
// the rarer choice, and keys are used only for a recipe unchanged since.
bool TRecipeFilterPass::matchesTexts(const TRecipe &recipe, const TRecipeTextKeys &keys) const
{
    // The user check is skipped for a recipe without a user while NoUser is set; foLiteral demands
    // equality, otherwise the recipe's user must occur in the filter's user text.
    if (!m_user.isEmpty()) {
        const QString raw = m_caseSensitive ? recipe.User() : QString();
        const QStringView user = m_caseSensitive ? QStringView(raw) : keys.User();
        // Upper-casing leaves a text empty exactly when it was.
        if (!(m_filter.NoUser() && user.isEmpty()) && (m_literal ? user != m_user : !TextOccurs(user, m_user)))
            return false;
    }
    // The filter's name must occur in the recipe's name.
    if (!m_name.isEmpty()) {
        const QString raw = m_caseSensitive ? recipe.Name() : QString();
        if (!TextOccurs(m_name, m_caseSensitive ? QStringView(raw) : keys.Name()))
            return false;
    }
    // The source must equal the filter's source in full.
    if (!m_source.isEmpty()) {
        const QString raw = m_caseSensitive ? recipe.Source() : QString();
        if ((m_caseSensitive ? QStringView(raw) : keys.Source()) != m_source)
            return false;
    }
    return true;
}

// An ingredient counts for a filter item when its name occurs in the item and,
// with a minimum weight, it weighs that much.
bool TRecipeFilterPass::matchesIngredients(const TRecipe &recipe, const TRecipeTextKeys &keys) const
{
    int found = 0;
    // Up to 64 items fit one bit each in a 64-bit mask; with more items, each item is tested
    // against each ingredient instead.
    if (m_ingredients.size() <= 64) {
        std::uint64_t items = 0;
        for (int i = 0; i < keys.IngredientCount(); ++i) {
            // Only bits not yet found are kept, so the weight is checked just for an ingredient
            // that adds an item. Example: ingredients with masks 0b01, 0b01 and 0b10 give items
            // 0b11 and a found count of 2.
            const std::uint64_t more = itemsOf(keys.Ingredient(i)) & ~items;
            if (more != 0 && weighsEnough(recipe, i))
                items |= more;
        }
        found = std::popcount(items);
    } else {
        for (const QString &item : m_ingredients) {
            for (int i = 0; i < keys.IngredientCount(); ++i) {
                const std::uint32_t number = keys.Ingredient(i);
                if (TextOccurs(m_caseSensitive ? m_names.Name(number) : m_names.Folded(number), item)
                    && weighsEnough(recipe, i)) {
                    ++found;
                    break;
                }
            }
        }
    }
    return m_filter.IngredientsFound(found, int(m_ingredients.size()));
}

// Names new to the table come with recipes folded during the pass.
std::uint64_t TRecipeFilterPass::itemsOf(std::uint32_t number) const
{
    // Entries are built in order for every number up to the requested one, so the vector index
    // equals the name number. Bit i is set when the name occurs in item i, so this is used only
    // while there are at most 64 items.
    while (m_itemsOfName.size() <= number) {
        const auto next = std::uint32_t(m_itemsOfName.size());
        const QString &name = m_caseSensitive ? m_names.Name(next) : m_names.Folded(next);
        std::uint64_t items = 0;
        for (int item = 0; item < m_ingredients.size(); ++item) {
            if (TextOccurs(name, m_ingredients.at(item)))
                items |= std::uint64_t(1) << item;
        }
        m_itemsOfName.push_back(items);
    }
    return m_itemsOfName[number];
}

bool TRecipeFilterPass::weighsEnough(const TRecipe &recipe, int ingredient) const
{
    // A minimum of 0 or below, including the negative without-these mode, ignores weight.
    const std::int32_t minWeight = m_filter.MinIngredientWeight();
    return minWeight <= 0 || recipe.GetIngredient(ingredient)->WeightInGrams() >= minWeight;
}
