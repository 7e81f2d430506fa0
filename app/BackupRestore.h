#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QWidget;
class TData;
class TZipArchive;

// The work behind "Sichern..", "Wiederherstellen.." and "Exportieren..": each
// steps the progress box and ends with its success or error message; the
// error message gives the reason on a second line.

// Adds the files to the archive under their bare names. A failed or cancelled
// backup leaves an existing archive as it was.
bool BackupDataFiles(TZipArchive &zip, const QString &archiveName, const QStringList &files);

// The archive's entries split into those a restore may write (a plain file name
// of a backup kind, a regular file of at most 4 GiB) and those it refuses.
struct TRestoreEntries {
    QStringList Restorable;
    QStringList Refused;
    // Why an archive file offers nothing to restore: it cannot be read, or
    // holds no file a restore may write. Empty otherwise.
    QString Problem;
};
[[nodiscard]] TRestoreEntries ReadRestoreEntries(TZipArchive &zip, const QString &archiveName);

// Extracts the named entries, the database's own files into restoreFolder
// (made when missing), the others into the per-user data folder, as one
// restore: one cap on the whole, and no file changes unless every entry was
// read whole. Refused entries are not written; they turn the result into the
// error message naming them.
bool RestoreDataFiles(TZipArchive &zip, const QString &archiveName, const QStringList &names,
                      const QStringList &refused, const QString &restoreFolder, bool overwrite);

// Writes the export files of the kinds, in their order, into folder (made when
// missing); existing files are kept unless overwrite is set, and the closing
// message names them.
bool ExportDatabase(TData &data, const QList<std::uint16_t> &kinds, const QString &folder, bool overwrite,
                    QChar separator);

// The files of the open database (its recipe file and food table) that a
// restore of the named entries would write over.
[[nodiscard]] QStringList OpenFilesRestoredOver(const QStringList &names, const QString &restoreFolder,
                                                bool overwrite);
// The files the open tips window and diet calendar hold that such a restore
// would write over.
[[nodiscard]] QStringList WindowFilesRestoredOver(const QStringList &names, const QString &restoreFolder,
                                                  bool overwrite);

// The three commands with their dialog and settings. A restore that would
// write over the open database or a file an open window holds asks first; on
// Yes those windows close and closeDatabase closes the database (each false when
// the user kept it open after all, which ends the restore), and the restore
// gives the database back to be opened again. Otherwise the restore gives the restored recipe database
// when the user asked to open it, else nothing.
void RunBackupCommand(TData &data, QWidget *opener);
[[nodiscard]] QString RunRestoreCommand(TData &data, QWidget *opener, const std::function<bool()> &closeDatabase);
void RunExportCommand(TData &data, QWidget *opener);
