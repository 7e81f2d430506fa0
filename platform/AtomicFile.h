#pragma once

#include "platform/FileStamp.h"

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

#include <optional>

enum class FileWriteResult { Written, CannotCreate, WriteFailed };

// Writes a file through a temporary file beside it that replaces the target
// only when every byte reached the disk: a failed save leaves the old file as
// it was and no temporary file behind. QSaveFile::commit() alone reports
// success when its buffered bytes fail to reach the disk (a full disk, a
// quota, a disk that fails to sync), so commit() flushes, syncs and checks
// them first.
class AtomicFile
{
public:
    explicit AtomicFile(const QString &path);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    [[nodiscard]] bool open();
    // False once any write failed; later writes are ignored.
    bool write(QByteArrayView bytes);
    // Puts the file in place; on any failure the write is cancelled.
    [[nodiscard]] bool commit();
    // The stamp of the file the commit put in place, taken before it replaced
    // the target: another program's file put there since has another one.
    [[nodiscard]] const std::optional<FileStamp> &committedStamp() const { return m_committedStamp; }
    // Drops the temporary file; the target stays as it was.
    void cancel();

private:
    void startWriteBack(qint64 added);

    // The disk writes what was written while the rest is made, so that commit()
    // waits only for the last bytes: by itself the system starts only when far
    // more is waiting, or after half a minute.
    qint64 m_written = 0;
    qint64 m_writeBackFrom = 0;
    QSaveFile m_file;
    bool m_failed = false;
    std::optional<FileStamp> m_committedStamp;
};

// Waits until the bytes of the open file are on the disk; false when they did
// not get there. target names the file for the sync faults of the tests.
[[nodiscard]] bool SyncFileToDisk(int handle, const QString &target);
// Waits until the entries of the target's folder (a rename into it) are on the disk.
[[nodiscard]] bool SyncFolderToDisk(const QString &target);

[[nodiscard]] FileWriteResult WriteFileAtomically(const QString &path, QByteArrayView bytes);

// Copies a file in pieces through a temporary file beside the target, which is
// replaced only when the whole copy reached the disk: a failed copy leaves an
// older target as it was. Out of memory it throws std::bad_alloc, the target
// again as it was.
[[nodiscard]] bool CopyFileAtomically(const QString &source, const QString &target);
