#pragma once

struct TWindowSlots;

// Fills the slots of the recipe filter dialog (the list filter, the meal-plan
// and the proposal presets) and of the recipe search dialog.
void RegisterRecipeFilterDialogs(TWindowSlots &slots);
