/*
 * Reads a ZIP file's layout itself rather than through libzip. It finds the central directory from
 * the end record, or from the ZIP64 record when that holds the values. It then walks the
 * directory's entries and follows each one to its local header to learn where its data ends. Every
 * read goes through readAt, so a short or inconsistent file yields nullopt rather than partial
 * spans.
 */
#include "ZipLayout.h"

#include "platform/BinaryReader.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>

namespace {

constexpr qint64 EndRecordSize = 22;
constexpr qint64 MaxCommentSize = 0xFFFF;
constexpr qint64 Zip64LocatorSize = 20;
constexpr qint64 Zip64EndRecordSize = 56;
constexpr qint64 DirectoryEntrySize = 46;
constexpr qint64 LocalHeaderSize = 30;
constexpr quint32 Saturated32 = 0xFFFFFFFFU;
constexpr quint16 Zip64ExtraId = 0x0001;

// The central directory's place, length and declared entry count, with ZIP64 values already
// replacing saturated ones.
struct TDirectory {
    quint64 Offset = 0;
    quint64 Size = 0;
    quint64 Entries = 0;
};

// The bytes at offset, all of them or none.
std::optional<QByteArray> readAt(QFile &file, quint64 offset, qint64 count)
{
    // The offset and count come from the archive, so both are checked against the file size before
    // seeking. Count is compared with the remainder, so offset + count is never computed.
    if (offset > quint64(file.size()) || count > file.size() - qint64(offset) || !file.seek(qint64(offset)))
        return std::nullopt;
    QByteArray bytes = file.read(count);
    if (bytes.size() != count)
        return std::nullopt;
    return bytes;
}

// The end record nearest the end whose comment fits into the file, as libzip
// finds it; with the ZIP64 record before it when that holds the values.
std::optional<TDirectory> readDirectoryPlace(QFile &file)
{
    const qint64 size = file.size();
    // An end record with the longest comment starts at most 22 + 65535 bytes before the end; a
    // smaller file is searched whole.
    const qint64 tailSize = std::min(size, EndRecordSize + MaxCommentSize);
    const std::optional<QByteArray> tail = readAt(file, quint64(size - tailSize), tailSize);
    if (!tail)
        return std::nullopt;
    // Searches backwards from the last match, because the signature can also occur inside a
    // comment or inside data. A match whose record or comment would run past the file's end is
    // passed over.
    for (qsizetype at = tail->lastIndexOf("PK\x05\x06"); at >= 0;
         at = at > 0 ? tail->lastIndexOf("PK\x05\x06", at - 1) : -1) {
        if (at + EndRecordSize > tail->size())
            continue;
        BinaryReader end(tail->sliced(at, EndRecordSize));
        end.skip(10);
        TDirectory directory;
        directory.Entries = end.readUInt16();
        directory.Size = end.readUInt32();
        directory.Offset = end.readUInt32();
        const quint16 commentSize = end.readUInt16();
        if (at + EndRecordSize + commentSize > tail->size())
            continue;
        const qint64 endOffset = size - tailSize + at;
        // The 32-bit values are the real ones only when none is saturated. Otherwise the ZIP64
        // locator must sit directly before the end record.
        if (directory.Entries != 0xFFFF && directory.Size != Saturated32 && directory.Offset != Saturated32)
            return directory;
        const std::optional<QByteArray> locator =
            endOffset >= Zip64LocatorSize ? readAt(file, quint64(endOffset - Zip64LocatorSize), Zip64LocatorSize)
                                          : std::nullopt;
        if (!locator || !locator->startsWith("PK\x06\x07"))
            return std::nullopt;
        BinaryReader place(*locator);
        place.skip(8);
        const std::optional<QByteArray> record = readAt(file, place.readUInt64(), Zip64EndRecordSize);
        if (!record || !record->startsWith("PK\x06\x06"))
            return std::nullopt;
        BinaryReader zip64(*record);
        zip64.skip(32);
        directory.Entries = zip64.readUInt64();
        directory.Size = zip64.readUInt64();
        directory.Offset = zip64.readUInt64();
        return directory;
    }
    return std::nullopt;
}

// The sizes and offset a directory entry leaves at their saturated value,
// from its ZIP64 extra field, in the order the format gives them.
bool readZip64Values(QByteArrayView extra, quint64 &unpacked, quint64 &compressed, quint64 &offset)
{
    BinaryReader fields{QByteArray(extra.data(), extra.size())};
    while (fields.remaining() >= 4) {
        const quint16 id = fields.readUInt16();
        const quint16 length = fields.readUInt16();
        if (id != Zip64ExtraId) {
            fields.skip(length);
            continue;
        }
        BinaryReader values(fields.readBytes(length));
        // The ZIP64 block holds only the values left saturated, in the order unpacked, compressed,
        // offset. If only the offset is saturated, the block's first 8 bytes are the offset.
        for (quint64 *value : {&unpacked, &compressed, &offset}) {
            if (*value == Saturated32)
                *value = values.readUInt64();
        }
        return values.ok();
    }
    // Without a ZIP64 block, the entry is usable only when no value needed one.
    return unpacked != Saturated32 && compressed != Saturated32 && offset != Saturated32;
}

}

