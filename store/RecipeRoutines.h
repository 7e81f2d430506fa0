#pragma once

#include <QString>

#include <cstdint>

class TRecipe;
struct TExportSettings;

// Recipe routines that every window and the renderers share.

// Every amount above 0 becomes amount x NewPortions / OldPortions, each change
// announced by its ingredient; then the recipe has NewPortions portions.
// Either count 0 leaves the recipe alone.
void ScaleRecipe(TRecipe &Recipe, std::uint8_t OldPortions, std::uint8_t NewPortions);
// "kind - name" with the recipe's kind in the named group (its first kind when
// it has none there), the name alone without a kind.
[[nodiscard]] QString RecipeDisplayName(const TRecipe &Recipe, const QString &GroupName);
// The name as lists show it: with the kind in front only when the options ask
// for it and the name does not already begin with the kind. An empty group name
// stands for the main group.
[[nodiscard]] QString RecipeListName(const TRecipe &Recipe, const QString &GroupName, const TExportSettings &Options);
