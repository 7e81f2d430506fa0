#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <initializer_list>

// Pictures made at run time: large ones compressed in a few kilobytes, and
// JPEG headers whose frame and first scan say what a decoder will do.
namespace PictureFixtures {

inline QImage blank(int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    image.fill(0);
    return image;
}

// The image written in format; progressive asks a JPEG writer for progressive scans.
inline QByteArray encoded(const QImage &image, const char *format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image))
        return {};
    return bytes;
}

// Start of image, a frame (SOF0 to SOF15 by its marker byte) of the given
// size and components, and the head of a first scan over scanComponents.
inline QByteArray jpegHeader(unsigned char frameMarker, int width, int height, int components, int scanComponents)
{
    QByteArray bytes("\xFF\xD8\xFF", 3);
    const auto append = [&bytes](std::initializer_list<int> values) {
        for (const int value : values)
            bytes += char(value);
    };
    bytes += char(frameMarker);
    const int frameLength = 8 + 3 * components;
    append({frameLength >> 8, frameLength & 0xFF, 8, height >> 8, height & 0xFF, width >> 8, width & 0xFF,
            components});
    for (int c = 1; c <= components; ++c)
        append({c, 0x11, 0});
    const int scanLength = 6 + 2 * scanComponents;
    append({0xFF, 0xDA, scanLength >> 8, scanLength & 0xFF, scanComponents});
    for (int c = 1; c <= scanComponents; ++c)
        append({c, 0});
    append({0, 63, 0});
    return bytes;
}

} // namespace PictureFixtures
