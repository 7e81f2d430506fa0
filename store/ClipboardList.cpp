/*
 * Keeps the program clipboard's entries as individually owned items, beside a holding recipe that
 * owns copies of clipped ingredients and steps, a holding food and a holding block of nutrient
 * values. AddRecipeItem copies the ingredient or step into the holding recipe and records the
 * copy's identifier as HeldID. GetIngredients and GetOperations later resolve entries through
 * those HeldIDs. Every change ends in changed(), which calls the handler set by SetOnChange unless
 * destruction is under way.
 */
#include "ClipboardList.h"

#include "model/DietEntry.h"
#include "model/Food.h"
#include "model/FoodValues.h"
#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/Recipe.h"

#include <algorithm>

// The holding objects exist from the start, so the Find, Get and Set methods never dereference
// null.
TClipboardList::TClipboardList()
    : m_holdingFood(std::make_unique<TFood>())
    , m_holdingRecipe(std::make_unique<TRecipe>())
    , m_holdingValues(std::make_unique<TFoodValues>())
{
}

TClipboardList::~TClipboardList()
{
    // Set before Clear, so the deletions it makes report nothing to the handler during
    // destruction.
    m_destroying = true;
    Clear();
}

TClipboardItem *TClipboardList::append(TClipboardKind kind, TItemID ownerID, TItemID itemID, TItemID heldID)
{
    // Each entry is its own allocation, so the pointer returned stays valid when the vector grows.
    m_items.push_back(std::make_unique<TClipboardItem>(TClipboardItem{kind, ownerID, itemID, heldID}));
    TClipboardItem *item = m_items.back().get();
    changed();
    return item;
}

void TClipboardList::changed()
{
    if (!m_destroying)
        m_onChange(*this);
}

TClipboardItem *TClipboardList::AddRecipeItem(const TRecipe *recipe, TClipboardKind kind, TItemID itemID)
{
    // HeldID stays NoID when the recipe is null, the kind is Recipe, or the identifier is not
    // found; the entry is appended anyway and GetIngredients later skips it.
    TItemID heldID = NoID;
    if (recipe && kind == TClipboardKind::Ingredient) {
        if (const TIngredient *ingredient = recipe->FindIngredientByID(itemID))
            heldID = m_holdingRecipe->AddIngredientCopy(*ingredient)->ID();
    } else if (recipe && kind == TClipboardKind::Operation) {
        if (const TOperation *step = recipe->FindOperationByID(itemID))
            heldID = m_holdingRecipe->AddOperationCopy(*step)->ID();
    }
    return append(kind, recipe ? recipe->ID() : NoID, itemID, heldID);
}

TClipboardItem *TClipboardList::AddFood(const TFood &food)
{
    // A food entry lets go of any held food copy, so GetFood returns false until SetFood is called
    // again.
    m_foodHeld = false;
    return append(TClipboardKind::Food, food.ID(), NoID);
}

TClipboardItem *TClipboardList::AddDietEntry(const TDietEntry &entry)
{
    return append(TClipboardKind::DietEntry, entry.ID(), NoID);
}

void TClipboardList::Clear()
{
    m_holdingRecipe->ClearIngredients();
    m_holdingRecipe->ClearOperations();
    m_holdingValues->Clear();
    m_foodHeld = false;
    m_valuesHeld = false;
    if (m_items.empty())
        return;
    // Each Delete reports, then the final call reports once more: three entries give four change
    // reports.
    for (int i = Count() - 1; i >= 0; --i)
        Delete(i);
    changed();
}

void TClipboardList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    m_items.erase(m_items.begin() + index);
    changed();
}

int TClipboardList::CountOfKind(TClipboardKind kind) const
{
    return int(std::ranges::count_if(m_items, [kind](const auto &item) { return item->Kind == kind; }));
}

const TClipboardItem *TClipboardList::GetItem(int index) const
{
    return index >= 0 && index < Count() ? m_items[std::size_t(index)].get() : nullptr;
}

int TClipboardList::GetItemsOfKind(std::vector<const TClipboardItem *> &items, TClipboardKind kind) const
{
    items.clear();
    for (const auto &item : m_items) {
        if (item->Kind == kind)
            items.push_back(item.get());
    }
    return int(items.size());
}

TIngredient *TClipboardList::FindIngredient(TItemID itemID) const
{
    return m_holdingRecipe->FindIngredientByID(itemID);
}

TOperation *TClipboardList::FindOperation(TItemID itemID) const
{
    return m_holdingRecipe->FindOperationByID(itemID);
}

// The copies of the entries of a kind, found by the entries' item identifiers.
template<typename Item, typename Find>
int TClipboardList::copiesOf(TClipboardKind kind, Find find, std::vector<Item *> &copies) const
{
    copies.clear();
    for (const auto &item : m_items) {
        if (item->Kind != kind)
            continue;
        // Entries without a copy are skipped, so the count returned can be below CountOfKind.
        if (Item *copy = find(item->HeldID))
            copies.push_back(copy);
    }
    return int(copies.size());
}

int TClipboardList::GetIngredients(std::vector<TIngredient *> &ingredients) const
{
    return copiesOf(TClipboardKind::Ingredient, [this](TItemID id) { return FindIngredient(id); }, ingredients);
}

int TClipboardList::GetOperations(std::vector<TOperation *> &operations) const
{
    return copiesOf(TClipboardKind::Operation, [this](TItemID id) { return FindOperation(id); }, operations);
}

void TClipboardList::SetFood(const TFood *food)
{
    // A null food clears only the flag; the old copy stays but is no longer handed out.
    m_foodHeld = food != nullptr;
    if (food)
        m_holdingFood->AssignFrom(*food);
    changed();
}

bool TClipboardList::GetFood(TFood &food) const
{
    if (m_foodHeld)
        food.AssignFrom(*m_holdingFood);
    return m_foodHeld;
}

void TClipboardList::SetFoodValues(const TFoodValues *values)
{
    m_valuesHeld = values != nullptr;
    if (values)
        m_holdingValues->AssignFrom(*values);
    else
        m_holdingValues->Clear();
    changed();
}

bool TClipboardList::GetFoodValues(TFoodValues &values) const
{
    if (m_valuesHeld)
        values.AssignFrom(*m_holdingValues);
    return m_valuesHeld;
}
