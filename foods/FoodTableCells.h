#pragma once

#include <QString>

#include <cstdint>

class TFood;
struct TNodeData;

// The node kinds of the food table's tree.
enum class TFoodNodeKind : std::uint8_t { Group = 0, Food = 1, Kind = 5 };

// The text of one food cell by the column's field code; energy and nutrients
// read "-" while the food has no values (negative energy). kiloCalories shows
// the energy in kCal instead of kJ.
[[nodiscard]] QString FoodCellText(const TFood &food, int fieldCode, bool kiloCalories);

// What the tree orders its nodes by, made once per sort.
struct TFoodSortKey {
    TFoodNodeKind Kind = TFoodNodeKind::Food;
    // The text 0 (group, kind) or the food's name, in the shared name order.
    QString Name;
    const TFood *Food = nullptr;
    // The column's value of the food: a number or a text in the name order.
    double Number = 0;
    QString Text;
};

[[nodiscard]] TFoodSortKey FoodSortKey(const TNodeData &node, const TFood *food, int fieldCode);
// Below, at or above 0 for an ascending sort: group nodes first, foods by the
// column's value and then by name, the stock column by name alone.
[[nodiscard]] int CompareFoodSortKeys(const TFoodSortKey &a, const TFoodSortKey &b);
