#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// One file of a set: a local file or a name listed by a server.
class TFileListItem
{
public:
    // The full path of a local file, or the name as the server listed it.
    QString FileName;
    std::int64_t Size = 0;
    // Local date-time of the last change; 0 when not known.
    double Date = 0.0;

    void CopyFrom(const TFileListItem &other);
};

// A set of files in the order they were added: a folder scan, a server listing
// or files chosen one by one.
class TFileList
{
public:
    TFileList() = default;
    TFileList(const TFileList &) = delete;
    TFileList &operator=(const TFileList &) = delete;

    [[nodiscard]] int Count() const { return int(m_items.size()); }
    // None for an index out of range.
    [[nodiscard]] TFileListItem *GetItem(int index) const;
    // Appends an empty item.
    TFileListItem *Add();
    void AddItem(const QString &FileName, double Date, std::int64_t Size);
    // Appends a local file with its size (0 when it is missing) and the date an
    // item of that name already has here (0 when none has one).
    void AddFile(const QString &FileName);
    // The first non-zero date of an item named exactly FileName; 0 when none.
    [[nodiscard]] double GetFileDate(const QString &FileName) const;
    // Replaces the list by the files of Folder whose names match Mask ("*" any
    // run, "?" one character, without regard to case; empty means "*"), in the
    // order the file system gives them. Folders and other non-files are left
    // out; a folder that cannot be read leaves the list empty.
    void ScanFolder(const QString &Folder, const QString &Mask = QStringLiteral("*"));
    void CopyFrom(const TFileList &other);
    void Clear();
    // An index out of range is ignored.
    void Delete(int index);

private:
    std::vector<std::unique_ptr<TFileListItem>> m_items;
};
