#pragma once

#include <QString>

class TFileList;
class TRecipeList;

// The decisions of the main window's import commands, apart from the windows.

// Leaves in files only the exchange files that hold something new: a file named
// after a recipe of the database (its identifier as digits) is dropped when the
// recipe was changed at or after the file's time, both taken at the two-second
// resolution of file times. Other names always stay.
void RemoveKnownExchangeFiles(TFileList &files, const TRecipeList &recipes);

// The exchange server's folder, "host[:port]/folders": the exchange folder
// setting while it names a server, else the built-in address. The setting holds
// a local folder while recipes are exchanged through one.
[[nodiscard]] QString ExchangeServerPath(const QString &exchangeFolder);

// The text above the options of the exchange import for count new files.
[[nodiscard]] QString ExchangeImportText(int count);

// Moves each recipe's addition time back to what the recipe of the same name in
// other shows (its change time, then its last use); never forward. The number
// of recipes changed.
int TakeCreationDates(TRecipeList &recipes, const TRecipeList &other);
