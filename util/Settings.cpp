/*
 * Holds the helpers of the settings records: clearing a look-up answer, and the fixed table of the
 * food table's columns. A column's array index is its identity, and FoodGroupColumn (1, "Gruppe")
 * and FoodStockColumn (7, "Vorrat") in the header name positions in this table.
 */
#include "Settings.h"

void ClearItem(TItem &Item)
{
    // Assigning a value-initialized TItem empties all three texts.
    Item = TItem{};
}

const std::array<TFoodTableColumn, FoodTableColumnCount> &FoodTableColumns()
{
    // The size is FoodTableColumnCount, so a column added here must raise that constant too; the
    // function-local constexpr array is constant-initialized and returned by reference.
    static constexpr std::array<TFoodTableColumn, FoodTableColumnCount> columns{{
        {"Name", 50},           {"Gruppe", 51},          {"Hersteller", 56},       {"Handelsmarke", 57},
        {"Händler", 58},        {"Preis pro kg/l/Stck.", 60}, {"Gewicht pro Stck.", 61}, {"Vorrat", 67},
        {"Brennwert", 10},      {"Alkoholgehalt", 11},   {"Konsistenz", 55},       {"Eigenschaften", 0},
        {"Zuletzt geändert", 78}, {"Allergene", 38},     {"Kohlenhydrate", 12},    {"Zucker", 16},
        {"Fett", 13},           {"Eiweiß", 14},          {"Ballaststoffe", 15},    {"Vitamin A", 17},
        {"Vitamin B1", 18},     {"Vitamin B2", 19},      {"Vitamin B6", 20},       {"Vitamin B12", 21},
        {"Vitamin C", 22},      {"Vitamin D3", 23},      {"Vitamin E", 24},        {"Kalzium", 25},
        {"Chlorid", 26},        {"Kupfer", 27},          {"Fluor", 28},            {"Jod", 29},
        {"Eisen", 30},          {"Magnesium", 31},       {"Mangan", 32},           {"Phosphor", 33},
        {"Kalium", 34},         {"Natrium", 35},         {"Schwefel", 36},         {"Zink", 37},
    }};
    return columns;
}
