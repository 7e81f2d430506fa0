#pragma once

#include "model/Event.h"
#include "model/Identifier.h"

#include <cstdint>
#include <memory>
#include <vector>

class TDietEntry;
class TFood;
class TFoodValues;
class TIngredient;
class TOperation;
class TRecipe;

// What an entry of the program clipboard refers to; the numbers are the kind byte.
// Held nutrient values are kind 4 but never an entry: they are held beside the entries.
enum class TClipboardKind : std::uint8_t {
    Recipe = 0,
    Ingredient = 1,
    Operation = 2,
    Food = 3,
    FoodValues = 4,
    DietEntry = 5,
};

struct TClipboardItem {
    TClipboardKind Kind = TClipboardKind::Recipe;
    // The recipe (ingredients and steps too), food or diet entry.
    TItemID OwnerID = NoID;
    // The ingredient or step inside the recipe; none for the other kinds.
    TItemID ItemID = NoID;
    // The clipboard's own copy of that ingredient or step: copies of several
    // recipes may share the identifier of their originals.
    TItemID HeldID = NoID;
};

// The program's own clipboard, independent of the system clipboard. Entries
// refer to the copied items by identifier; copied ingredients and steps, one
// whole food and one block of nutrient values are kept as private copies, since
// their originals may be gone before they are pasted.
class TClipboardList
{
public:
    using ChangeEvent = TEvent<TClipboardList &>;

    TClipboardList();
    ~TClipboardList();
    TClipboardList(const TClipboardList &) = delete;
    TClipboardList &operator=(const TClipboardList &) = delete;

    [[nodiscard]] const ChangeEvent &OnChange() const { return m_onChange; }
    void SetOnChange(ChangeEvent handler) { m_onChange = std::move(handler); }

    // Kinds Recipe, Ingredient and Operation; the ingredient or step with the
    // identifier is copied, under an identifier of its own among the copies.
    TClipboardItem *AddRecipeItem(const TRecipe *recipe, TClipboardKind kind, TItemID itemID);
    TClipboardItem *AddFood(const TFood &food);
    TClipboardItem *AddDietEntry(const TDietEntry &entry);

    // Drops the copies and the held food and values; with entries, deletes them
    // from the last to the first and reports once more. Empty, it reports nothing.
    void Clear();
    void Delete(int index);

    [[nodiscard]] int Count() const { return int(m_items.size()); }
    [[nodiscard]] int CountOfKind(TClipboardKind kind) const;
    // None out of range.
    [[nodiscard]] const TClipboardItem *GetItem(int index) const;
    int GetItemsOfKind(std::vector<const TClipboardItem *> &items, TClipboardKind kind) const;

    [[nodiscard]] TIngredient *FindIngredient(TItemID itemID) const;
    [[nodiscard]] TOperation *FindOperation(TItemID itemID) const;
    // The copies of the ingredient (step) entries in entry order.
    int GetIngredients(std::vector<TIngredient *> &ingredients) const;
    int GetOperations(std::vector<TOperation *> &operations) const;

    // Holds a copy of the food (without its identifier); none lets go of it.
    void SetFood(const TFood *food);
    // Copies the held food into food; false when none is held.
    bool GetFood(TFood &food) const;
    void SetFoodValues(const TFoodValues *values);
    bool GetFoodValues(TFoodValues &values) const;

private:
    TClipboardItem *append(TClipboardKind kind, TItemID ownerID, TItemID itemID, TItemID heldID = NoID);
    void changed();
    template<typename Item, typename Find>
    int copiesOf(TClipboardKind kind, Find find, std::vector<Item *> &copies) const;

    bool m_destroying = false;
    bool m_foodHeld = false;
    bool m_valuesHeld = false;
    std::unique_ptr<TFood> m_holdingFood;
    std::unique_ptr<TRecipe> m_holdingRecipe;
    std::unique_ptr<TFoodValues> m_holdingValues;
    std::vector<std::unique_ptr<TClipboardItem>> m_items;
    ChangeEvent m_onChange;
};
