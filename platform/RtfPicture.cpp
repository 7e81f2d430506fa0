#include "RtfPicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <cstdint>

namespace {

std::uint32_t readUInt32(QByteArrayView data, qsizetype offset)
{
    if (offset < 0 || offset + 4 > data.size())
        return 0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.data() + offset);
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
           | std::uint32_t(bytes[3]) << 24;
}

std::uint16_t readUInt16(QByteArrayView data, qsizetype offset)
{
    if (offset < 0 || offset + 2 > data.size())
        return 0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.data() + offset);
    return std::uint16_t(bytes[0] | bytes[1] << 8);
}

void appendUInt32(QByteArray &bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((value >> shift) & 0xFF));
}

QImage readBounded(QByteArray data, const char *format)
{
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > RtfPicture::MaxPixels)
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

}

namespace RtfPicture {

QImage decode(Kind kind, QByteArrayView data)
{
    if (data.isEmpty() || data.size() > MaxDataBytes)
        return {};
    switch (kind) {
    case Kind::Png:
        return readBounded(data.toByteArray(), "PNG");
    case Kind::Jpeg:
        return readBounded(data.toByteArray(), "JPEG");
    case Kind::DeviceIndependentBitmap:
        return decodeDeviceIndependentBitmap(data);
    case Kind::Unknown:
        // Some writers leave out the kind; the data may still name its format.
        return readBounded(data.toByteArray(), nullptr);
    case Kind::Metafile:
        break;
    }
    return {};
}

QImage decodeDeviceIndependentBitmap(QByteArrayView data)
{
    const std::uint32_t headerSize = readUInt32(data, 0);
    const bool core = headerSize == 12;
    if (!core && (headerSize < 40 || headerSize > 124))
        return {};
    const int bitCount = core ? readUInt16(data, 10) : readUInt16(data, 14);
    const std::uint32_t compression = core ? 0 : readUInt32(data, 16);
    std::uint32_t colours = core ? 0 : readUInt32(data, 32);
    if (colours > 256)
        return {};
    if (colours == 0 && bitCount >= 1 && bitCount <= 8)
        colours = 1u << bitCount;
    qsizetype offset = 14 + qsizetype(headerSize) + qsizetype(colours) * (core ? 3 : 4);
    if (headerSize == 40 && compression == 3)
        offset += 12; // the three colour masks follow a short header
    else if (headerSize == 40 && compression == 6)
        offset += 16;
    if (offset > 14 + data.size())
        return {};

    QByteArray file("BM");
    appendUInt32(file, std::uint32_t(14 + data.size()));
    appendUInt32(file, 0);
    appendUInt32(file, std::uint32_t(offset));
    file.append(data.data(), data.size());
    return readBounded(file, "BMP");
}

QByteArray encodePng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    if (!writer.write(image))
        return {};
    return bytes;
}

}
