#include "platform/PictureCost.h"

#include <algorithm>
#include <cmath>

namespace {

qint64 pixelsOf(QSize size)
{
    return qint64(size.width()) * size.height();
}

int bitsOf(QImage::Format format)
{
    return format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
}

// Qt scales through 64 bits a pixel what holds more than 8 bits a channel.
bool isDeep(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_Grayscale16:
        return true;
    default:
        return bitsOf(format) > 32;
    }
}

// The forms Qt's smooth scaling takes as they are; any other is scaled
// through a copy of 32 bits a pixel, or 64 for a deep one, which the door
// makes itself (ScalingFormatOf).
bool isScaledAsItIs(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64_Premultiplied:
        return true;
    default:
        return false;
    }
}

qint64 alignedTo(int value, int step)
{
    return (qint64(value) + step - 1) / step * step;
}

// Qt asks libjpeg for the smallest scale of eighths that keeps the picture
// at least as large as fitted; libjpeg rounds its sides up.
QSize jpegDecodedSize(QSize size, QSize fitted)
{
    if (fitted == size)
        return size;
    const double factor =
        std::min(double(size.width()) / fitted.width(), double(size.height()) / fitted.height());
    const int eighths = std::clamp(int(std::ceil(8 / factor)), 1, 8);
    return QSize(int((qint64(size.width()) * eighths + 7) / 8), int((qint64(size.height()) * eighths + 7) / 8));
}

} // namespace

QImage::Format ScalingFormatOf(QImage::Format format, bool hasAlpha)
{
    if (isScaledAsItIs(format))
        return format;
    if (isDeep(format))
        return QImage::Format_RGBA64_Premultiplied;
    return hasAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

qint64 PictureBytesOf(QSize size, QImage::Format format)
{
    const qint64 rowBytes = (qint64(size.width()) * bitsOf(format) + 31) / 32 * 4;
    return rowBytes * size.height();
}

TPictureCost PictureCostOf(const TPictureDecoding &decoding, QSize fitted)
{
    const bool jpeg = decoding.JpegComponents > 0;
    QImage::Format format = decoding.Format;
    if (jpeg)
        format = decoding.JpegComponents == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB32;
    TPictureCost cost;
    cost.Decoded = jpeg ? jpegDecodedSize(decoding.Size, fitted) : decoding.Size;
    const qint64 decodedBytes = PictureBytesOf(cost.Decoded, format);
    qint64 peak = decoding.HeldBytes + decodedBytes;
    // libjpeg keeps every coefficient of a picture it decodes in more than one
    // pass, two bytes a sample, each component counted at the frame's full
    // size in whole blocks of the largest unit, whatever the scale.
    if (jpeg && !decoding.JpegOnePass)
        peak += alignedTo(decoding.Size.width(), 32) * alignedTo(decoding.Size.height(), 32)
                * decoding.JpegComponents * 2;
    const bool deep = isDeep(format);
    const qint64 keptPerPixel = deep ? 8 : 4;
    if (cost.Decoded != fitted) {
        if (!isScaledAsItIs(format)) {
            peak += pixelsOf(cost.Decoded) * keptPerPixel;
            // Qt's JPEG decoder scales what it decoded as a shared picture,
            // which turning it copies first.
            if (jpeg)
                peak += decodedBytes;
        }
        cost.KeptBytes = pixelsOf(fitted) * keptPerPixel;
        peak += cost.KeptBytes;
    } else {
        cost.KeptBytes = std::max(PictureBytesOf(fitted, format), pixelsOf(fitted) * keptPerPixel);
        if (bitsOf(format) < 32)
            peak += pixelsOf(fitted) * 4;
    }
    cost.PeakBytes = peak;
    return cost;
}
