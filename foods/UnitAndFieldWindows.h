#pragma once

// Fills the slots of the unit table and of the user-field dialog.
void RegisterUnitAndFieldWindows();
