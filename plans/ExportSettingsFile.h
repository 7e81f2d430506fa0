#pragma once

struct TExportSettings;

// The export settings in the section "ExportSettings" of the per-user settings
// file. A missing file or key leaves the default; the kind before the name
// defaults to the recipe view's choice.
void LoadExportSettings(TExportSettings &settings);
// False when the settings file cannot be written.
bool SaveExportSettings(const TExportSettings &settings);
