#pragma once

#include <QString>

class TData;

// The take-over box's options for foods.
struct TFoodTakeOverOptions {
    bool NewDatasets = true;
    bool NewData = true;
    bool NewGroups = true;
    bool GroupAssignments = true;
};

struct TFoodTakeOverResult {
    int AddedGroups = 0;
    int AddedDealers = 0;
};

// Takes the foods of the data module's import copy into the food table by the
// options; every food added or completed goes into the result list.
TFoodTakeOverResult TakeOverFoods(TData &data, const TFoodTakeOverOptions &options);
// What the take-over reports for the number of added or completed foods.
[[nodiscard]] QString FoodTakeOverMessage(int changedFoods, const TFoodTakeOverResult &result);
