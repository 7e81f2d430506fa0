/*
 * Turns the bytes of an RTF picture into a QImage and back. decode() routes by kind: PNG and JPEG
 * go straight to ReadBoundedPicture, a device-independent bitmap gets a 14-byte bitmap file header
 * put in front, and the two metafile kinds are walked record by record until the first record
 * holding a bitmap decodes. Every path shares the box and the tooLarge flag, so a picture refused
 * for its size stops a metafile walk instead of letting it try later records. keptPicture() holds
 * PNG and JPEG data undecoded, encodePng() writes pictures for saving, and pageLength() turns
 * twips into bounded page lengths.
 */
#include "RtfPicture.h"

#include "platform/BoundedPicture.h"
#include "platform/DocumentImages.h"
#include "platform/QtOutOfMemory.h"
#include "platform/RichTextMeasure.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

namespace {

// Reads a little-endian 32-bit value; an offset whose four bytes do not all lie inside the data
// gives 0, so a truncated header reads as 0 instead of reading past the end.
std::uint32_t readUInt32(QByteArrayView data, qsizetype offset)
{
    if (offset < 0 || offset + 4 > data.size())
        return 0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.data() + offset);
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
           | std::uint32_t(bytes[3]) << 24;
}

// The 16-bit counterpart, low byte first, likewise 0 when out of range.
std::uint16_t readUInt16(QByteArrayView data, qsizetype offset)
{
    if (offset < 0 || offset + 2 > data.size())
        return 0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.data() + offset);
    return std::uint16_t(bytes[0] | bytes[1] << 8);
}

// Appends the value low byte first, as the bitmap file header stores it.
void appendUInt32(QByteArray &bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((value >> shift) & 0xFF));
}


}

