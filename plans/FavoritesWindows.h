#pragma once

struct TWindowSlots;

// Fills the window slot through which the shopping list and the food table
// open the shopping favourites.
void RegisterFavoritesWindows(TWindowSlots &slots);
