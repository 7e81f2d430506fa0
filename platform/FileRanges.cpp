#include "FileRanges.h"

#include "MachineFaults.h"
#include "WorkerThreads.h"

#include <QtEndian>

#include <cerrno>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

FileStamp stampOfStat(const struct stat &info)
{
    return {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

}

std::optional<FileStamp> FileStampOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return stampOfStat(info);
}

std::optional<FileStamp> FileStampOfHandle(int handle)
{
    struct stat info {};
    if (handle < 0 || ::fstat(handle, &info) != 0)
        return std::nullopt;
    return stampOfStat(info);
}

FileRanges::FileRanges(const QString &path) : m_file(path)
{
    ReadMemoryFaults::Opening(path);
    // A database never saved has no file to read from.
    if (!path.isEmpty() && m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        m_size = m_file.size();
}

std::optional<FileStamp> FileRanges::stamp() const
{
    if (!m_file.isOpen())
        return std::nullopt;
    return FileStampOfHandle(m_file.handle());
}

std::optional<QByteArray> FileRanges::read(qint64 offset, qint64 count)
{
    if (!m_file.isOpen() || offset < 0 || count < 0 || count > m_size - offset)
        return std::nullopt;
    // One system call a piece: a save asks for thousands of small ones, which
    // a buffered read would each widen to a whole buffer.
    QByteArray bytes(count, Qt::Uninitialized);
    qint64 filled = 0;
    while (filled < count) {
        const ssize_t read = ::pread(m_file.handle(), bytes.data() + filled, std::size_t(count - filled), offset + filled);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return std::nullopt;
        filled += read;
    }
    return bytes;
}

std::optional<std::int32_t> FileRanges::readInt32(qint64 offset)
{
    const std::optional<QByteArray> bytes = read(offset, 4);
    if (!bytes)
        return std::nullopt;
    return qFromLittleEndian<std::int32_t>(bytes->constData());
}

void FileRanges::closeInBackground()
{
    if (!m_file.isOpen())
        return;
    // The duplicate keeps the file alive until the worker closes it; without a
    // worker the caller closes it, which must not fail a save just put in place.
    const int duplicate = ::dup(m_file.handle());
    m_file.close();
    if (duplicate < 0)
        return;
    std::thread closer = StartWorker([duplicate] { ::close(duplicate); });
    if (closer.joinable())
        closer.detach();
    else
        ::close(duplicate);
}
