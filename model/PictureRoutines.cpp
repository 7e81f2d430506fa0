/*
 * Resizes pictures with a separable Lanczos-3 filter and works out the sizes they are fitted or
 * scaled to, with an optional white frame. The resampler builds one weight table per axis in
 * contributions and runs resamplePass twice, rows then columns, on premultiplied pixels. At the
 * end it converts back to a plain 32-bit format. Beside that sit text helpers for durations and
 * digit strings, a length check for BMP files inside a byte stream, and encoders that turn any
 * failed write into std::bad_alloc.
 */
#include "model/PictureRoutines.h"

#include "platform/BoundedPicture.h"
#include "platform/QtOutOfMemory.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <numbers>
#include <vector>

namespace {

constexpr double LanczosRadius = 3.0;

// The windowed sinc 3·sin(πx)·sin(πx/3)/(πx)² is zero from the radius on. Near 0 it returns 1,
// where the formula would divide zero by zero. At x = 0.5 it gives 3·1·0.5/2.467 ≈ 0.608.
double lanczos3(double x)
{
    x = std::fabs(x);
    if (x < 1e-9)
        return 1.0;
    if (x >= LanczosRadius)
        return 0.0;
    const double px = std::numbers::pi * x;
    return LanczosRadius * std::sin(px) * std::sin(px / LanczosRadius) / (px * px);
}

// The source pixels and weights that make up each target pixel along one axis.
struct Contribution {
    int first = 0;
    std::vector<float> weights;
};

// Maps each target pixel's centre back into source coordinates and weighs the source pixels within
// the filter's reach, clipped to the image. Shrinking 120 pixels to 60 gives scale 0.5, stretch 2
// and support 6, so target pixel 0 centres at 1.0 and takes source pixels 0 to 7.
std::vector<Contribution> contributions(int sourceLength, int targetLength)
{
    std::vector<Contribution> result(static_cast<std::size_t>(targetLength));
    const double scale = double(targetLength) / double(sourceLength);
    // Shrinking widens the filter so that every source pixel counts.
    const double stretch = scale < 1.0 ? 1.0 / scale : 1.0;
    const double support = LanczosRadius * stretch;
    for (int i = 0; i < targetLength; ++i) {
        const double center = (i + 0.5) / scale;
        const int first = std::max(0, int(std::floor(center - support)));
        const int last = std::min(sourceLength - 1, int(std::ceil(center + support)));
        Contribution &c = result[std::size_t(i)];
        c.first = first;
        double sum = 0;
        for (int j = first; j <= last; ++j) {
            const double w = lanczos3((j + 0.5 - center) / stretch);
            c.weights.push_back(float(w));
            sum += w;
        }
        // The weights are normalised to sum to 1, so flat areas keep their brightness, also at the
        // edges where the window is cut off.
        if (sum != 0) {
            for (float &w : c.weights)
                w = float(w / sum);
        }
    }
    return result;
}

std::uint8_t clampChannel(float value)
{
    // Lanczos lobes go negative, so sums can fall below 0 or pass 255; rounding and then clamping
    // keeps a valid byte.
    return std::uint8_t(std::clamp(std::lround(value), 0L, 255L));
}

// One pass along rows (horizontal) or columns; pixels are premultiplied ARGB.
QImage resamplePass(const QImage &source, int targetLength, bool horizontal)
{
    const int width = horizontal ? targetLength : source.width();
    const int height = horizontal ? source.height() : targetLength;
    QImage target(width, height, QImage::Format_ARGB32_Premultiplied);
    // Pixels are read as QRgb words, so the source must be in a 32-bit format; ResampleLanczos3
    // converts it before calling.
    const auto table = contributions(horizontal ? source.width() : source.height(), targetLength);
    for (int y = 0; y < height; ++y) {
        auto *out = reinterpret_cast<QRgb *>(target.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const Contribution &c = table[std::size_t(horizontal ? x : y)];
            float a = 0, r = 0, g = 0, b = 0;
            for (std::size_t k = 0; k < c.weights.size(); ++k) {
                const int at = c.first + int(k);
                // Horizontal passes walk along row y, vertical ones down column x.
                const QRgb pixel = horizontal ? reinterpret_cast<const QRgb *>(source.constScanLine(y))[at]
                                              : reinterpret_cast<const QRgb *>(source.constScanLine(at))[x];
                const float w = c.weights[k];
                a += w * float(qAlpha(pixel));
                r += w * float(qRed(pixel));
                g += w * float(qGreen(pixel));
                b += w * float(qBlue(pixel));
            }
            // Premultiplied channels never exceed alpha.
            const std::uint8_t alpha = clampChannel(a);
            // Premultiplied pixels keep transparent areas from bleeding their colour into
            // neighbours.
            out[x] = qRgba(std::min(clampChannel(r), alpha), std::min(clampChannel(g), alpha),
                           std::min(clampChannel(b), alpha), alpha);
        }
    }
    return target;
}

} // namespace

