#include "BinaryReader.h"

#include "Cp1252.h"
#include "Extended.h"
#include "FileReadAhead.h"
#include "HeapTuning.h"
#include "MachineFaults.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <new>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

BinaryReader::BinaryReader(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
}

BinaryReader::BinaryReader(QByteArray bytes, qint64 base)
    : m_bytes(std::move(bytes)), m_base(base)
{
}

bool BinaryReader::openRegularFile(QFile &file, const QString &path, QIODevice::OpenMode extra)
{
    ReadMemoryFaults::Opening(path);
    // Without O_NONBLOCK the open of a FIFO waits for a writer.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status {};
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0
        || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0
        || !file.open(descriptor, QIODevice::ReadOnly | extra, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return false;
    }
    return true;
}

std::optional<QByteArray> BinaryReader::readFile(const QString &path, qint64 maxBytes, bool *memoryRefused)
{
    if (memoryRefused)
        *memoryRefused = false;
    QFile file;
    if (!openRegularFile(file, path))
        return std::nullopt;
    ReadMemoryFaults::Opened(path);
    // The size a file reports is checked before its buffer is made: a sparse
    // file or a network mount may report more than memory holds.
    const qint64 size = file.size();
    if (size > maxBytes)
        return std::nullopt;
    try {
        FileMemoryFaults::CheckRead(path);
        // Read into a block offered large pages: a large file costs few page faults.
        QByteArray bytes(size, Qt::Uninitialized);
        AdviseLargePages(bytes.data(), std::size_t(size));
        qint64 filled = 0;
        while (filled < size) {
            const qint64 read = file.read(bytes.data() + filled, size - filled);
            if (read <= 0)
                break;
            filled += read;
        }
        bytes.truncate(filled);
        // A file another program cut short meanwhile reads short. The read
        // stops at the size the file had when opened: one that gives more,
        // grown meanwhile or without end as some system files, is refused.
        char beyond = 0;
        if (filled == size && file.read(&beyond, 1) != 0)
            return std::nullopt;
        if (file.error() != QFileDevice::NoError)
            return std::nullopt;
        return bytes;
    } catch (const std::bad_alloc &) {
        if (memoryRefused)
            *memoryRefused = true;
        return std::nullopt;
    }
}

namespace {

// Large enough that the reads cost little, small enough to stay in the cache.
constexpr qint64 WindowSize = 1 << 20;

}

std::optional<BinaryReader> BinaryReader::openFile(const QString &path)
{
    auto file = std::make_shared<QFile>();
    if (!openRegularFile(*file, path, QIODevice::Unbuffered))
        return std::nullopt;
    ReadMemoryFaults::Opened(path);
    BinaryReader reader;
    reader.m_fileSize = file->size();
    reader.m_source = std::make_shared<FileReadAhead>(std::move(file), WindowSize);
    reader.readOn(1);
    if (!reader.m_ok)
        return std::nullopt;
    return reader;
}

void BinaryReader::readOn(qint64 count)
{
    // Nothing is read for a count beyond the file, which a damaged record gives.
    if (m_sourceEnded || count < 0 || count > m_fileSize - m_base - m_pos)
        return;
    // What lies behind the position is done with: the window moves on.
    if (m_pos > 0) {
        const qint64 kept = m_bytes.size() - m_pos;
        std::memmove(m_bytes.data(), m_bytes.constData() + m_pos, std::size_t(kept));
        m_bytes.resize(kept);
        m_base += m_pos;
        m_pos = 0;
    }
    while (m_bytes.size() < count) {
        if (!readPiece())
            return;
        // The read stops at the size the file had when opened: one that
        // gives more, grown meanwhile or without end, is refused.
        if (m_base + m_bytes.size() > m_fileSize) {
            m_ok = false;
            m_sourceEnded = true;
            return;
        }
    }
}

bool BinaryReader::readPiece()
{
    std::optional<QByteArray> piece = m_source->next();
    const qint64 read = piece ? piece->size() : -1;
    if (read > 0 && m_bytes.isEmpty()) {
        m_source->giveBack(std::exchange(m_bytes, std::move(*piece)));
    } else if (read > 0) {
        m_bytes.append(*piece);
        m_source->giveBack(std::move(*piece));
    }
    if (read > 0)
        return true;
    // The end, or a file that cannot be read on: what was read is all there is.
    m_sourceEnded = true;
    m_fileSize = m_base + m_bytes.size();
    if (read < 0)
        m_ok = false;
    return false;
}

bool BinaryReader::seek(qint64 position)
{
    fill(position - m_base - m_pos);
    const qint64 own = position - m_base;
    if (!m_ok || own < 0 || own > m_bytes.size()) {
        m_ok = false;
        return false;
    }
    m_pos = own;
    return true;
}

bool BinaryReader::skip(qint64 count)
{
    return take(count) != nullptr || count == 0;
}

bool BinaryReader::canHold(qint64 count, qint64 recordSize)
{
    if (!m_ok || count < 0 || recordSize < 0
        || (recordSize > 0 && count > remaining() / recordSize)) {
        m_ok = false;
        return false;
    }
    return true;
}

double BinaryReader::readExtended()
{
    const char *data = take(10);
    if (!data)
        return 0.0;
    Extended::Bytes bytes;
    std::memcpy(bytes.data(), data, bytes.size());
    return Extended::toDouble(bytes);
}

QString BinaryReader::readShortString(int width)
{
    ReadMemoryFaults::CheckText();
    return Cp1252::decode(readShortBytes(width));
}

QByteArrayView BinaryReader::readShortBytes(int width)
{
    const char *data = take(qint64(width) + 1);
    if (!data)
        return {};
    const int length = std::min<int>(static_cast<unsigned char>(data[0]), width);
    return {data + 1, length};
}

QByteArray BinaryReader::readBytes(qint64 count)
{
    const char *data = take(count);
    return data ? QByteArray(data, count) : QByteArray();
}

QByteArray BinaryReader::readBlock()
{
    const std::int32_t count = readInt32();
    if (!canHold(count, 1))
        return {};
    return readBytes(count);
}

QByteArrayView BinaryReader::peek(qint64 count)
{
    fill(count);
    if (!m_ok || count < 0 || count > m_bytes.size() - m_pos)
        return {};
    return QByteArrayView(m_bytes.constData() + m_pos, count);
}
