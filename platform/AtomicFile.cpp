#include "AtomicFile.h"

#include "platform/MachineFaults.h"
#include "platform/WorkerThreads.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Written bytes are handed on to the disk in steps of at least this many: in
// smaller steps the disk took them slower.
constexpr qint64 WriteBackStep = qint64(4) << 20;

}

// QSaveFile::commit() syncs too but does not look at the result, so a disk that
// fails then (EIO, ENOSPC on a network share or a pulled stick) would pass for
// a saved file.
bool SyncFileToDisk(int handle, const QString &target)
{
    if (SyncFaults::Fails(target))
        return false;
    int result = 0;
    do {
        result = ::fdatasync(handle);
    } while (result != 0 && errno == EINTR);
    // A file that cannot be synced at all (a pipe, a device) has nothing to wait for.
    return result == 0 || errno == EINVAL;
}

bool SyncFolderToDisk(const QString &target)
{
    if (SyncFaults::Fails(target))
        return false;
    const QString folder = QFileInfo(target).absolutePath();
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return false;
    int result = 0;
    do {
        result = ::fsync(handle);
    } while (result != 0 && errno == EINTR);
    // Some file systems keep no folder to sync and say so.
    const bool synced = result == 0 || errno == EINVAL;
    ::close(handle);
    return synced;
}

AtomicFile::AtomicFile(const QString &path) : m_file(path) {}

AtomicFile::~AtomicFile()
{
    if (m_file.isOpen())
        cancel();
}

bool AtomicFile::open()
{
    m_failed = m_file.fileName().isEmpty() || !m_file.open(QIODevice::WriteOnly);
    return !m_failed;
}

bool AtomicFile::write(QByteArrayView bytes)
{
    if (!m_failed && m_file.write(bytes.data(), bytes.size()) != bytes.size())
        m_failed = true;
    if (!m_failed)
        startWriteBack(bytes.size());
    return !m_failed;
}

void AtomicFile::startWriteBack(qint64 added)
{
    m_written += added;
    if (m_written - m_writeBackFrom < WriteBackStep)
        return;
#ifdef __linux__
    // Only a request; commit() still waits for every byte and checks it.
    (void)::sync_file_range(m_file.handle(), m_writeBackFrom, m_written - m_writeBackFrom, SYNC_FILE_RANGE_WRITE);
#endif
    m_writeBackFrom = m_written;
}

bool AtomicFile::commit()
{
    if (!m_file.isOpen())
        return false;
    if (m_failed || !m_file.flush() || m_file.error() != QFileDevice::NoError
        || !SyncFileToDisk(m_file.handle(), m_file.fileName())) {
        cancel();
        return false;
    }
    // Every byte is written, so the stamp stays as it is now.
    const std::optional<FileStamp> stamp = FileStampOfHandle(m_file.handle());
    if (!m_file.commit())
        return false;
    m_committedStamp = stamp;
    return true;
}

void AtomicFile::cancel()
{
    m_failed = true;
    if (!m_file.isOpen())
        return;
    m_file.cancelWriting();
    // A cancelled commit removes the temporary file at once.
    (void)m_file.commit();
}

FileWriteResult WriteFileAtomically(const QString &path, QByteArrayView bytes)
{
    FileMemoryFaults::CheckWrite(path);
    AtomicFile file(path);
    if (!file.open())
        return FileWriteResult::CannotCreate;
    file.write(bytes);
    return file.commit() ? FileWriteResult::Written : FileWriteResult::WriteFailed;
}

bool CopyFileAtomically(const QString &source, const QString &target)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    AtomicFile output(target);
    if (!output.open())
        return false;
    constexpr qint64 Piece = 1 << 20;
    // One buffer for every piece, taken like any write buffer.
    QByteArray piece;
    ReserveBuffer(piece, Piece);
    while (!input.atEnd()) {
        piece.resize(Piece);
        const qint64 read = input.read(piece.data(), Piece);
        if (read <= 0 || !output.write(QByteArrayView(piece.constData(), read))) {
            output.cancel();
            return false;
        }
    }
    if (input.error() != QFileDevice::NoError) {
        output.cancel();
        return false;
    }
    return output.commit();
}
