/*
 * Keeps recipes and foods mixed in one ordered vector of variants. Add ignores null. Contains and
 * Remove compare whole variants, so a recipe pointer never matches a food. The typed accessors
 * share the templates at and all, which pick out the entries holding the asked alternative.
 */
#include "ResultList.h"

#include <algorithm>

void TResultList::Add(TRecipe *recipe)
{
    // Null is dropped, but duplicates are not checked, so the same recipe can be added twice.
    if (recipe)
        m_items.emplace_back(recipe);
}

void TResultList::Add(TFood *food)
{
    if (food)
        m_items.emplace_back(food);
}

bool TResultList::Contains(const TRecipe *recipe) const
{
    // The const_cast only builds a variant of the stored pointer type to compare with; nothing is
    // written through it.
    return std::ranges::find(m_items, Item(const_cast<TRecipe *>(recipe))) != m_items.end();
}

bool TResultList::Contains(const TFood *food) const
{
    return std::ranges::find(m_items, Item(const_cast<TFood *>(food))) != m_items.end();
}

void TResultList::Remove(const TRecipe *recipe)
{
    // std::erase removes every equal entry, so an item added twice is removed in one call.
    std::erase(m_items, Item(const_cast<TRecipe *>(recipe)));
}

void TResultList::Remove(const TFood *food)
{
    std::erase(m_items, Item(const_cast<TFood *>(food)));
}

void TResultList::RemoveAllRecipes()
{
    std::erase_if(m_items, [](const Item &item) { return std::holds_alternative<TRecipe *>(item); });
}

void TResultList::RemoveAllFoods()
{
    std::erase_if(m_items, [](const Item &item) { return std::holds_alternative<TFood *>(item); });
}

template<typename T>
T *TResultList::at(int index) const
{
    // A position outside 0 to Count() - 1 gives null instead of failing.
    if (index < 0 || index >= Count())
        return nullptr;
    // get_if yields null when the entry holds the other alternative, so RecipeAt on a position
    // holding a food returns null.
    const auto *item = std::get_if<T *>(&m_items[std::size_t(index)]);
    return item ? *item : nullptr;
}

template<typename T>
std::vector<T *> TResultList::all() const
{
    std::vector<T *> items;
    for (const Item &item : m_items) {
        if (const auto *found = std::get_if<T *>(&item))
            items.push_back(*found);
    }
    return items;
}

TRecipe *TResultList::RecipeAt(int index) const
{
    return at<TRecipe>(index);
}

TFood *TResultList::FoodAt(int index) const
{
    return at<TFood>(index);
}

std::vector<TRecipe *> TResultList::Recipes() const
{
    return all<TRecipe>();
}

std::vector<TFood *> TResultList::Foods() const
{
    return all<TFood>();
}
