/*
 * Holds path-text helpers, file times and the sizes of files and folder trees. Times are read and
 * set through QFile, with fileTimeOf choosing which time; reading, cutting and setting all go
 * through toTwoSeconds, so a time that was set reads back equal. GetFolderSize clears the caller's
 * list and hands it to a FolderWalker. The walker recurses using lstat, skips links and names
 * beginning with ".", and records each device and inode pair, so every file or folder is counted
 * once.
 */
#include "FileRoutines.h"

#include "platform/DateTimeValue.h"
#include "util/TextRoutines.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <set>
#include <utility>

#include <sys/stat.h>

namespace {

constexpr QChar PathDelimiter = QLatin1Char('/');

// LastWrite, and any value outside the enum, fall through to the modification time.
QFileDevice::FileTime fileTimeOf(FileTimeKind kind)
{
    switch (kind) {
    case FileTimeKind::Creation:
        return QFileDevice::FileBirthTime;
    case FileTimeKind::LastAccess:
        return QFileDevice::FileAccessTime;
    case FileTimeKind::LastWrite:
        break;
    }
    return QFileDevice::FileModificationTime;
}

// File times are kept to two seconds, as the data files and file lists always had them.
QDateTime toTwoSeconds(const QDateTime &time)
{
    // Example: 10:15:07.340 loses its 340 ms to become 10:15:07, then 7 % 2 = 1 second to become
    // 10:15:06; an even second stays as it is.
    const QDateTime whole = time.addMSecs(-time.time().msec());
    return whole.addSecs(-(whole.time().second() % 2));
}

bool matchesUpperCase(const QString &name, const QString &upperMask)
{
    // GetFolderSize upper-cases the mask, so upper-casing the name here makes the match
    // case-insensitive.
    return MatchWildcard(name.toUpper(), upperMask);
}

// Walks the folder the user chose and stays in it: a symbolic link is never
// followed, to a folder or a file, since one pointing inside names what the
// walk reaches by its own name and one pointing outside leaves the folder (a
// link to "/" would list the whole system). A file or folder reached again
// under another name (a hard link, a bind mount) is counted and listed once.
class FolderWalker {
public:
    FolderWalker(const QString &upperMask, FolderSizeOptions options, QList<FolderSizeEntry> &list)
        : m_upperMask(upperMask), m_options(options), m_list(list)
    {
    }

    // The chosen folder itself may be a link: the user named it.
    std::int64_t walkChosen(const QString &folder)
    {
        struct stat info {};
        // stat, unlike lstat, follows a link named as the chosen folder; a path that is not a
        // folder gives 0.
        if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
            return 0;
        // Marking the chosen folder as visited means a hard link or bind mount leading back to it
        // from inside is not walked a second time.
        firstVisit(info);
        return walk(folder);
    }

private:
    std::int64_t walk(const QString &folder)
    {
        std::int64_t total = 0;
        // Sorting by name sets the walking order, and so the order of the list within each folder.
        const QStringList names = QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &name : names) {
            if (name.startsWith(QLatin1Char('.')))
                continue;
            const QString path = folder + PathDelimiter + name;
            struct stat info {};
            // lstat reports a link as itself, and firstVisit then rejects it. An entry that lstat
            // cannot read, or that was already taken under another name, is skipped.
            if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !firstVisit(info))
                continue;
            if (S_ISDIR(info.st_mode)) {
                // A sub-folder's total adds into its parent's, so the top total holds each regular
                // file once.
                total += walkSubFolder(path, name);
            } else if (S_ISREG(info.st_mode)) {
                // Only regular files add their logical size; devices, pipes and sockets add
                // nothing.
                total += info.st_size;
                if (m_options.testFlag(FolderSizeOption::ListFiles) && matchesUpperCase(name, m_upperMask))
                    m_list.append({path, info.st_size, heldOnDisk(info)});
            }
        }
        return total;
    }

    std::int64_t walkSubFolder(const QString &path, const QString &name)
    {
        const bool listed = m_options.testFlag(FolderSizeOption::ListFolders) && matchesUpperCase(name, m_upperMask);
        // The folder's entry is appended before its walk so it comes ahead of its contents. Its
        // size is filled in afterwards, and the index stays valid because the walk only appends.
        const qsizetype index = m_list.size();
        if (listed)
            m_list.append({path, 0, 0});
        const std::int64_t size = walk(path);
        if (listed)
            m_list[index].size = size;
        return size;
    }

    // Links are passed over here too, so that only what the walk takes is marked.
    bool firstVisit(const struct stat &info)
    {
        if (S_ISLNK(info.st_mode))
            return false;
        // insert reports false for a pair already seen, so a second name of the same file or
        // folder is passed over.
        return m_visited.insert({info.st_dev, info.st_ino}).second;
    }

    // stat counts blocks of 512 bytes whatever the file system's own are.
    static std::int64_t heldOnDisk(const struct stat &info)
    {
        constexpr std::int64_t StatBlockBytes = 512;
        // Example: a 10,000-byte file in 8 blocks holds 4,096 bytes; a 100-byte file in 8 blocks
        // gives 100, because the minimum caps the result at the file's size.
        return std::min<std::int64_t>(info.st_size, std::int64_t(info.st_blocks) * StatBlockBytes);
    }

    QString m_upperMask;
    FolderSizeOptions m_options;
    QList<FolderSizeEntry> &m_list;
    // Device and inode pairs of everything taken so far, kept for one GetFolderSize call.
    std::set<std::pair<dev_t, ino_t>> m_visited;
};

}

