#pragma once

#include "util/SetAction.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QWidget;
class TDealer;
class TFood;
class TFoodGroup;
class TFoodValues;
class TRecipeGroup;

// What a caller hands the nutrient values dialog.
struct TFoodValuesRequest {
    // Shown, and after OK replaced by the edited values.
    TFoodValues *Values = nullptr;
    // "Rezept:", "Lebensmittel:" or "Liste:".
    QString Description;
    QString DatasetName;
    // The colour of the dataset's group; invalid for the label's own colour.
    QColor DatasetColor;
    std::uint16_t NumPortions = 0;
    double WeightPerPortion = 0;
    bool ViewOnly = false;
    // The recipe editor offers its calculation when all units are known.
    bool CalculateVisible = false;
    bool CalculateEnabled = false;
};

// What the allergens dialog is for: the allergens of recipes, the allergens
// to derive from recipe ingredients, or the allergens of foods.
enum class TAllergensMode : std::uint8_t {
    Recipes = 0,
    Determine = 1,
    Foods = 2,
};

// What a caller hands the allergens dialog; sets are their 16 bits.
struct TAllergensRequest {
    TAllergensMode Mode = TAllergensMode::Recipes;
    bool ViewOnly = false;
    // Ticked when shown; after OK the ticked set.
    std::uint16_t Allergens = 0;
    // After OK the chosen one.
    TSetAction Action = TSetAction::Add;
};

// The lists of the other folders the take-over box takes over.
enum class TTakeOverKind : std::uint8_t {
    Persons,
    Presets,
};

// One row of the user-field dialog: a caption and the slot (0 to 5) whose values
// the field takes, or NewUserField for a field added in the dialog. Row q of the
// layout becomes user-field slot q; there are at most six rows.
inline constexpr int NewUserField = 255;
struct TUserFieldEntry {
    QString Caption;
    int Source = NewUserField;
    bool operator==(const TUserFieldEntry &) const = default;
};
using TUserFieldLayout = std::vector<TUserFieldEntry>;

// What the recipe editor hands the group list in pick mode and gets back.
struct TRecipeGroupPick {
    // The recipe's name, shown above the list.
    QString DatasetName;
    // The position of the recipe's main group, whose row cannot be ticked; -1 for none.
    int MainGroup = -1;
    // Positions in the database's group list: the ticked rows, after OK those the user left ticked.
    std::vector<int> Checked;
};

