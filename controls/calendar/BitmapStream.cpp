/*
 * Builds, reads back and samples uncompressed Windows bitmap files held in byte arrays, writing
 * with BinaryWriter and parsing with BinaryReader over a 14-byte file header and a 40-byte info
 * header. MakeBitmap lays out the colour bytes in the reverse of the order in which PixelColor
 * reassembles them, so any pixel of a made bitmap reads back as the fill colour.
 */
#include "BitmapStream.h"

#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;

// Rows are padded to whole 32-bit words: width 5 at 24 bits is 120 bits, (120 + 31) / 32 = 4
// words, so 16 bytes.
qint64 rowStride(qint64 width, int bitsPerPixel)
{
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

}

namespace BitmapStream {

QByteArray MakeBitmap(int width, int height, TColor fill)
{
    const qint64 stride = rowStride(width, 24);
    const qint64 pixelBytes = stride * height;
    BinaryWriter writer;
    writer.writeUInt8('B');
    writer.writeUInt8('M');
    writer.writeUInt32(std::uint32_t(FileHeaderSize + InfoHeaderSize + pixelBytes));
    writer.writeUInt32(0);
    writer.writeUInt32(FileHeaderSize + InfoHeaderSize);
    writer.writeUInt32(InfoHeaderSize);
    writer.writeInt32(width);
    // A positive height stores rows bottom-up, which PixelColor undoes.
    writer.writeInt32(height);
    writer.writeUInt16(1);
    writer.writeUInt16(24);
    writer.writeUInt32(0);
    writer.writeUInt32(std::uint32_t(pixelBytes));
    writer.writeInt32(0);
    writer.writeInt32(0);
    writer.writeUInt32(0);
    writer.writeUInt32(0);
    QByteArray row;
    // One padded row is built once and written height times; the colour's byte 2 goes first and
    // byte 0 last.
    for (int x = 0; x < width; ++x) {
        row.append(char((fill >> 16) & 0xFF));
        row.append(char((fill >> 8) & 0xFF));
        row.append(char(fill & 0xFF));
    }
    row.append(QByteArray(stride - row.size(), '\0'));
    for (int y = 0; y < height; ++y)
        writer.writeBytes(row);
    return writer.bytes();
}

bool ReadBitmap(BinaryReader &reader, QByteArray &bitmap)
{
    const QByteArrayView header = reader.peek(FileHeaderSize);
    if (header.size() < FileHeaderSize || header[0] != 'B' || header[1] != 'M') {
        reader.fail();
        return false;
    }
    // The file size is little-endian in bytes 2 to 5. Clamping means a declared 0 reads just the
    // 14 header bytes, and an oversized value reads whatever remains.
    const auto declared = std::uint32_t(std::uint8_t(header[2])) | std::uint32_t(std::uint8_t(header[3])) << 8
                          | std::uint32_t(std::uint8_t(header[4])) << 16 | std::uint32_t(std::uint8_t(header[5])) << 24;
    const qint64 size = std::clamp<qint64>(declared, FileHeaderSize, reader.remaining());
    bitmap = reader.readBytes(size);
    return reader.ok();
}

TColor PixelColor(const QByteArray &bitmap, int x, int y, TColor fallback)
{
    BinaryReader reader(bitmap);
    // Skips the signature, the file size and the reserved field to reach the pixel-data offset.
    if (!reader.skip(10))
        return fallback;
    const std::uint32_t pixelOffset = reader.readUInt32();
    const std::uint32_t infoSize = reader.readUInt32();
    const std::int32_t width = reader.readInt32();
    const std::int32_t height = reader.readInt32();
    reader.readUInt16();
    const std::uint16_t bits = reader.readUInt16();
    const std::uint32_t compression = reader.readUInt32();
    if (!reader.ok() || infoSize < InfoHeaderSize || compression != 0 || (bits != 24 && bits != 32))
        return fallback;
    // Symbols are tiny; a huge size is a damaged header, not a picture.
    constexpr qint64 MaxSide = 1 << 16;
    const qint64 rows = std::abs(qint64(height));
    if (x < 0 || y < 0 || x >= width || y >= rows || width > MaxSide || rows > MaxSide)
        return fallback;
    // Bottom-up storage puts y = 0 of a 3-row bitmap in stored row 2. For 24 bits, width 5 and
    // offset 54, pixel (2, 0) is at 54 + 2 * 16 + 6 = 92.
    const qint64 storedRow = height > 0 ? rows - 1 - y : y;
    const qint64 at = qint64(pixelOffset) + storedRow * rowStride(width, bits) + qint64(x) * (bits / 8);
    if (at < 0 || at + 3 > bitmap.size())
        return fallback;
    const auto byte = [&](qint64 i) { return TColor(std::uint8_t(bitmap[i])); };
    return byte(at + 2) | byte(at + 1) << 8 | byte(at) << 16;
}

}
