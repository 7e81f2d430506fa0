#pragma once

#include <QFlags>
#include <QTextFormat>

#include <cstdint>

// Text attributes of a rendered line; the bit values are those the document
// exports keep in their options.
enum class TLineStyle : std::uint8_t {
    Bold = 1,
    Italic = 2,
    Underline = 4,
    StrikeOut = 8,
};
Q_DECLARE_FLAGS(TLineStyles, TLineStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLineStyles)

// Who a recipe is rendered for: the viewer and its printing, or an exported document.
enum class TRenderMode : std::uint8_t {
    Viewer = 1,
    Document = 2,
};

// Block properties of a rendered recipe, so the viewer finds what lies under
// the caret: the kind of item a block shows and the item's index in the recipe.
inline constexpr int RenderedItemKindProperty = QTextFormat::UserProperty + 1;
inline constexpr int RenderedItemIndexProperty = QTextFormat::UserProperty + 2;

enum class TRenderedItemKind : int {
    Ingredient = 1,
    Step = 2,
};

// Geometry of the ingredient tables in twips, 15 to a document pixel: where the
// row starts, the gap inside a cell, and the right edge of each of the three cells.
inline constexpr int IngredientTableLeft = 160;
inline constexpr int IngredientCellGap = 60;
inline constexpr int IngredientCellEdges[] = {1000, 2400, 6000};
