#pragma once

#include "util/NodeData.h"

#include <QModelIndex>

#include <algorithm>
#include <cstdint>
#include <initializer_list>

// What a row of the recipe editor's ingredient and step trees holds.
enum class TRecipeRowKind : std::uint8_t {
    Section = 0,
    // An ingredient, or a step in the step tree.
    Item = 1,
    // A line of text among the ingredients.
    Text = 2,
};

[[nodiscard]] inline TRecipeRowKind RowKind(const TNodeData &row)
{
    return TRecipeRowKind(row.Kind);
}

// A row of one of the kinds; a row without a record is of none.
[[nodiscard]] inline bool IsRowKind(const QModelIndex &row, std::initializer_list<TRecipeRowKind> kinds)
{
    const TNodeData *data = NodeDataOf(row);
    return data && std::find(kinds.begin(), kinds.end(), RowKind(*data)) != kinds.end();
}
