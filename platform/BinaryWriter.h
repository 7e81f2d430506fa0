#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

// Little-endian writer into memory; save() puts the bytes into a file through
// WriteFileAtomically, so a failed save leaves the old file as it was.
class BinaryWriter
{
public:
    BinaryWriter() = default;
    // A copy gets the bytes, not the room, which belongs to one writer.
    BinaryWriter(const BinaryWriter &other) : m_bytes(other.bytes()), m_size(other.m_size) {}
    BinaryWriter(BinaryWriter &&other) noexcept
        : m_bytes(std::exchange(other.m_bytes, QByteArray()))
        , m_data(std::exchange(other.m_data, nullptr))
        , m_room(std::exchange(other.m_room, 0))
        , m_size(std::exchange(other.m_size, 0))
    {
    }
    BinaryWriter &operator=(BinaryWriter other) noexcept
    {
        std::swap(m_bytes, other.m_bytes);
        std::swap(m_data, other.m_data);
        std::swap(m_room, other.m_room);
        std::swap(m_size, other.m_size);
        return *this;
    }
    ~BinaryWriter() = default;

    [[nodiscard]] const QByteArray &bytes() const;
    [[nodiscard]] qint64 size() const { return m_size; }
    void reserve(qint64 size);
    // Empties the writer and keeps its memory for the next bytes.
    void clear() { m_size = 0; }
    // Hands the bytes over; the writer is empty afterwards.
    [[nodiscard]] QByteArray take();
    // Empties the writer and takes memory whose bytes are done with for the next bytes.
    void reuse(QByteArray &&memory);

    // Inline: a record is hundreds of these fields.
    void writeInt8(std::int8_t value) { writeLittleEndian(value); }
    void writeUInt8(std::uint8_t value) { writeLittleEndian(value); }
    void writeInt16(std::int16_t value) { writeLittleEndian(value); }
    void writeUInt16(std::uint16_t value) { writeLittleEndian(value); }
    void writeInt32(std::int32_t value) { writeLittleEndian(value); }
    void writeUInt32(std::uint32_t value) { writeLittleEndian(value); }
    void writeInt64(std::int64_t value) { writeLittleEndian(value); }
    void writeUInt64(std::uint64_t value) { writeLittleEndian(value); }
    void writeBool(bool value) { writeUInt8(value ? 1 : 0); }
    void writeSingle(float value) { writeLittleEndian(value); }
    void writeDouble(double value) { writeLittleEndian(value); }
    void writeExtended(double value);

    // string[N]: a length byte, the text cut to width, zero bytes to full width.
    void writeShortString(QStringView text, int width);
    // The same field from text already in the code page.
    void writeShortBytes(QByteArrayView bytes, int width);
    void writeBytes(QByteArrayView bytes);
    // An Int32 byte count followed by the bytes.
    void writeBlock(QByteArrayView bytes);
    // Overwrites four bytes already written, for sizes known only afterwards.
    void patchInt32(qint64 position, std::int32_t value);

    [[nodiscard]] static bool saveFile(const QString &path, QByteArrayView bytes);
    [[nodiscard]] bool save(const QString &path) const { return saveFile(path, bytes()); }

private:
    // Room for count more bytes at the end, to be filled by the caller.
    char *grow(qsizetype count)
    {
        if (m_room - m_size < count)
            makeRoom(count);
        char *out = m_data + m_size;
        m_size += count;
        return out;
    }
    void makeRoom(qsizetype count);
    // The whole memory of m_bytes as room to write into.
    void claimRoom() const;
    template<typename T> void writeLittleEndian(T value)
    {
        static_assert(std::endian::native == std::endian::little, "the bytes are copied as they lie in memory");
        std::memcpy(grow(sizeof(T)), &value, sizeof(T));
    }

    // Beyond m_size it is room for the next bytes: growing a QByteArray field
    // by field costs more than making the field's bytes. m_data is the room's
    // start while the writer alone holds m_bytes, else null.
    mutable QByteArray m_bytes;
    mutable char *m_data = nullptr;
    mutable qsizetype m_room = 0;
    qsizetype m_size = 0;
};
