#pragma once

#include <QFlags>
#include <QList>
#include <QString>

#include <cstdint>

// Path, file-time and size routines. A missing file or folder never fails:
// dates read as -50000, setters give false, sizes 0 and lists stay empty.

// Path texts ("/" is the path delimiter)

// path with "/" appended, unless it is empty or already ends with "/".
[[nodiscard]] QString AddPathDelimiter(const QString &path);
// path without one trailing "/".
[[nodiscard]] QString RemovePathDelimiter(const QString &path);
// The text after the last "/"; without one, the name after the last "\" or ":"
// of a Windows path as older data files hold them.
[[nodiscard]] QString ExtractUrlFileName(const QString &path);
// ExtractUrlFileName without its extension.
[[nodiscard]] QString ExtractFileTitle(const QString &path);
// Removes the characters " * / : < > ? \ | ; the recipe log and saved views are
// named this way from the database path.
[[nodiscard]] QString RemoveInvalidFileNameChars(const QString &text);
// Whether two paths name one file: their absolute cleaned forms are equal, or
// both files exist and their canonical forms (links followed) are equal.
[[nodiscard]] bool SameFilePath(const QString &a, const QString &b);

// The folder for temporary files, ending in "/".
[[nodiscard]] QString GetTempFolder();

// File times

enum class FileTimeKind { Creation = 0, LastAccess = 1, LastWrite = 2 };

// The file's time as a local date-time at two-second resolution; -50000 when the
// file cannot be read or the file system does not keep that time.
[[nodiscard]] double GetFileDateTime(const QString &fileName, FileTimeKind kind);
// A local date-time cut to the two-second resolution of the file times above.
[[nodiscard]] double FileTimeResolution(double dateTime);
// False when the date is invalid, the file cannot be opened for writing or the
// file system cannot set that time (a creation time on most of them).
bool SetFileDateTime(const QString &fileName, FileTimeKind kind, double dateTime);

// Sizes

enum class SizeUnit { Bytes = 0, Kilobytes = 1, Megabytes = 2 };

// Size of the first file matching fileName, whose name part may hold "*" and "?";
// 0 when nothing matches.
[[nodiscard]] std::int64_t GetFileSizeIn(const QString &fileName, SizeUnit unit);

enum class FolderSizeOption { ListFolders = 2, ListFiles = 4 };
Q_DECLARE_FLAGS(FolderSizeOptions, FolderSizeOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(FolderSizeOptions)

struct FolderSizeEntry {
    QString path;
    std::int64_t size = 0;
    // What a file holds on disk, its blocks, never more than its size: a
    // sparse file holds less.
    std::int64_t heldBytes = 0;
};

// Total size of the regular files in folder and its sub-folders, names
// beginning with "." left out. The list is cleared and receives the folders
// and files whose names match mask (case-insensitive "*" and "?") as the
// options ask, in walking order. The walk stays inside the folder: it follows
// no symbolic link below it, and a file or folder with several names (hard
// links) is counted and listed once, under the name met first.
std::int64_t GetFolderSize(const QString &folder, const QString &mask, FolderSizeOptions options,
                           QList<FolderSizeEntry> &list);
