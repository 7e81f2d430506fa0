#pragma once

#include "util/Settings.h"

#include <QString>
#include <QStringList>

// The saved recipe views of the current database: named choices of the 15
// elements a rendered recipe shows, kept in the database's ".vsf" file in the
// per-user folder. Section names stand for the view names with "_" for blanks.
namespace SavedRecipeViews {

// The ".vsf" file of the current database; empty while no database file is named.
[[nodiscard]] QString FileName();
// The view names in file order, blanks shown for "_".
[[nodiscard]] QStringList Names();
// Stores the elements under the name, asking before a view of that name (any
// case) is replaced. A "&" is dropped from the name; an empty name stores
// nothing. False when nothing was stored.
bool Save(const QString &name, TRecipeViewElements elements);
// Sets elements 0 to 14 from the view; an element the view lacks counts as on.
// False, with the elements unchanged, when there is no views file.
bool Load(const QString &name, TRecipeViewElements &elements);
// Removes the view with the empty line above it; false when nothing was removed.
bool Erase(const QString &name);

}
