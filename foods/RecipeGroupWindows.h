#pragma once

// Fills the window slots through which the main window and the recipe editor
// open the recipe-group list and the group editor.
void RegisterRecipeGroupWindows();