QSize FittedPictureSize(QSize sourceSize, QSize box)
{
    // A box at least as tall as wide is returned whole, and the picture is stretched into it. In a
    // wider box the source's aspect decides: a 100×50 box with a 200×150 source gives 67×50, and
    // with a 400×100 source it gives 100×25. Each side is at least 1.
    if (sourceSize.isEmpty() || box.isEmpty())
        return box;
    const double a = double(box.height()) / double(box.width());
    const double b = double(sourceSize.height()) / double(sourceSize.width());
    if (a >= 1.0)
        return box;
    if (b >= a)
        return QSize(std::max(1, int(std::lround(box.height() / b))), box.height());
    return QSize(box.width(), std::max(1, int(std::lround(box.width() * b))));
}

QSize ScaledPictureSize(QSize sourceSize, int maxSize)
{
    // The longer side becomes maxSize: 300×600 with maxSize 100 gives 50×100, and 600×300 gives
    // 100×50. An empty source or a maxSize below 1 gives an empty size.
    if (sourceSize.isEmpty() || maxSize < 1)
        return {};
    const double r = double(sourceSize.height()) / double(sourceSize.width());
    if (r > 1.0)
        return QSize(std::max(1, int(std::lround(maxSize / r))), maxSize);
    return QSize(maxSize, std::max(1, int(std::lround(r * maxSize))));
}

QImage ResampleLanczos3(const QImage &source, QSize size)
{
    // A null source or an empty size gives a null image. The result is ARGB32 when the source has
    // an alpha channel, otherwise RGB32.
    if (source.isNull() || size.isEmpty())
        return {};
    const QImage premultiplied = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // At its own size the filter takes every pixel alone; copied group
    // pictures come this way on every import.
    if (size == source.size())
        return premultiplied.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Width first, then height, each pass with its own weight table.
    const QImage wide = resamplePass(premultiplied, size.width(), true);
    const QImage result = resamplePass(wide, size.height(), false);
    return result.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QImage PictureKeptFor(const QImage &source, QSize shownSize)
{
    // Areas are compared in 64 bits so large pictures cannot overflow int. Only a picture with
    // more pixels than shown is resampled, for example 4000×3000 shown at 400×300.
    if (qint64(shownSize.width()) * shownSize.height() < qint64(source.width()) * source.height())
        return ResampleLanczos3(source, shownSize);
    return source;
}

void CopyPictureFitted(const QImage &source, QImage &target)
{
    if (source.isNull() || target.size().isEmpty())
        return;
    // The target's size only serves as the box. The target is replaced by the resampled image,
    // which may be smaller than the box, and a null source or empty target leaves it untouched.
    target = ResampleLanczos3(source, FittedPictureSize(source.size(), target.size()));
}

void CopyPictureScaled(const QImage &source, QImage &target, int maxSize)
{
    const QSize box = ScaledPictureSize(source.size(), maxSize);
    if (box.isEmpty())
        return;
    // The target first takes the scaled size, so that size serves as the box for the fit.
    target = QImage(box, QImage::Format_RGB32);
    CopyPictureFitted(source, target);
}

void CopyPictureScaledFramed(const QImage &source, QImage &target, int maxSize, int penWidth)
{
    CopyPictureScaled(source, target, maxSize);
    if (penWidth < 1 || target.isNull())
        return;
    // The stroke is centred on its path, so the rectangle is inset by half the pen: a pen of 4 on
    // 100×50 draws from (2,2) to (98,48).
    const int h = penWidth / 2;
    QPainter painter(&target);
    QPen pen(Qt::white);
    pen.setWidth(penWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(h, h), QPoint(target.width() - h, target.height() - h)));
}

