#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>

#include <optional>

class QIODevice;

// What Qt's decoders would read besides the pixels, taken out or measured
// before they see it.

// The PNG file image on device (read from its current position) with only the
// chunks that make its pixels: the critical ones and the small ancillary ones
// that colour them (transparency, gamma, chromaticity, sRGB, significant bits,
// background, pixel size). Text, colour profiles and every other chunk are left
// out, so that no compressed text is inflated. None when it is no PNG image.
[[nodiscard]] std::optional<QByteArray> PngPixelChunks(QIODevice &device);

// The length of the PNG file image at the start of bytes, its chunks walked
// by their lengths from the signature through IEND, where its decoder stops;
// 0 when none is there in full.
[[nodiscard]] qsizetype PngImageLength(QByteArrayView bytes);

// The first picture of an icon file, which is the one Qt reads: either a PNG
// image, by where it starts on the device, or the size of the BMP picture it
// holds as Qt takes it (the directory's size, its header's where the
// directory says 0). Nothing of the picture is read.
struct TIconPicture {
    qint64 PngStart = -1;
    QSize BitmapSize;
};
// None when the icon's directory or its first picture's header cannot be read.
[[nodiscard]] std::optional<TIconPicture> FirstIconPicture(QIODevice &device);