namespace RtfPicture {

// tooLarge is cleared first so that a caller sees true only when this call refused the picture;
// empty data and data over MaxDataBytes give a null image without setting it.
QImage decode(Kind kind, QByteArrayView data, QSize box, bool *tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    if (data.isEmpty() || data.size() > MaxDataBytes)
        return {};
    switch (kind) {
    case Kind::Png:
        return ReadBoundedPicture(data.toByteArray(), "PNG", box, tooLarge);
    case Kind::Jpeg:
        return ReadBoundedPicture(data.toByteArray(), "JPEG", box, tooLarge);
    case Kind::DeviceIndependentBitmap:
        return decodeDeviceIndependentBitmap(data, box, tooLarge);
    case Kind::Unknown: {
        // Some writers leave out the kind; the data may still begin as one
        // of the kinds RTF holds.
        const QByteArray format = PictureKindOf(data);
        // Only PNG, JPEG and BMP signatures are decoded here; any other kind PictureKindOf reports
        // gives a null image.
        if (format != "png" && format != "jpeg" && format != "bmp")
            return {};
        return ReadBoundedPicture(data.toByteArray(), format.constData(), box, tooLarge);
    }
    case Kind::WindowsMetafile:
        return bitmapOfWindowsMetafile(data, box, tooLarge);
    case Kind::EnhancedMetafile:
        return bitmapOfEnhancedMetafile(data, box, tooLarge);
    case Kind::Unsupported:
        break;
    }
    return {};
}

// The result carries the kind name, the bytes PictureBytesDecoded returns and the size
// KeptPictureUseOf fills in; device-independent bitmaps and metafiles never qualify, since named
// stays empty for them.
std::optional<TKeptPicture> keptPicture(Kind kind, const QByteArray &data, QSize box)
{
    // Data of no named kind tells its kind itself, as where it is decoded.
    QByteArray named;
    if (kind == Kind::Png)
        named = QByteArrayLiteral("png");
    else if (kind == Kind::Jpeg)
        named = QByteArrayLiteral("jpeg");
    else if (kind == Kind::Unknown)
        named = PictureKindOf(data);
    if ((named != "png" && named != "jpeg") || data.size() > MaxDataBytes)
        return std::nullopt;
    // Written back as it is kept: nothing after a JPEG picture's end.
    TKeptPicture kept{named, PictureBytesDecoded(data), {}};
    // Any other answer from KeptPictureUseOf means the picture is not kept undecoded, and the
    // caller decodes it instead.
    if (KeptPictureUseOf(kept.Bytes, named.constData(), box, &kept.Size) != TKeptPictureUse::DecodedAtEachUse)
        return std::nullopt;
    // Held in no more than the bytes it is charged.
    kept.Bytes.squeeze();
    return kept;
}

// Rebuilds the bitmap file header by working out where the pixels start: after the 14-byte file
// header, the info header and the palette. The 12-byte core header has 3-byte palette entries and
// no colour count; the others have 4-byte entries. Example: a 40-byte header at 8 bits with a
// colour count of 0 gets 256 entries, so the pixels start at 14 + 40 + 1024 = 1078.
QImage decodeDeviceIndependentBitmap(QByteArrayView data, QSize box, bool *tooLarge)
{
    const std::uint32_t headerSize = readUInt32(data, 0);
    const bool core = headerSize == 12;
    if (!core && (headerSize < 40 || headerSize > 124))
        return {};
    const int bitCount = core ? readUInt16(data, 10) : readUInt16(data, 14);
    const std::uint32_t compression = core ? 0 : readUInt32(data, 16);
    std::uint32_t colours = core ? 0 : readUInt32(data, 32);
    // A palette count over 256 is rejected before it can push the pixel offset far out.
    if (colours > 256)
        return {};
    // A count of 0 at 1 to 8 bits per pixel means a full palette of 2 to the power of the bit
    // count.
    if (colours == 0 && bitCount >= 1 && bitCount <= 8)
        colours = 1u << bitCount;
    qsizetype offset = 14 + qsizetype(headerSize) + qsizetype(colours) * (core ? 3 : 4);
    // Only with a 40-byte header do the masks lie between header and palette and move the pixels:
    // 12 bytes for compression 3, 16 for compression 6.
    if (headerSize == 40 && compression == 3)
        offset += 12; // the three colour masks follow a short header
    else if (headerSize == 40 && compression == 6)
        offset += 16;
    // An offset beyond the end of the file being built means the palette claims more than the data
    // holds.
    if (offset > 14 + data.size())
        return {};

    // The 14-byte file header: the signature, the whole file size, a reserved zero and the pixel
    // offset, followed by the data unchanged.
    QByteArray file("BM");
    appendUInt32(file, std::uint32_t(14 + data.size()));
    appendUInt32(file, 0);
    appendUInt32(file, std::uint32_t(offset));
    file.append(data.data(), data.size());
    return ReadBoundedPicture(file, "BMP", box, tooLarge);
}

QImage bitmapOfWindowsMetafile(QByteArrayView data, QSize box, bool *tooLarge)
{
    // Records that draw a bitmap, with the bytes before the bitmap in each.
    constexpr std::uint16_t StretchDib = 0x0F43;
    constexpr std::uint16_t DibStretchBlt = 0x0B41;
    constexpr std::uint16_t DibBitBlt = 0x0940;
    constexpr std::uint16_t SetDibToDevice = 0x0D33;

    // The placeable header is skipped only when its signature is present; the metafile header's
    // size, in 16-bit words, sits at its second word.
    qsizetype position = readUInt32(data, 0) == 0x9AC6CDD7u ? 22 : 0; // the placeable header
    position += qsizetype(readUInt16(data, position + 2)) * 2;      // the metafile header
    while (position + 6 <= data.size()) {
        // Each record gives its size in words at its start and its function after it; a size under
        // 6 bytes, a zero function or a size past the data ends the walk, so a bad record can
        // neither loop nor overrun.
        const qint64 size = qint64(readUInt32(data, position)) * 2;
        const std::uint16_t function = readUInt16(data, position + 4);
        if (size < 6 || function == 0 || size > data.size() - position)
            break;
        qsizetype parameters = -1;
        if (function == StretchDib)
            parameters = 22;
        else if (function == DibStretchBlt)
            parameters = 20;
        else if (function == DibBitBlt)
            parameters = 16;
        else if (function == SetDibToDevice)
            parameters = 18;
        // The bitmap is whatever follows the parameters up to the record's end, and a record too
        // short to hold any is skipped. Example: a StretchDib record of 100 bytes hands its last
        // 100 - 6 - 22 = 72 bytes to the bitmap decoder.
        if (parameters >= 0 && 6 + parameters < size) {
            const QImage image =
                decodeDeviceIndependentBitmap(data.sliced(position + 6 + parameters, size - 6 - parameters), box, tooLarge);
            // A bitmap that fails to decode lets the walk go on; one refused as too large ends it,
            // with tooLarge left set for the caller.
            if (!image.isNull() || (tooLarge && *tooLarge))
                return image;
        }
        position += size;
    }
    return {};
}

// Walks records by their 32-bit type and byte size until the end-of-file record. A StretchDiBits
// record holds, at offsets 48 to 60 from its own start, where its bitmap header and its bits lie
// and how long each is; the two pieces are joined into one device-independent bitmap.
QImage bitmapOfEnhancedMetafile(QByteArrayView data, QSize box, bool *tooLarge)
{
    constexpr std::uint32_t StretchDiBits = 81;
    constexpr std::uint32_t EndOfFile = 14;
    qsizetype position = 0;
    while (position + 8 <= data.size()) {
        const std::uint32_t type = readUInt32(data, position);
        const qint64 size = readUInt32(data, position + 4);
        if (size < 8 || size > data.size() - position || type == EndOfFile)
            break;
        if (type == StretchDiBits && size >= 80) {
            const QByteArrayView record = data.sliced(position, size);
            const qint64 headerOffset = readUInt32(record, 48);
            const qint64 headerSize = readUInt32(record, 52);
            const qint64 bitsOffset = readUInt32(record, 56);
            const qint64 bitsSize = readUInt32(record, 60);
            // Both pieces must lie inside the record; offsets and sizes are read as 32-bit values
            // into qint64, so their sums cannot overflow.
            if (headerOffset + headerSize <= size && bitsOffset + bitsSize <= size) {
                QByteArray bitmap = record.sliced(headerOffset, headerSize).toByteArray();
                bitmap += record.sliced(bitsOffset, bitsSize);
                const QImage image = decodeDeviceIndependentBitmap(bitmap, box, tooLarge);
                if (!image.isNull() || (tooLarge && *tooLarge))
                    return image;
            }
        }
        position += size;
    }
    return {};
}

QByteArray encodePng(const QImage &image)
{
    if (image.isNull())
        return {};
    // The bytes grow in a QBuffer over this QByteArray and are returned once the writer has
    // finished.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    // Only memory refuses a picture written into memory; a document is never
    // written as if whole without it.
    if (!CallImageWriter(image, [&] { return writer.write(image); }))
        throw std::bad_alloc();
    return bytes;
}

// Example: 1440 twips give 96 pixels, then clamped into lowest to MaxPageLength; a non-finite
// result gives lowest.
double pageLength(double twips, double lowest)
{
    const double pixels = twipsToPixels(twips);
    return std::isfinite(pixels) ? std::clamp(pixels, lowest, double(MaxPageLength)) : lowest;
}

}
