/*
 * Scales a recipe's ingredient amounts to a new portion count, and builds the recipe's name with
 * its kind in front for the viewer and for lists. Both name routines join kind and name through
 * WithKind, which gives "kind - name".
 */
#include "store/RecipeRoutines.h"

#include "model/Ingredient.h"
#include "model/Recipe.h"
#include "util/Settings.h"

namespace {

[[nodiscard]] QString WithKind(const QString &kind, const QString &name)
{
    return kind + QStringLiteral(" - ") + name;
}

} // namespace

void ScaleRecipe(TRecipe &Recipe, std::uint8_t OldPortions, std::uint8_t NewPortions)
{
    // A zero old count would make the division below divide by zero. Returning here also leaves
    // the portion count unchanged.
    if (OldPortions == 0 || NewPortions == 0)
        return;
    for (int i = 0; i < Recipe.IngredientCount(); ++i) {
        TIngredient *ingredient = Recipe.GetIngredient(i);
        // Amounts of 0 or less stay as they are. Example: 200 for 4 portions scaled to 6 gives 200
        // * 6 / 4 = 300, multiplying before dividing.
        if (ingredient->Amount() > 0)
            ingredient->SetAmount(ingredient->Amount() * NewPortions / OldPortions);
    }
    Recipe.SetPortions(NewPortions);
}

QString RecipeDisplayName(const TRecipe &Recipe, const QString &GroupName)
{
    const QString kind = Recipe.GroupKind(GroupName, true);
    return kind.isEmpty() ? Recipe.Name() : WithKind(kind, Recipe.Name());
}

QString RecipeListName(const TRecipe &Recipe, const QString &GroupName, const TExportSettings &Options)
{
    const QString name = Recipe.Name();
    if (!Options.ShowKind)
        return name;
    // No group named: the kind of the main group.
    const QString kind = Recipe.GroupKind(GroupName.isEmpty() ? Recipe.MainGroupName() : GroupName, true);
    // Example: the name "Soup Minestrone" with the kind "soup" matches without regard to case and
    // stays as it is, while the kind "Stew" gives "Stew - Soup Minestrone".
    if (kind.isEmpty() || name.startsWith(kind, Qt::CaseInsensitive))
        return name;
    return WithKind(kind, name);
}
