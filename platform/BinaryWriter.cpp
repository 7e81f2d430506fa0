/*
 * Builds little-endian records in a QByteArray kept resized to its whole capacity, so each field
 * is one memcpy at m_data plus m_size. bytes() and take() cut the array to m_size and drop m_data.
 * The next write then claims the room again, resizing the array, which gives the writer its own
 * copy where a caller kept one.
 */
#include "BinaryWriter.h"

#include "AtomicFile.h"
#include "Cp1252.h"
#include "Extended.h"
#include "WorkerThreads.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <utility>

const QByteArray &BinaryWriter::bytes() const
{
    if (m_bytes.size() != m_size)
        m_bytes.resize(m_size);
    // The caller may keep a copy, which the next bytes must not change.
    m_data = nullptr;
    m_room = 0;
    return m_bytes;
}

void BinaryWriter::reserve(qint64 size)
{
    // m_room counts from the array's start, not from m_size, so size is the total wanted.
    if (size <= m_room)
        return;
    ReserveBuffer(m_bytes, size);
    claimRoom();
}

QByteArray BinaryWriter::take()
{
    m_bytes.resize(m_size);
    m_data = nullptr;
    m_room = 0;
    m_size = 0;
    return std::exchange(m_bytes, QByteArray());
}

void BinaryWriter::reuse(QByteArray &&memory)
{
    m_bytes = std::move(memory);
    m_size = 0;
    claimRoom();
}

void BinaryWriter::makeRoom(qsizetype count)
{
    // Amortised like append().
    const qsizetype needed = m_size + count;
    // Example: capacity 64, m_size 60, count 10: needed is 70, and the reserve is max(70, 128) =
    // 128.
    if (m_bytes.capacity() < needed)
        ReserveBuffer(m_bytes, std::max(needed, 2 * m_bytes.capacity()));
    claimRoom();
}

void BinaryWriter::claimRoom() const
{
    // Also makes the writer's own copy where a caller of bytes() keeps one.
    m_bytes.resize(m_bytes.capacity());
    // m_room is the whole capacity, so grow calls makeRoom only when m_size plus count would pass
    // it.
    m_data = m_bytes.data();
    m_room = m_bytes.size();
}

void BinaryWriter::writeExtended(double value)
{
    const Extended::Bytes bytes = Extended::fromDouble(value);
    std::memcpy(grow(qsizetype(bytes.size())), bytes.data(), bytes.size());
}

void BinaryWriter::writeShortString(QStringView text, int width)
{
    // Written in place: records hold many of these fields.
    const QStringView cut = text.left(width);
    char *out = grow(1 + width);
    // Example: "Haus" at width 10 gives eleven bytes: 4, the four letters, then six zero bytes.
    out[0] = static_cast<char>(cut.size());
    for (qsizetype i = 0; i < cut.size(); ++i) {
        const char16_t code = cut[i].unicode();
        out[1 + i] = code < 0x80 ? static_cast<char>(code) : Cp1252::encodeChar(cut[i]);
    }
    std::memset(out + 1 + cut.size(), 0, std::size_t(width - cut.size()));
}

void BinaryWriter::writeShortBytes(QByteArrayView bytes, int width)
{
    const QByteArrayView cut = bytes.first(std::min<qsizetype>(bytes.size(), width));
    char *out = grow(1 + width);
    out[0] = static_cast<char>(cut.size());
    // An empty view may carry a null data pointer, which memcpy must not get.
    if (!cut.isEmpty())
        std::memcpy(out + 1, cut.data(), std::size_t(cut.size()));
    std::memset(out + 1 + cut.size(), 0, std::size_t(width - cut.size()));
}

void BinaryWriter::writeBytes(QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        std::memcpy(grow(bytes.size()), bytes.data(), std::size_t(bytes.size()));
}

void BinaryWriter::writeBlock(QByteArrayView bytes)
{
    writeInt32(static_cast<std::int32_t>(bytes.size()));
    writeBytes(bytes);
}

void BinaryWriter::patchInt32(qint64 position, std::int32_t value)
{
    // The room is dropped after bytes() or take(); once claimed again, the patch lands in the
    // writer's own bytes. position plus four must lie within the bytes written.
    if (!m_data)
        claimRoom();
    const std::int32_t little = qToLittleEndian(value);
    std::memcpy(m_data + position, &little, sizeof(little));
}

bool BinaryWriter::saveFile(const QString &path, QByteArrayView bytes)
{
    // Any result other than Written counts as a failed save.
    return WriteFileAtomically(path, bytes) == FileWriteResult::Written;
}
