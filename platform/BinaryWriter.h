#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>

// Little-endian writer into memory; save() puts the bytes into a file through
// WriteFileAtomically, so a failed save leaves the old file as it was.
class BinaryWriter
{
public:
    [[nodiscard]] const QByteArray &bytes() const { return m_bytes; }
    [[nodiscard]] qint64 size() const { return m_bytes.size(); }
    void reserve(qint64 size) { m_bytes.reserve(size); }
    // Empties the writer and keeps its memory for the next bytes.
    void clear() { m_bytes.resize(0); }

    void writeInt8(std::int8_t value);
    void writeUInt8(std::uint8_t value);
    void writeInt16(std::int16_t value);
    void writeUInt16(std::uint16_t value);
    void writeInt32(std::int32_t value);
    void writeUInt32(std::uint32_t value);
    void writeInt64(std::int64_t value);
    void writeUInt64(std::uint64_t value);
    void writeBool(bool value);
    void writeSingle(float value);
    void writeDouble(double value);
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
    [[nodiscard]] bool save(const QString &path) const { return saveFile(path, m_bytes); }

private:
    // Room for count more bytes at the end, to be filled by the caller.
    char *grow(qsizetype count);
    template<typename T> void writeLittleEndian(T value);

    QByteArray m_bytes;
};
