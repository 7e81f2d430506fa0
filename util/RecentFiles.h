#pragma once

#include <QString>
#include <QStringList>

// Puts Item at the top of a most-recent list. An entry that differs only in the
// case of A to Z counts as the same (unless CaseSensitive, as for file paths)
// and moves up, taking this call's spelling;
// an entry already on top stays as it is. A new item pushes out the last entry
// when the list would then hold more than MaxCount.
void AddToMRUList(const QString &Item, QStringList &List, int MaxCount, bool CaseSensitive = false);

class TIniList;

// A file history kept in a settings section under the keys "0", "1", ...:
// reading keeps, in key order, up to MaxCount paths of existing files, each once;
// writing replaces the section by the list in order.
[[nodiscard]] QStringList ReadFileHistory(const TIniList &Ini, const QString &Section, int MaxCount);
void WriteFileHistory(TIniList &Ini, const QString &Section, const QStringList &Files);
