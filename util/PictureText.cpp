#include "util/PictureText.h"

#include "util/Base64.h"

#include "platform/BoundedPicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

namespace {

constexpr int defaultJpegQuality = 90;

// The format name Qt's image plugins know the kind by; empty for no picture kind.
QByteArray formatOf(GraphicKind kind)
{
    switch (kind) {
    case GraphicKind::Bmp: return QByteArrayLiteral("bmp");
    case GraphicKind::Gif: return QByteArrayLiteral("gif");
    case GraphicKind::Jpeg: return QByteArrayLiteral("jpeg");
    case GraphicKind::Png: return QByteArrayLiteral("png");
    case GraphicKind::None: break;
    }
    return {};
}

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

QImage Base64ToGraphic(QStringView Text, GraphicKind Kind, QSize box, bool *tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    const QByteArray format = formatOf(Kind);
    if (format.isEmpty())
        return {};
    const QByteArray data = Base64DecodeText(Text);
    if (!hasSignatureOf(Kind, data))
        return {};
    return ReadBoundedPicture(data, format.constData(), box, tooLarge);
}

void GraphicToBase64(const QImage &Bitmap, GraphicKind Kind, int Quality, QString &Text)
{
    const QByteArray format = formatOf(Kind);
    if (format.isEmpty())
        return;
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
    if (!writer.canWrite() || !writer.write(Bitmap))
        return;
    Text = Base64EncodeText(data);
}

GraphicKind GraphicKindFromText(QStringView TypeName)
{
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