QString AddPathDelimiter(const QString &path)
{
    if (path.isEmpty() || path.endsWith(PathDelimiter))
        return path;
    return path + PathDelimiter;
}

QString RemovePathDelimiter(const QString &path)
{
    return path.endsWith(PathDelimiter) ? path.chopped(1) : path;
}

QString ExtractUrlFileName(const QString &path)
{
    qsizetype at = path.lastIndexOf(QLatin1Char('/'));
    // Backslash and colon count only when the path has no "/" at all: "C:\Rezepte\a.rez" and
    // "C:a.rez" both give "a.rez".
    if (at < 0)
        at = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char(':')));
    return path.mid(at + 1);
}

QString ExtractFileTitle(const QString &path)
{
    const QString name = ExtractUrlFileName(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last dot is cut, so "a.b.rez" gives "a.b" and ".tip" gives an empty title.
    return dot < 0 ? name : name.left(dot);
}

QString RemoveInvalidFileNameChars(const QString &text)
{
    static const QString invalid = QStringLiteral("\"*/:<>?\\|");
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // Characters are dropped, not replaced: "a/b:c" becomes "abc".
        if (!invalid.contains(c))
            result += c;
    }
    return result;
}

bool SameFilePath(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() && b.isEmpty();
    const QFileInfo first(a);
    const QFileInfo second(b);
    // The cleaned absolute form also matches files that do not exist yet.
    if (QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath()))
        return true;
    const QString canonicalFirst = first.canonicalFilePath();
    // A missing file has an empty canonical path, and the emptiness check stops two different
    // missing files from comparing equal.
    return !canonicalFirst.isEmpty() && canonicalFirst == second.canonicalFilePath();
}

QString GetTempFolder()
{
    return AddPathDelimiter(QDir::tempPath());
}

double GetFileDateTime(const QString &fileName, FileTimeKind kind)
{
    QFile file(fileName);
    // A file that exists but cannot be opened for reading also gives NoDate.
    if (!file.open(QIODevice::ReadOnly))
        return DateTimeValue::NoDate;
    const QDateTime time = file.fileTime(fileTimeOf(kind));
    if (!time.isValid())
        return DateTimeValue::NoDate;
    // The time is turned to local time before it is cut, the same basis that FileTimeResolution
    // and SetFileDateTime use.
    return DateTimeValue::fromDateTime(toTwoSeconds(time.toLocalTime()));
}

double FileTimeResolution(double dateTime)
{
    const QDateTime local = DateTimeValue::toDateTime(dateTime);
    // An invalid date is passed back unchanged.
    return local.isValid() ? DateTimeValue::fromDateTime(toTwoSeconds(local)) : dateTime;
}

bool SetFileDateTime(const QString &fileName, FileTimeKind kind, double dateTime)
{
    const QDateTime local = DateTimeValue::toDateTime(dateTime);
    if (!local.isValid())
        return false;
    QFile file(fileName);
    // ReadWrite leaves the content alone (WriteOnly would empty the file), and a
    // missing file is not created.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    // The time is cut to two seconds here as well, so a time read back through GetFileDateTime
    // equals the one that was set.
    return file.setFileTime(toTwoSeconds(local), fileTimeOf(kind));
}

std::int64_t GetFileSizeIn(const QString &fileName, SizeUnit unit)
{
    const QFileInfo pattern(fileName);
    const QString namePattern = pattern.fileName();
    std::int64_t size = -1;
    // A name without wildcards is looked up directly; a folder or missing path leaves size at -1,
    // which gives 0.
    if (!namePattern.contains(QLatin1Char('*')) && !namePattern.contains(QLatin1Char('?'))) {
        if (pattern.isFile())
            size = pattern.size();
    } else {
        const QFileInfoList entries = pattern.dir().entryInfoList(
            QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo &entry : entries) {
            // The first match in name order wins; its size is taken alone, not added to other
            // matches.
            if (MatchWildcard(entry.fileName(), namePattern)) {
                size = entry.size();
                break;
            }
        }
    }
    if (size < 0)
        return 0;
    switch (unit) {
    case SizeUnit::Kilobytes:
        // Integer division rounds down: 1,500 bytes give 1 KB, and 1,048,575 bytes give 0 MB.
        return size / 1024;
    case SizeUnit::Megabytes:
        return size / 1048576;
    case SizeUnit::Bytes:
        break;
    }
    return size;
}

std::int64_t GetFolderSize(const QString &folder, const QString &mask, FolderSizeOptions options,
                           QList<FolderSizeEntry> &list)
{
    // The list is cleared first, so an empty or missing folder leaves it empty.
    list.clear();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return 0;
    FolderWalker walker(mask.toUpper(), options, list);
    // One trailing "/" is cut, but the root "/" would turn empty, so it is kept as it is.
    return walker.walkChosen(RemovePathDelimiter(folder).isEmpty() ? folder : RemovePathDelimiter(folder));
}
