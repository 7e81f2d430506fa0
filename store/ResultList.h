#pragma once

#include <variant>
#include <vector>

class TFood;
class TRecipe;

// The items a search found or an import added, shown by the recipe and food
// lists in their search-result mode and handed to the export dialogs. It only
// refers to items of other lists; the data module drops an item the moment its
// list deletes it.
class TResultList
{
public:
    using Item = std::variant<TRecipe *, TFood *>;

    [[nodiscard]] int Count() const { return int(m_items.size()); }
    [[nodiscard]] bool IsEmpty() const { return m_items.empty(); }
    void Clear() { m_items.clear(); }
    // Room for that many items, so that adding them allocates nothing.
    void Reserve(std::size_t count) { m_items.reserve(count); }

    void Add(TRecipe *recipe);
    void Add(TFood *food);
    [[nodiscard]] bool Contains(const TRecipe *recipe) const;
    [[nodiscard]] bool Contains(const TFood *food) const;
    void Remove(const TRecipe *recipe);
    void Remove(const TFood *food);
    // Every recipe, or every food, the list refers to.
    void RemoveAllRecipes();
    void RemoveAllFoods();

    // The item at the position when it is of that kind, else none.
    [[nodiscard]] TRecipe *RecipeAt(int index) const;
    [[nodiscard]] TFood *FoodAt(int index) const;
    // The recipes, or the foods, in list order.
    [[nodiscard]] std::vector<TRecipe *> Recipes() const;
    [[nodiscard]] std::vector<TFood *> Foods() const;

private:
    template<typename T>
    [[nodiscard]] T *at(int index) const;
    template<typename T>
    [[nodiscard]] std::vector<T *> all() const;

    std::vector<Item> m_items;
};
