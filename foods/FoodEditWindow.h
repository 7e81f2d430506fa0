#pragma once

// Fills the window slot through which the recipe editor edits a food.
void RegisterFoodEditWindow();
