#pragma once

// Fills the window slots through which the other window folders open the food
// windows; called once at start.
void RegisterFoodWindows();
