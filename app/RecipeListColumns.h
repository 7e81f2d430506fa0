#pragma once

#include <QString>

#include <array>

// One column of the main recipe list. The index in RecipeListColumns is the
// column's identity in the settings file; the tag is the field code it shows.
struct TRecipeListColumn {
    const char *Title; // none: the field code's short title
    int Tag;
    Qt::Alignment Alignment;
    bool ShownInitially;
};

inline constexpr int RecipeListColumnCount = 52;
inline constexpr int GroupColumn = 1;
inline constexpr int FirstUserFieldColumn = 17;

[[nodiscard]] const std::array<TRecipeListColumn, RecipeListColumnCount> &RecipeListColumns();
[[nodiscard]] QString RecipeListColumnTitle(int column);
// The column that shows a field code; -1 when none does.
[[nodiscard]] int RecipeListColumnOfTag(int tag);
