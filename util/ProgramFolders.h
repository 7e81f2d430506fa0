#pragma once

#include <QString>
#include <QStringList>

// The folders the program keeps its files in. Each path ends in "/".

// Per-user folder: $XDG_DATA_HOME/Tarvos/Kulinaro/.
[[nodiscard]] QString UserDataFolder();
// Machine-wide folder: $KULINARO_MACHINE_DIR when set, else /var/lib/kulinaro/
// when that is a writable folder, else machine/ inside the per-user folder.
[[nodiscard]] QString MachineDataFolder();
// Where files that ship beside the program (scale units, activity table, help)
// are looked for, in order: the per-user folder, the installed data folder,
// data/ of the source tree.
[[nodiscard]] QStringList BesideProgramFolders();
// The first of those folders that holds fileName, or the path in the per-user
// folder (where such files are written) when none does.
[[nodiscard]] QString FindBesideProgram(const QString &fileName);

// The two settings files, both named "Kulinaro.ini": in the machine-wide and in
// the per-user folder.
[[nodiscard]] QString MachineSettingsFile();
[[nodiscard]] QString UserSettingsFile();
// The shopping favourites, "Kulinaro.fav" in the per-user folder.
[[nodiscard]] QString FavoritesFile();
