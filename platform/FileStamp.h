#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// What tells one version of a file from another: a file replaced or rewritten
// since has another stamp, however alike the two are laid out.
struct FileStamp {
    quint64 Device = 0;
    quint64 Inode = 0;
    qint64 Size = 0;
    qint64 ModifiedNs = 0;
    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

// The stamp of the file at path now; none when it cannot be looked at.
[[nodiscard]] std::optional<FileStamp> FileStampOf(const QString &path);
// The stamp of the open file behind a descriptor, wherever its path leads now.
[[nodiscard]] std::optional<FileStamp> FileStampOfHandle(int handle);