std::optional<std::vector<TZipEntrySpan>> ReadZipEntrySpans(const QString &archiveName)
{
    QFile file;
    if (!BinaryReader::openRegularFile(file, archiveName))
        return std::nullopt;
    const std::optional<TDirectory> place = readDirectoryPlace(file);
    // Each entry takes its fixed part in the directory at least.
    if (!place || place->Size > quint64(file.size()) || place->Entries > place->Size / DirectoryEntrySize)
        return std::nullopt;
    const std::optional<QByteArray> directory = readAt(file, place->Offset, qint64(place->Size));
    if (!directory)
        return std::nullopt;
    BinaryReader entries(*directory);
    std::vector<TZipEntrySpan> spans;
    spans.reserve(std::size_t(place->Entries));
    for (quint64 i = 0; i < place->Entries; ++i) {
        if (entries.readUInt32() != 0x02014b50U)
            return std::nullopt;
        entries.skip(16);
        quint64 compressed = entries.readUInt32();
        quint64 unpacked = entries.readUInt32();
        const quint16 nameSize = entries.readUInt16();
        const quint16 extraSize = entries.readUInt16();
        const quint16 commentSize = entries.readUInt16();
        entries.skip(8);
        quint64 offset = entries.readUInt32();
        entries.skip(nameSize);
        const QByteArrayView extra = entries.peek(extraSize);
        entries.skip(extraSize);
        entries.skip(commentSize);
        if (!entries.ok() || !readZip64Values(extra, unpacked, compressed, offset))
            return std::nullopt;
        const std::optional<QByteArray> local = readAt(file, offset, LocalHeaderSize);
        if (!local || !local->startsWith("PK\x03\x04"))
            return std::nullopt;
        BinaryReader header(*local);
        header.skip(26);
        // The data follows the local header's fixed 30 bytes plus its own name and extra lengths,
        // which may differ from the directory's. With offset 100, name 8 and extra 0, the data
        // starts at 138.
        const quint64 dataBegin = offset + LocalHeaderSize + header.readUInt16() + header.readUInt16();
        // Checking compressed alone first keeps dataBegin + compressed from wrapping around.
        if (compressed > quint64(file.size()) || dataBegin + compressed > quint64(file.size()))
            return std::nullopt;
        spans.push_back({offset, dataBegin + compressed, compressed});
    }
    return spans;
}

bool ZipEntrySpansOverlap(std::vector<TZipEntrySpan> spans)
{
    std::sort(spans.begin(), spans.end(),
              [](const TZipEntrySpan &a, const TZipEntrySpan &b) { return a.Begin < b.Begin; });
    // Sorted by Begin, spans overlap exactly when one starts before the previous End. So {0,50}
    // and {40,90} overlap, while {0,50} and {50,90} do not.
    for (std::size_t i = 1; i < spans.size(); ++i) {
        if (spans[i].Begin < spans[i - 1].End)
            return true;
    }
    return false;
}
