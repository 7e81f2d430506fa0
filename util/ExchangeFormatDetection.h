#pragma once

#include "util/ConstantTables.h"

#include <QString>
#include <QStringList>

// Tells the program's own files and the recipe exchange texts apart by their
// first bytes and marker lines. Files are read only up to their first 64 KiB.

// The version in the header of a recipe database or food table ("???" when the
// header holds none); empty for a missing file, another kind or a short file.
[[nodiscard]] QString GetFileDescription(const QString &FileName);

// A recipe database or exchange-file header, else the first line with the marks
// of CookML, Meal-Master or RezKonv. English RezKonv files count as RezKonv here.
[[nodiscard]] TRecipeFormat DetectRecipeFileFormat(const QString &FileName);

// For text already in lines (clipboard, dropped text); tells English RezKonv apart.
[[nodiscard]] TRecipeFormat DetectRecipeTextFormat(const QStringList &Lines);
