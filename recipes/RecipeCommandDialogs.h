#pragma once

struct TWindowSlots;

// Fills the slots of the dialogs the main window's value and usage commands
// open (the recipe properties to derive and the usage dates), and those of the
// energy calculator: its ingredient dialog and the recipe pick.
void RegisterRecipeCommandDialogs(TWindowSlots &slots);
