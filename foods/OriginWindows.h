#pragma once

// Fills the window slot of the origin list; called with the food windows' registration.
void RegisterOriginWindows();
