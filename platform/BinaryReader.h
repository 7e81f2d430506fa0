#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <bit>
#include <cstdint>
#include <memory>
#include <optional>

class FileReadAhead;

// Little-endian reader over bytes held in memory, or over a file read forward
// in pieces. Any read past the end, and any length or count larger than what
// remains, fails: the reader keeps failing from then on and every read returns
// zero or empty, so callers check ok() once.
class BinaryReader
{
public:
    BinaryReader() = default;
    // The reader keeps a shallow copy; the bytes stay valid while it lives.
    explicit BinaryReader(QByteArray bytes);
    // Bytes that stand at base in a larger file: positions are the file's.
    BinaryReader(QByteArray bytes, qint64 base);

    // Opens path for reading only when it is a regular file (a link is
    // followed): a FIFO would block the open and a device never ends. The
    // check and the open are one step, so the file cannot be swapped between.
    [[nodiscard]] static bool openRegularFile(QFile &file, const QString &path,
                                              QIODevice::OpenMode extra = QIODevice::NotOpen);
    // Reads a whole regular file of at most maxBytes (WholeFileCaps.h), the
    // one way a file comes whole into memory: nullopt when it is none, cannot
    // be opened or read, is larger than maxBytes, gives more than the size it
    // had when opened, or its memory is refused; memoryRefused, when given,
    // then tells the last apart.
    [[nodiscard]] static std::optional<QByteArray> readFile(const QString &path, qint64 maxBytes,
                                                            bool *memoryRefused = nullptr);
    // Reads a file forward in pieces of a reused window, as far as the reads
    // ask for, so that a large file is never whole in memory; the first piece
    // is read at once, a small file with it whole. Bytes taken or looked at
    // stay valid only until the next read. nullopt when the file cannot be
    // opened or its first piece read. The next piece is read on a worker
    // meanwhile; a file another program cuts short meanwhile reads short, at
    // most one piece past the cut, and one that gives more than the size it
    // had when opened fails the reader there.
    [[nodiscard]] static std::optional<BinaryReader> openFile(const QString &path);

    [[nodiscard]] bool ok() const { return m_ok; }
    [[nodiscard]] bool atEnd()
    {
        fill(1);
        return m_pos >= m_bytes.size();
    }
    [[nodiscard]] qint64 pos() const { return m_base + m_pos; }
    // A file read in pieces: its size when opened, or where its reads ended.
    [[nodiscard]] qint64 size() const { return m_source ? m_fileSize : m_base + m_bytes.size(); }
    [[nodiscard]] qint64 remaining() const { return m_ok ? size() - pos() : 0; }
    // The reader's own bytes, which begin at the base; of a file, the window.
    [[nodiscard]] const QByteArray &bytes() const { return m_bytes; }

    // Marks the reader failed, for callers that find a value out of range.
    void fail() { m_ok = false; }
    // Moves to an absolute position; a position outside the bytes fails.
    bool seek(qint64 position);
    bool skip(qint64 count);

    // True when count records of recordSize bytes fit into what remains;
    // fails the reader otherwise, so no caller allocates for a bogus count.
    bool canHold(qint64 count, qint64 recordSize);

    // Inline: records are read field by field.
    std::int8_t readInt8() { return readLittleEndian<std::int8_t>(); }
    std::uint8_t readUInt8() { return readLittleEndian<std::uint8_t>(); }
    std::int16_t readInt16() { return readLittleEndian<std::int16_t>(); }
    std::uint16_t readUInt16() { return readLittleEndian<std::uint16_t>(); }
    std::int32_t readInt32() { return readLittleEndian<std::int32_t>(); }
    std::uint32_t readUInt32() { return readLittleEndian<std::uint32_t>(); }
    std::int64_t readInt64() { return readLittleEndian<std::int64_t>(); }
    std::uint64_t readUInt64() { return readLittleEndian<std::uint64_t>(); }
    bool readBool() { return readUInt8() != 0; }
    float readSingle() { return std::bit_cast<float>(readUInt32()); }
    double readDouble() { return std::bit_cast<double>(readUInt64()); }
    // The 10-byte x87 extended float.
    double readExtended();

    // string[N]: one length byte and width bytes of Windows-1252 text.
    QString readShortString(int width);
    // The code page bytes of a short string, valid while the reader's bytes are.
    QByteArrayView readShortBytes(int width);
    QByteArray readBytes(qint64 count);
    // An Int32 byte count followed by that many bytes.
    QByteArray readBlock();
    // Looks at bytes ahead without moving; empty when fewer remain.
    [[nodiscard]] QByteArrayView peek(qint64 count);

private:
    // Reads on from the file until count bytes from the position are in the
    // window, or the file ends.
    void fill(qint64 count)
    {
        if (m_source && count > m_bytes.size() - m_pos)
            readOn(count);
    }
    void readOn(qint64 count);
    // Adds the next piece to the window; false at the end of the file.
    bool readPiece();
    const char *take(qint64 count)
    {
        fill(count);
        if (!m_ok || count < 0 || count > m_bytes.size() - m_pos) {
            m_ok = false;
            return nullptr;
        }
        const char *data = m_bytes.constData() + m_pos;
        m_pos += count;
        return data;
    }
    template<typename T> T readLittleEndian()
    {
        const char *data = take(sizeof(T));
        return data ? qFromLittleEndian<T>(data) : T{};
    }

    QByteArray m_bytes;
    qint64 m_base = 0;
    qint64 m_pos = 0;
    bool m_ok = true;
    // Set for a file read in pieces; copies of the reader share it.
    std::shared_ptr<FileReadAhead> m_source;
    qint64 m_fileSize = 0;
    bool m_sourceEnded = false;
};
