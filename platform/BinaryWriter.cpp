#include "BinaryWriter.h"

#include "AtomicFile.h"
#include "Cp1252.h"
#include "Extended.h"

#include <algorithm>
#include <bit>
#include <cstring>

template<typename T>
void BinaryWriter::writeLittleEndian(T value)
{
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    char data[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) {
        data[i] = static_cast<char>(bits & 0xFF);
        bits = static_cast<std::make_unsigned_t<T>>(std::uint64_t(bits) >> 8);
    }
    m_bytes.append(data, sizeof(T));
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
    m_bytes.append(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

void BinaryWriter::writeShortString(QStringView text, int width)
{
    // Written in place: records hold many of these fields.
    const QStringView cut = text.left(width);
    const qint64 start = m_bytes.size();
    m_bytes.resize(start + 1 + width, '\0');
    char *out = m_bytes.data() + start;
    out[0] = static_cast<char>(cut.size());
    for (qsizetype i = 0; i < cut.size(); ++i)
        out[1 + i] = Cp1252::encodeChar(cut[i]);
}

void BinaryWriter::writeShortBytes(QByteArrayView bytes, int width)
{
    const QByteArrayView cut = bytes.first(std::min<qsizetype>(bytes.size(), width));
    const qint64 start = m_bytes.size();
    m_bytes.resize(start + 1 + width, '\0');
    char *out = m_bytes.data() + start;
    out[0] = static_cast<char>(cut.size());
    if (!cut.isEmpty())
        std::memcpy(out + 1, cut.data(), std::size_t(cut.size()));
}

void BinaryWriter::writeBytes(QByteArrayView bytes)
{
    m_bytes.append(bytes);
}

void BinaryWriter::writeBlock(QByteArrayView bytes)
{
    writeInt32(static_cast<std::int32_t>(bytes.size()));
    m_bytes.append(bytes);
}

void BinaryWriter::patchInt32(qint64 position, std::int32_t value)
{
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        m_bytes[position + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

bool BinaryWriter::saveFile(const QString &path, QByteArrayView bytes)
{
    return WriteFileAtomically(path, bytes) == FileWriteResult::Written;
}
