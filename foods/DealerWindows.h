#pragma once

// Fills the window slots through which the food table, the food editor and
// the shopping-list windows open the dealer list and the dealer editor.
void RegisterDealerWindows();
