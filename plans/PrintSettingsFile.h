#pragma once

struct TPrintSettings;

// The print options in the section "PrintSettings" of the per-user settings
// file. A missing file or key leaves the default.
void LoadPrintSettings(TPrintSettings &settings);
// Writes the section anew; false when the settings file cannot be written.
bool SavePrintSettings(const TPrintSettings &settings);
