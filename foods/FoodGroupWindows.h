#pragma once

// Fills the window slots of the food-group dialogs; called with the food windows' registration.
void RegisterFoodGroupWindows();
