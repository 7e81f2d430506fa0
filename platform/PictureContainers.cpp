/*
 * Checks picture files before Qt's decoders read them. PngPixelChunks copies a PNG from the
 * device, keeping only the critical chunks and small colouring chunks and skipping the rest.
 * PngImageLength walks chunk lengths in memory to find where IEND ends. FirstIconPicture peeks at
 * an icon's directory, seeks to its first picture and reads either a PNG signature or a bitmap
 * header there. The small helpers read big- or little-endian integers out of byte views.
 */
#include "platform/PictureContainers.h"

#include <QByteArrayView>
#include <QIODevice>

#include <algorithm>
#include <cstdint>

namespace {

constexpr QByteArrayView PngSignature("\x89PNG\r\n\x1A\n", 8);
// The longest colouring chunk: a transparency entry for each of 256 colours.
constexpr std::uint32_t MaxColouringChunk = 256;
// Sizes in bytes of the icon directory's header, of one entry in it, and of the bitmap header at
// the start of a BMP picture.
constexpr qint64 IconDirectorySize = 6;
constexpr qint64 IconEntrySize = 16;
constexpr qint64 BitmapInfoHeaderSize = 40;

std::uint32_t bigEndian32(QByteArrayView bytes, qsizetype at)
{
    // The bytes are combined most significant first, each cast through uint8_t so a byte above
    // 0x7F does not sign-extend; for example, 00 00 00 0D gives 13.
    return std::uint32_t(std::uint8_t(bytes[at])) << 24 | std::uint32_t(std::uint8_t(bytes[at + 1])) << 16
           | std::uint32_t(std::uint8_t(bytes[at + 2])) << 8 | std::uint32_t(std::uint8_t(bytes[at + 3]));
}

std::uint32_t littleEndian(QByteArrayView bytes, qsizetype at, int count)
{
    std::uint32_t value = 0;
    // The walk goes from the last byte down, so the first byte ends least significant; for
    // example, bytes 01 02 with count 2 give 0x0201.
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | std::uint8_t(bytes[at + i]);
    return value;
}

bool isPixelChunk(QByteArrayView type, std::uint32_t length)
{
    // An upper-case first letter marks a chunk a decoder may not skip.
    if (type[0] >= 'A' && type[0] <= 'Z')
        return true;
    static constexpr QByteArrayView colouring[] = {"tRNS", "gAMA", "cHRM", "sRGB", "sBIT", "bKGD", "pHYs"};
    // An ancillary chunk is kept only when it is a listed colouring chunk of at most 256 data
    // bytes; anything longer is skipped.
    return length <= MaxColouringChunk && std::find(std::begin(colouring), std::end(colouring), type) != std::end(colouring);
}

// At most count bytes, fewer where the device ends first.
QByteArray readUpTo(QIODevice &device, qint64 count)
{
    // On a random-access device the count is clamped to the bytes left, so a huge length field
    // never reaches read as a request.
    if (!device.isSequential())
        count = std::min(count, std::max<qint64>(0, device.size() - device.pos()));
    return device.read(count);
}

} // namespace

std::optional<QByteArray> PngPixelChunks(QIODevice &device)
{
    // The signature itself becomes the start of the kept copy.
    QByteArray kept = device.read(PngSignature.size());
    if (kept != PngSignature)
        return {};
    for (;;) {
        const QByteArray head = device.read(8);
        if (head.size() < 8)
            break;
        const std::uint32_t length = bigEndian32(head, 0);
        // PNG limits a chunk's length to 2^31 - 1; anything larger means this is no PNG.
        if (length > 0x7FFFFFFFu)
            return {};
        const QByteArrayView type(head.constData() + 4, 4);
        // For example, an IHDR chunk with length 13 gives a rest of 17.
        const qint64 rest = qint64(length) + 4; // data and CRC
        if (isPixelChunk(type, length)) {
            const QByteArray body = readUpTo(device, rest);
            kept += head;
            kept += body;
            // A chunk cut short is kept as far as it goes, and the walk ends there.
            if (body.size() < rest)
                break;
        } else if (device.skip(rest) < rest) {
            break;
        }
        // Nothing after IEND is read, so any bytes beyond it stay on the device.
        if (type == "IEND")
            break;
    }
    // A file without IEND still returns what was kept up to its end.
    return kept;
}

qsizetype PngImageLength(QByteArrayView bytes)
{
    if (!bytes.startsWith(PngSignature))
        return 0;
    qsizetype at = PngSignature.size();
    // Each chunk: length, type, data, CRC; the IEND chunk closes the file.
    while (bytes.size() - at >= 12) {
        const std::uint32_t length = bigEndian32(bytes, at);
        // The length is compared with what is left after the 12 bytes of length, type and CRC, so
        // at plus length never overflows.
        if (length > 0x7FFFFFFFu || qsizetype(length) > bytes.size() - at - 12)
            return 0;
        const QByteArrayView type(bytes.data() + at + 4, 4);
        // For example, an IHDR of length 13 moves at from 8 to 33.
        at += 12 + qsizetype(length);
        if (type == "IEND")
            return at;
    }
    return 0;
}

std::optional<TIconPicture> FirstIconPicture(QIODevice &device)
{
    // Peeking and seeking back both need a random-access device.
    if (device.isSequential())
        return {};
    const QByteArray directory = device.peek(IconDirectorySize + IconEntrySize);
    // A picture count of zero, at offset 4, leaves no first picture.
    if (directory.size() < IconDirectorySize + IconEntrySize || littleEndian(directory, 4, 2) == 0)
        return {};
    const QByteArrayView entry = QByteArrayView(directory).sliced(IconDirectorySize);
    const int entryWidth = std::uint8_t(entry[0]);
    const int entryHeight = std::uint8_t(entry[1]);
    const qint64 offset = littleEndian(entry, 12, 4);
    const qint64 start = device.pos();
    // Qt seeks the picture from the device's start, not from the icon's.
    if (!device.seek(offset))
        return {};
    TIconPicture picture;
    const QByteArray header = device.peek(BitmapInfoHeaderSize);
    if (header.startsWith(PngSignature)) {
        picture.PngStart = offset;
    } else if (header.size() == BitmapInfoHeaderSize) {
        const auto width = std::int32_t(littleEndian(header, 4, 4));
        const auto height = std::int32_t(littleEndian(header, 8, 4));
        // A side the directory gives as 0 is taken from the header; the header's height is halved,
        // as Qt takes it.
        picture.BitmapSize = QSize(entryWidth != 0 ? entryWidth : width, entryHeight != 0 ? entryHeight : height / 2);
    }
    // The device is put back before the check, so its position is restored even when no picture
    // was found.
    if (!device.seek(start) || (picture.PngStart < 0 && picture.BitmapSize.isEmpty()))
        return {};
    return picture;
}