QString DurationText(bool withUnit, double seconds)
{
    // Durations come from files and typed text; anything beyond a century counts as none.
    constexpr double Longest = 100.0 * 366 * 86400;
    // Fractions of a second are cut toward zero. A value that is not finite or is past the limit
    // becomes 0 and shows as 00:00.
    const std::int64_t s = std::isfinite(seconds) && std::fabs(seconds) < Longest ? std::int64_t(seconds) : 0;
    const std::int64_t hours = s / 3600;
    const std::int64_t minutes = (s % 3600) / 60;
    // Whole days appear only when the seconds make whole days with no minutes: 172800 gives 2
    // days, 5400 gives 01:30 and 90000 gives 25:00.
    if (hours > 0 && hours % 24 == 0 && minutes == 0) {
        const QString days = QString::number(hours / 24);
        return withUnit ? days + QStringLiteral(" Tage") : days;
    }
    const auto twoDigits = [](std::int64_t value) {
        const QString digits = QString::number(value < 0 ? -value : value);
        const QString padded = digits.size() < 2 ? QLatin1Char('0') + digits : digits;
        return value < 0 ? QLatin1Char('-') + padded : padded;
    };
    const QString text = twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes);
    return withUnit ? text + QStringLiteral(" h") : text;
}

double SecondsToDays(double seconds)
{
    return seconds / 86400.0;
}

QString FloatDigitsText(double value)
{
    // Fifteen significant digits are formatted, then sign, point and exponent marks are all
    // dropped: 12.5 gives 125, and 1e20, written 1e+20, gives 120.
    const QString general = QString::number(value, 'g', 15);
    QString digits;
    for (const QChar c : general) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

namespace {

std::uint32_t littleEndian32(QByteArrayView bytes, qsizetype at)
{
    // The four bytes from at, lowest first.
    return std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8
           | std::uint32_t(std::uint8_t(bytes[at + 2])) << 16 | std::uint32_t(std::uint8_t(bytes[at + 3])) << 24;
}

} // namespace

qsizetype BmpImageLength(QByteArrayView bytes)
{
    // File header (14 bytes) and at least the smallest info header (12 bytes).
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M')
        return 0;
    // The file header's size field at offset 2 holds the whole file's length. It is returned only
    // when it covers the headers and fits in the bytes given, for example 4854 of 5000 bytes.
    const std::uint32_t size = littleEndian32(bytes, 2);
    if (size < 26 || qint64(size) > qint64(bytes.size()))
        return 0;
    return qsizetype(size);
}

QImage DecodePicture(const QByteArray &bytes, const char *format, QSize box, bool *tooLarge)
{
    return ReadBoundedPicture(bytes, format, box, tooLarge);
}

TPictureRead ReadPictureFile(const QString &fileName, QSize box)
{
    // The name's suffix is tried first, as for a reader given the name.
    return ReadBoundedPictureFile(fileName, box, QFileInfo(fileName).suffix().toLatin1().constData());
}

namespace {

// Only memory can refuse a picture written into memory, and libpng and the
// pixel conversions give up so without a throw: the write the picture belongs
// to fails as a whole, so no file ever holds a part of it or none in its place.
QByteArray encodeWhole(const QImage &picture, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A null picture is refused the same way as a failed write.
    if (picture.isNull() || !CallImageWriter(picture, [&] { return picture.save(&buffer, format); }))
        throw std::bad_alloc();
    return bytes;
}

// An empty picture is stored as one white pixel, so every record holds a readable file.
QImage storedPicture(const QImage &picture)
{
    if (!picture.isNull())
        return picture;
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::white);
    return pixel;
}

} // namespace

QByteArray EncodePicture(const QImage &picture, bool asPng)
{
    const QImage stored = storedPicture(picture);
    // BMP goes out at 32 bits per pixel after the conversion, while PNG keeps the picture's own
    // format.
    return asPng ? encodeWhole(stored, "PNG") : encodeWhole(stored.convertToFormat(QImage::Format_RGB32), "BMP");
}

QByteArray EncodeBitmapOfItsDepth(const QImage &picture)
{
    // Unlike the BMP path of EncodePicture, no conversion is done, so the file keeps the picture's
    // own depth.
    return encodeWhole(storedPicture(picture), "BMP");
}
