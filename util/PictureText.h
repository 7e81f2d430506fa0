#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringView>

#include <cstdint>

// Picture kinds as the exchange files number them.
enum class GraphicKind : std::uint8_t {
    None = 0,
    Bmp = 1,
    Gif = 2,
    Jpeg = 3,
    Png = 4,
};

// The file image the Base64 text holds where it begins as a picture of Kind
// does, for a reader that keeps pictures as the bytes they come in; empty
// otherwise.
[[nodiscard]] QByteArray Base64ToPictureBytes(QStringView Text, GraphicKind Kind);
// The name of the picture door's decoder of Kind ("BMP", "GIF", "JPEG",
// "PNG"); none for no picture kind.
[[nodiscard]] const char *GraphicKindFormat(GraphicKind Kind);

// The picture the Base64 text holds in the format of Kind, read through
// ReadBoundedPicture (platform/BoundedPicture.h) with its box; a null image when
// Kind is no picture kind, the text is no picture of that format, or the picture
// is damaged or too large, which tooLarge then tells.
[[nodiscard]] QImage Base64ToGraphic(QStringView Text, GraphicKind Kind, QSize box = {}, bool *tooLarge = nullptr);

// Writes Bitmap in the format of Kind as Base64 into Text. JPEG takes Quality
// when it lies between 1 and 100, else 90. Text becomes empty when writing
// fails (GIF has no writer); a Kind outside the picture kinds leaves Text as it was.
void GraphicToBase64(const QImage &Bitmap, GraphicKind Kind, int Quality, QString &Text);

// The kind a MIME type or format attribute names ("image/jpeg", "JPG" and "jpe" give Jpeg).
[[nodiscard]] GraphicKind GraphicKindFromText(QStringView TypeName);
