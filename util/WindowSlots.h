#pragma once

#include "util/slots/DietSlots.h"
#include "util/slots/DocumentSlots.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/MainSlots.h"
#include "util/slots/PlanSlots.h"
#include "util/slots/RecipeSlots.h"

// What the windows of one folder offer the windows of the others, by the
// folder that provides them. Each provider fills its own slots through a scope
// (util/WindowSlotScope.h) that empties them when the provider goes; an empty
// slot means the command is not available, and the command that needs it is
// disabled.

// All providers' slots, one header each under util/slots/.
struct TWindowSlots {
    TMainWindowSlots Main;
    TRecipeSlots Recipes;
    TFoodSlots Foods;
    TPlanSlots Plans;
    TDietSlots Diet;
    TDocumentSlots Documents;
};

[[nodiscard]] TWindowSlots &WindowSlots();
