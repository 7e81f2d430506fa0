#include "platform/BoundedPicture.h"

#include <QIODevice>
#include <QImageIOHandler>
#include <QImageReader>

#include <algorithm>

namespace {

// The frame and first scan follow the application segments (Exif, colour
// profiles), which take a few hundred kilobytes at most.
constexpr qint64 JpegHeaderWindow = 1024 * 1024;

constexpr unsigned char BaselineFrame = 0xC0;
constexpr unsigned char ExtendedSequentialFrame = 0xC1;
constexpr unsigned char StartOfScan = 0xDA;
constexpr unsigned char EndOfImage = 0xD9;

unsigned char byteAt(QByteArrayView bytes, qsizetype at)
{
    return static_cast<unsigned char>(bytes[at]);
}

// SOF0 to SOF15, without DHT, JPG and DAC, which share the range.
bool isFrameMarker(unsigned char marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: TEM and the restart markers.
bool isStandaloneMarker(unsigned char marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

} // namespace

std::optional<TJpegFrame> JpegFrameOf(QByteArrayView bytes)
{
    if (bytes.size() < 4 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8)
        return {};
    std::optional<TJpegFrame> frame;
    unsigned char frameMarker = 0;
    qsizetype at = 2;
    while (at + 4 <= bytes.size()) {
        if (byteAt(bytes, at) != 0xFF)
            return {};
        const unsigned char marker = byteAt(bytes, at + 1);
        if (marker == 0xFF) {
            ++at; // a fill byte
            continue;
        }
        if (isStandaloneMarker(marker)) {
            at += 2;
            continue;
        }
        if (marker == EndOfImage)
            return {};
        const int length = byteAt(bytes, at + 2) << 8 | byteAt(bytes, at + 3);
        const qsizetype body = at + 4;
        if (length < 2)
            return {};
        if (isFrameMarker(marker)) {
            // Precision, height, width, then the number of components.
            if (body + 6 > bytes.size() || byteAt(bytes, body + 5) == 0)
                return {};
            frame = TJpegFrame{byteAt(bytes, body + 5), false};
            frameMarker = marker;
        } else if (marker == StartOfScan) {
            if (!frame || body >= bytes.size())
                return {};
            // libjpeg keeps the whole picture's coefficients unless the first
            // scan is sequential and holds every component.
            frame->OnePass = (frameMarker == BaselineFrame || frameMarker == ExtendedSequentialFrame)
                             && byteAt(bytes, body) == frame->Components;
            return frame;
        }
        at += 2 + length;
    }
    return {};
}

QImage ReadBoundedPicture(QImageReader &reader, QSize box, bool *tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    QIODevice *device = reader.device();
    if (!device)
        return {};
    reader.setAllocationLimit(PictureAllocationLimitMB);
    std::optional<TJpegFrame> jpegFrame;
    if (device->peek(3) == QByteArrayView("\xFF\xD8\xFF")) {
        jpegFrame = JpegFrameOf(device->peek(JpegHeaderWindow));
        if (!jpegFrame)
            return {};
    }
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    const bool shrinks =
        box.isValid() && !box.isEmpty() && (size.width() > box.width() || size.height() > box.height());
    // Only libjpeg shrinks a one-pass picture before it holds it whole; the
    // PNG decoder does so for pictures of 32 bits only, though it says it can
    // for all, so its pixels count whole.
    const bool onePassJpeg = jpegFrame && jpegFrame->OnePass;
    const bool shrinksWhileDecoding = shrinks && onePassJpeg;
    const qint64 pixels = qint64(size.width()) * size.height();
    const qint64 depthFactor = std::max(1, (QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel() + 31) / 32);
    qint64 weight = shrinksWhileDecoding ? 0 : pixels * depthFactor;
    if (jpegFrame && !onePassJpeg)
        weight = std::max(weight, pixels * jpegFrame->Components);
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide || weight > MaxPicturePixels) {
        if (tooLarge)
            *tooLarge = true;
        return {};
    }
    const QSize fitted = shrinks ? size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)) : size;
    if (shrinks && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(fitted);
    QImage picture;
    if (!reader.read(&picture))
        return {};
    if (shrinks && picture.size() != fitted)
        picture = picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture;
}
