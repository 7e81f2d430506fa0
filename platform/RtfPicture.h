#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QSizeF>

#include <optional>

struct TKeptPicture;

// The pictures inside RTF: decoding what \pict groups hold and encoding a picture
// for writing. Sizes on the page are kept in document pixels (1/96 inch).
namespace RtfPicture {

// Metafiles are drawings; of them only the bitmap a pasted picture becomes is
// read (the first device-independent bitmap they draw).
enum class Kind { Unknown, Png, Jpeg, DeviceIndependentBitmap, WindowsMetafile, EnhancedMetafile, Unsupported };

// Upper bound against hostile input: bytes of one picture.
constexpr qsizetype MaxDataBytes = 32 * 1024 * 1024;

// The picture read through ReadBoundedPicture (platform/BoundedPicture.h): a
// larger one fitted into a valid box, a null image when the data cannot be
// decoded or the picture is too large, which tooLarge then tells.
[[nodiscard]] QImage decode(Kind kind, QByteArrayView data, QSize box = {}, bool *tooLarge = nullptr);

// PNG or JPEG data whose picture is no larger than the box it is shown in,
// kept as its decoder reads it and decoded at each use (PictureBytesDecoded,
// KeptPictureUseOf, platform/BoundedPicture.h); none for any other, which is
// decoded at once.
[[nodiscard]] std::optional<TKeptPicture> keptPicture(Kind kind, const QByteArray &data, QSize box);

// A device-independent bitmap is a bitmap file without its 14-byte file header.
[[nodiscard]] QImage decodeDeviceIndependentBitmap(QByteArrayView data, QSize box = {}, bool *tooLarge = nullptr);

[[nodiscard]] QImage bitmapOfWindowsMetafile(QByteArrayView data, QSize box = {}, bool *tooLarge = nullptr);
[[nodiscard]] QImage bitmapOfEnhancedMetafile(QByteArrayView data, QSize box = {}, bool *tooLarge = nullptr);

// The PNG bytes of a picture, empty for a null one; std::bad_alloc where the
// encoder refuses it.
[[nodiscard]] QByteArray encodePng(const QImage &image);

// Twips (1/1440 inch) to document pixels and back.
[[nodiscard]] constexpr double twipsToPixels(double twips) { return twips / 15.0; }
[[nodiscard]] constexpr int pixelsToTwips(double pixels) { return int(pixels * 15.0 + (pixels < 0 ? -0.5 : 0.5)); }
// Pixels of a length in twips, held to a page (MaxPageLength) and to at least lowest.
[[nodiscard]] double pageLength(double twips, double lowest);

}
