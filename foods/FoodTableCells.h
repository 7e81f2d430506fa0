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

// What the tree orders its rows by, made once per sort.
struct TFoodSortKey {
    TFoodNodeKind Kind = TFoodNodeKind::Food;
    // The text 0 (group, kind) or the food's name, in the shared name order.
    QString Name;
    // Only a food row whose food exists compares by the column's value.
    bool HasFood = false;
    bool ByNumber = false;
    double Number = 0;
    QString Text;
};

[[nodiscard]] TFoodSortKey FoodSortKey(const TNodeData &node, const TFood *food, int fieldCode);
// Below, at or above 0 for an ascending sort: group rows before the others,
// foods by the column's value and then by name, the stock column by name alone,
// every other pair by text 0.
[[nodiscard]] int CompareFoodSortKeys(const TFoodSortKey &a, const TFoodSortKey &b);
