/*
 * Converts pictures between Base64 text and images by GraphicKind. Decoding first checks that the
 * kind has a format and that the decoded bytes start with that kind's signature, then hands them
 * to ReadBoundedPicture under the format name. Encoding writes the image into an in-memory buffer
 * with QImageWriter and Base64-encodes the bytes. GraphicKindFormat is the one map from kind to
 * format name that both directions use.
 */
#include "util/PictureText.h"

#include "util/Base64.h"

#include "platform/BoundedPicture.h"
#include "platform/QtOutOfMemory.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

namespace {

// Taken whenever Quality lies outside 1 to 100.
constexpr int defaultJpegQuality = 90;

// The reader would otherwise fall back to guessing the format from the content,
// so the leading bytes must match the kind asked for.
bool hasSignatureOf(GraphicKind kind, const QByteArray &data)
{
    switch (kind) {
    case GraphicKind::Bmp: return data.startsWith("BM");
    case GraphicKind::Gif: return data.startsWith("GIF87a") || data.startsWith("GIF89a");
    case GraphicKind::Jpeg: return data.startsWith("\xFF\xD8\xFF");
    case GraphicKind::Png: return data.startsWith("\x89PNG\r\n\x1A\n");
    case GraphicKind::None: break;
    }
    return false;
}

}

const char *GraphicKindFormat(GraphicKind Kind)
{
    switch (Kind) {
    case GraphicKind::Bmp: return "BMP";
    case GraphicKind::Gif: return "GIF";
    case GraphicKind::Jpeg: return "JPEG";
    case GraphicKind::Png: return "PNG";
    case GraphicKind::None: break;
    }
    return nullptr;
}

QByteArray Base64ToPictureBytes(QStringView Text, GraphicKind Kind)
{
    // Testing the format first returns empty for None before any text is decoded.
    if (!GraphicKindFormat(Kind))
        return {};
    QByteArray data = Base64DecodeText(Text);
    return hasSignatureOf(Kind, data) ? data : QByteArray();
}

QImage Base64ToGraphic(QStringView Text, GraphicKind Kind, QSize box, bool *tooLarge)
{
    // Reset first, so every early return leaves tooLarge false.
    if (tooLarge)
        *tooLarge = false;
    const QByteArray data = Base64ToPictureBytes(Text, Kind);
    if (data.isEmpty())
        return {};
    return ReadBoundedPicture(data, GraphicKindFormat(Kind), box, tooLarge);
}

void GraphicToBase64(const QImage &Bitmap, GraphicKind Kind, int Quality, QString &Text)
{
    // QImageWriter is given the lower-case name; None gives a null pointer and so an empty format,
    // and Text is then left untouched.
    const QByteArray format = QByteArray(GraphicKindFormat(Kind)).toLower();
    if (format.isEmpty())
        return;
    // Cleared only after the kind is known good, so every later failure leaves Text empty.
    Text.clear();
    if (Bitmap.isNull())
        return;
    QByteArray data;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::WriteOnly))
        return;
    QImageWriter writer(&buffer, format);
    if (Kind == GraphicKind::Jpeg)
        writer.setQuality(Quality >= 1 && Quality <= 100 ? Quality : defaultJpegQuality);
    // Whether the writer can write is checked before any bytes are produced, and nothing is
    // encoded unless the write reports success.
    if (!writer.canWrite() || !CallImageWriter(Bitmap, [&] { return writer.write(Bitmap); }))
        return;
    Text = Base64EncodeText(data);
}

GraphicKind GraphicKindFromText(QStringView TypeName)
{
    // Substrings are tested in this order and the first wins: "image/jpeg" becomes "IMAGE/JPEG",
    // which holds "JPE" and so gives Jpeg.
    const QString upper = TypeName.toString().toUpper();
    if (upper.contains(u"BMP"))
        return GraphicKind::Bmp;
    if (upper.contains(u"GIF"))
        return GraphicKind::Gif;
    // Other programs name JPEG pictures "JPG" or "JPE" as well.
    if (upper.contains(u"JPE") || upper.contains(u"JPG"))
        return GraphicKind::Jpeg;
    if (upper.contains(u"PNG"))
        return GraphicKind::Png;
    return GraphicKind::None;
}
