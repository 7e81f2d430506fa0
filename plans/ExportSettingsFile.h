#pragma once

struct TExportSettings;
struct TPrintSettings;

// The export settings in the section "ExportSettings" of the per-user settings
// file. A missing file or key leaves the default; the kind before the name
// defaults to the recipe view's choice.
void LoadExportSettings(TExportSettings &settings);
// False when the settings file cannot be written.
bool SaveExportSettings(const TExportSettings &settings);

// The print options in the section "PrintSettings" of the same file.
void LoadPrintSettings(TPrintSettings &settings);
// Writes the section anew; false when the settings file cannot be written.
bool SavePrintSettings(const TPrintSettings &settings);
