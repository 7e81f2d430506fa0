#include "BinaryWriter.h"

#include "AtomicFile.h"
#include "Cp1252.h"
#include "Extended.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>

char *BinaryWriter::grow(qsizetype count)
{
    // Amortised like append(), but the bytes are written in place afterwards.
    const qsizetype start = m_bytes.size();
    if (m_bytes.capacity() - start < count)
        m_bytes.reserve(std::max(start + count, 2 * m_bytes.capacity()));
    m_bytes.resize(start + count);
    return m_bytes.data() + start;
}

template<typename T>
void BinaryWriter::writeLittleEndian(T value)
{
    const T little = qToLittleEndian(value);
    std::memcpy(grow(sizeof(T)), &little, sizeof(T));
}

void BinaryWriter::writeInt8(std::int8_t value) { writeLittleEndian(value); }
void BinaryWriter::writeUInt8(std::uint8_t value) { writeLittleEndian(value); }
void BinaryWriter::writeInt16(std::int16_t value) { writeLittleEndian(value); }
void BinaryWriter::writeUInt16(std::uint16_t value) { writeLittleEndian(value); }
void BinaryWriter::writeInt32(std::int32_t value) { writeLittleEndian(value); }
void BinaryWriter::writeUInt32(std::uint32_t value) { writeLittleEndian(value); }
void BinaryWriter::writeInt64(std::int64_t value) { writeLittleEndian(value); }
void BinaryWriter::writeUInt64(std::uint64_t value) { writeLittleEndian(value); }

void BinaryWriter::writeBool(bool value)
{
    writeUInt8(value ? 1 : 0);
}

void BinaryWriter::writeSingle(float value)
{
    writeUInt32(std::bit_cast<std::uint32_t>(value));
}

void BinaryWriter::writeDouble(double value)
{
    writeUInt64(std::bit_cast<std::uint64_t>(value));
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
    out[0] = static_cast<char>(cut.size());
    for (qsizetype i = 0; i < cut.size(); ++i)
        out[1 + i] = Cp1252::encodeChar(cut[i]);
    std::memset(out + 1 + cut.size(), 0, std::size_t(width - cut.size()));
}

void BinaryWriter::writeShortBytes(QByteArrayView bytes, int width)
{
    const QByteArrayView cut = bytes.first(std::min<qsizetype>(bytes.size(), width));
    char *out = grow(1 + width);
    out[0] = static_cast<char>(cut.size());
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
    const std::int32_t little = qToLittleEndian(value);
    std::memcpy(m_bytes.data() + position, &little, sizeof(little));
}

bool BinaryWriter::saveFile(const QString &path, QByteArrayView bytes)
{
    return WriteFileAtomically(path, bytes) == FileWriteResult::Written;
}
