#pragma once

#include <QString>

class QAction;
class QMenu;

// The items of the food table's sub-menus that are built from the data.

// The nutrient field codes the nutrient sub-menus offer, first and last.
constexpr int FirstNutrientMenuCode = 12;
constexpr int LastNutrientMenuCode = 37;

// The field's title without its part up to the first "-": "Vitamin D", "Sulfat".
QString NutrientMenuCaption(int code);
// Empties the sub-menu, freeing its items from the last, and its radio groups.
void ClearFoodMenu(QMenu &menu);
// An item carrying its tag, a list index or a field code.
QAction *AddFoodMenuItem(QMenu &menu, const QString &caption, int tag, const QString &hint = {});
