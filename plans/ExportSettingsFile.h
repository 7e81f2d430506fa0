#pragma once

#include <optional>

struct TExportSettings;
struct TPrintSettings;
enum class TRecipeListOutput;

// The export settings in the section "ExportSettings" of the per-user settings
// file. A missing file or key leaves the default; the kind before the name
// defaults to the recipe view's choice.
void LoadExportSettings(TExportSettings &settings);
// False when the settings file cannot be written. The form of the recipe-list
// documents is written too when given.
bool SaveExportSettings(const TExportSettings &settings, std::optional<TRecipeListOutput> format = std::nullopt);
// The form the recipe-list dialog last made ("ExportFormat"); the list by default.
[[nodiscard]] TRecipeListOutput LoadExportFormat();

// The print options in the section "PrintSettings" of the same file.
void LoadPrintSettings(TPrintSettings &settings);
// Writes the section anew; false when the settings file cannot be written.
bool SavePrintSettings(const TPrintSettings &settings);
