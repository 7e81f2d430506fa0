#pragma once

#include <QString>

// Names of the files that belong to a recipe database.

// fileName with the extension of its last path part replaced by extension
// (".leb"), or extension appended when it has none.
[[nodiscard]] QString ReplaceFileExtension(const QString &fileName, const QString &extension);
// A file the database has in the per-user folder (".log" the recipe log, ".vsf"
// the saved recipe views): the database's full path without the characters
// invalid in file names, its extension replaced, so databases at different
// places get different files. "/daten/Rezepte/Familie.rez" gives
// "datenRezepteFamilie.log".
[[nodiscard]] QString DatabaseUserFileName(const QString &databasePath, const QString &extension);
// The recipe log of the current database; empty while none is open.
[[nodiscard]] QString CurrentRecipeLogFile();
// The saved recipe views of the current database; a database never saved has
// the per-user ".vsf", so views saved before its first save are found again.
[[nodiscard]] QString CurrentSavedViewsFile();
// The recipe log of older versions, one for every database.
[[nodiscard]] QString ProgramWideLogFileName();