// The food table and the master data (foods/): foods, groups, dealers, origins,
// units and user fields.
struct TFoodSlots {
    // The food table's own checkable show-or-close command, checked while the
    // window is shown; the other windows' food-table buttons follow it.
    // Afterwards: nothing changes; the caller connects its button to the action.
    std::function<QAction *()> FoodTableToggle;
    // The list of used-up food stocks ("Leere Vorräte").
    // Afterwards: the ticked foods are on the shopping list, which the food table offers to show.
    std::function<void()> ShowEmptyStocks;
    // The food table window's grouping box, for the settings dialog: its state,
    // and setting it, which applies the grouping and the program-wide food column
    // visibilities (the view is rebuilt while the window is shown).
    // Afterwards: nothing changes.
    std::function<bool()> FoodTableGrouped;
    // Afterwards: the food table shows the grouping; the caller keeps the setting.
    std::function<void(bool grouped)> SetFoodTableGrouped;
    // The food table window lists the data module's result list in its
    // search-result mode (emptied and refilled while shown, else shown).
    // Afterwards: the food table shows the result list; the caller filled the list before.
    std::function<void()> ShowFoodSearchResult;
    // The foods marked in the food table window (marked group rows standing for
    // their foods), each once; the count. Empty while no food table window exists.
    // Afterwards: nothing changes.
    std::function<int(std::vector<TFood *> &foods)> CollectMarkedFoods;
    // The food table for the recipe editor's ingredient rows: shows one food
    // alone as its search result.
    // Afterwards: the food table is shown with the food focused.
    std::function<void(TFood &food)> ShowFoodInFoodTable;
    // The food table window (foods/) shown with the foods that keep a stock:
    // its filter reset to that one criterion and active, the list refilled
    // keeping the focus and every row expanded.
    // Afterwards: the food table is shown with its stock filter; nothing else changes.
    std::function<void()> ShowFoodStocks;
    // The food table repaints its rows, whose foods changed in place (stocks, values).
    // Afterwards: nothing more to do.
    std::function<void()> RepaintFoodTable;
    // The nutrient values dialog, shown modally on the opener; true after OK.
    // Afterwards: the request's values are the edited ones; the caller stores them and refreshes.
    std::function<bool(const TFoodValuesRequest &request, QWidget *opener)> ShowFoodValues;
    // The food dialogs, shown modally on the opener.
    // The allergens dialog; true after OK (a view-only dialog gives false).
    // Afterwards: the request holds the ticks and the action; the caller applies them and refreshes.
    std::function<bool(TAllergensRequest &request, QWidget *opener)> EditAllergens;
    // One food of the food table for a recipe (its name, and its main group's
    // colour when valid): the food's position, -1 on Cancel or without a choice.
    // Afterwards: nothing changes; the caller links the chosen food.
    std::function<int(const QString &recipeName, const QColor &color, QWidget *opener)> ChooseFood;
    // The foods whose stock is used up, ticked in a check list: the shopping
    // list's form confirms with OK, the other ("Leere Lebensmittel-Vorräte")
    // with "&Einkaufsliste". Gives the number of listed foods (nothing shows
    // without any); the positions of the ticked foods only once confirmed.
    // Afterwards: nothing changes; the caller puts the ticked foods on its list.
    std::function<int(bool shoppingListForm, std::vector<int> &ticked, QWidget *opener)> ChooseEmptyStockFoods;
    // The energy calculator, shown modally.
    // Afterwards: nothing to refresh; the calculator saves its own lists.
    std::function<void()> ShowEnergyCalculator;
    // The take-over box (foods/) for the lists of the other folders, shown
    // modally on the opener. On OK the chosen file and the kind's overwrite
    // option; false on Cancel.
    // Afterwards: nothing changes; the caller takes over from the file.
    std::function<bool(TTakeOverKind kind, QString &fileName, bool &overwrite, QWidget *opener)> AskTakeOverFile;
    // The origins' editing dialog, which changes the origins in place; true when
    // it changed them.
    // Afterwards: the main window's origin menus are rebuilt here; the caller refills its own origin lists.
    std::function<bool()> EditOrigins;
    // The user-field dialog on the current layout; true on OK with the new one.
    // Afterwards: the caller applies the layout to the recipes, the Save state and the list columns.
    std::function<bool(TUserFieldLayout &layout)> EditUserFields;
    // The unit table, shown modally (the two unit-origin boxes in and out).
    // Afterwards: the caller keeps the unit origins in the settings.
    std::function<void(bool &europe, bool &usa)> ShowUnitTable;
    // The recipe-group dialogs (foods/), each shown modally on the opener.
    // The group list in edit mode; true when the groups were changed (the
    // caller then rebuilds what shows groups).
    // Afterwards: the database is marked changed here; the caller shows the Save state and
    // rebuilds its group menus and lists (with them the group images).
    std::function<bool(QWidget *opener)> EditRecipeGroups;
    // The group list as a check list of a recipe's groups; true on OK.
    // Afterwards: the pick holds the ticks; the caller applies them to the recipe.
    std::function<bool(TRecipeGroupPick &pick, QWidget *opener)> PickRecipeGroups;
    // The group editor on an existing group, which takes the edited values on OK; true on OK.
    // Afterwards: the group images are rebuilt here; the caller rebuilds its group menus and list.
    std::function<bool(TRecipeGroup &group, QWidget *opener)> EditRecipeGroup;
    // The group editor on a new group, added to the database's groups on OK;
    // none on Cancel or when the groups are full.
    // Afterwards: the group images are rebuilt here; the caller rebuilds its group menus and list.
    std::function<TRecipeGroup *(QWidget *opener)> AddRecipeGroup;
    // The food editor on a food; true on OK.
    // Afterwards: the shown food table is repainted here, or refilled when the food's group or
    // dealer changed; the Save state follows the data module; the caller refreshes its own
    // rows showing the food.
    std::function<bool(TFood &food, QWidget *opener)> EditFood;
    // The dealer dialogs (foods/), each shown modally on the opener.
    // The dealer list, which changes the dealers in place; true when it changed
    // them. Callers refill their dealer lists whatever the result.
    // Afterwards: the dealer logos and the food table's dealer menus and rows are refreshed
    // here, the Save state follows the data module; the caller refills its own dealer lists.
    std::function<bool(QWidget *opener)> EditDealers;
    // The dealer editor on an existing dealer, which takes the edited values on OK; true on OK.
    // Afterwards: the dealer logos, the food table, the shown shopping list and the Save
    // state follow the data module's change events; the caller refills its dealer box and
    // selects the dealer again.
    std::function<bool(TDealer &dealer, QWidget *opener)> EditDealer;
    // The food-group dialogs (foods/), each shown modally on the opener.
    // The group list in edit mode; true when the groups were changed.
    // Afterwards: the food table is marked changed here; the caller rebuilds its group menus,
    // its group box and its food list.
    std::function<bool(QWidget *opener)> EditFoodGroups;
    // The editor on an existing group; true on OK.
    // Afterwards: the food table is marked changed through the group; the caller rebuilds what shows the group.
    std::function<bool(TFoodGroup &group, QWidget *opener)> EditFoodGroup;
    // The editor on a new group, added to the food groups on OK; none on Cancel or when the groups are full.
    // Afterwards: the food table is marked changed through the group; the caller rebuilds what shows groups.
    std::function<TFoodGroup *(QWidget *opener)> AddFoodGroup;
};

// The slots of the program's one table (util/WindowSlots.h).
[[nodiscard]] TFoodSlots &FoodSlots();
