/*
 * Reads the captioned user-field slots of a recipe list as rows of a layout. Applying an edited
 * layout moves captions and values between slots across every recipe. Values are copied before the
 * first write, inside one update bracket of the list.
 */
#include "app/UserFieldLayout.h"

#include "model/Recipe.h"
#include "model/RecipeList.h"

#include <array>

TUserFieldLayout CurrentUserFieldLayout(const TRecipeList &recipes)
{
    TUserFieldLayout layout;
    // Uncaptioned slots are left out, so row numbers and slot numbers can differ: captions only in
    // slots 0 and 2 give rows for slot 0 and slot 2.
    for (int slot = 0; slot < TRecipeList::UserFieldCount; ++slot) {
        const QString caption = recipes.GetUserFieldCaption(slot);
        if (!caption.isEmpty())
            layout.push_back({caption, slot});
    }
    return layout;
}

bool ApplyUserFieldLayout(TRecipeList &recipes, const TUserFieldLayout &layout)
{
    if (layout == CurrentUserFieldLayout(recipes))
        return false;
    using Values = std::array<QString, TRecipeList::UserFieldCount>;
    // The copy is taken first, so swapping slots 0 and 1 still reads each source's old values.
    std::vector<Values> snapshot(std::size_t(recipes.Count()));
    for (int i = 0; i < recipes.Count(); ++i)
        for (int slot = 0; slot < TRecipeList::UserFieldCount; ++slot)
            snapshot[std::size_t(i)][std::size_t(slot)] = recipes.Items(i)->GetUserField(slot);

    // The list tells its change also when the change stops part-way.
    const TUpdateBracket bracket(recipes);
    for (int slot = 0; slot < TRecipeList::UserFieldCount; ++slot) {
        const bool hasRow = slot < int(layout.size());
        const int source = hasRow ? layout[std::size_t(slot)].Source : NewUserField;
        // Values in a slot the dialog never listed belong to no field the user saw.
        const bool keepValues = hasRow ? source == slot : recipes.GetUserFieldCaption(slot).isEmpty();
        if (!keepValues) {
            // A source outside the slot range, such as NewUserField, empties the slot in every
            // recipe.
            const bool fromSlot = hasRow && source >= 0 && source < TRecipeList::UserFieldCount;
            for (int i = 0; i < recipes.Count(); ++i)
                recipes.Items(i)->SetUserField(slot, fromSlot ? snapshot[std::size_t(i)][std::size_t(source)] : QString());
        }
        recipes.SetUserFieldCaption(slot, hasRow ? layout[std::size_t(slot)].Caption : QString());
    }
    return true;
}
