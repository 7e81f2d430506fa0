/*
 * Encodes pictures as JPEG, replaces a background colour and renders a rich-text control into a
 * picture. SaveAsJPEG encodes at quality 100 with EncodeJpeg and writes the bytes through
 * WriteFileAtomically. An empty encoding of a non-empty picture is turned into std::bad_alloc
 * rather than a false result.
 */
#include "ImageRoutines.h"

#include "platform/AtomicFile.h"
#include "platform/QtOutOfMemory.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

bool SaveAsJPEG(const QImage &Graphic, const QString &FileName)
{
    if (FileName.isEmpty() || Graphic.isNull())
        return false;
    const QByteArray bytes = EncodeJpeg(Graphic, 100);
    // Only memory refuses a picture to its encoder: the command ends with its
    // message, not as if the file could not be written.
    if (bytes.isEmpty())
        throw std::bad_alloc();
    return WriteFileAtomically(FileName, bytes) == FileWriteResult::Written;
}

QByteArray EncodeJpeg(const QImage &Graphic, int Quality)
{
    if (Graphic.isNull())
        return {};
    // JPEG keeps no alpha, so the picture is painted onto a white RGB888 canvas, where transparent
    // parts come out white. A null canvas, when allocation fails, gives empty bytes.
    QImage opaque(Graphic.size(), QImage::Format_RGB888);
    if (opaque.isNull())
        return {};
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, Graphic);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(Quality);
    // A false result from CallImageWriter gives empty bytes rather than a partial encoding.
    if (!CallImageWriter(opaque, [&] { return writer.write(opaque); }))
        return {};
    return bytes;
}

void ReplaceBackgroundColor(QImage &Bitmap, const QColor &NewColor)
{
    if (Bitmap.isNull())
        return;
    // Pixels of an indexed picture cannot take a colour outside its table.
    if (Bitmap.format() == QImage::Format_Mono || Bitmap.format() == QImage::Format_MonoLSB
        || Bitmap.format() == QImage::Format_Indexed8)
        Bitmap = Bitmap.convertToFormat(Bitmap.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // The match is exact on the full RGBA value, so a near shade of the background keeps its
    // colour.
    const QRgb background = Bitmap.pixel(0, Bitmap.height() - 1);
    const QRgb replacement = NewColor.rgba();
    for (int y = 0; y < Bitmap.height(); ++y)
        for (int x = 0; x < Bitmap.width(); ++x)
            if (Bitmap.pixel(x, y) == background)
                Bitmap.setPixel(x, y, replacement);
}

QImage RichEditToBitmap(const QTextEdit &RichEdit)
{
    const QSize client = RichEdit.viewport()->size();
    const int width = std::max(1, client.width());
    // A clone is laid out at the viewport's width, so the control's own document and layout stay
    // untouched.
    const std::unique_ptr<QTextDocument> document(RichEdit.document()->clone());
    document->setTextWidth(width);
    const int contentHeight = int(std::ceil(document->documentLayout()->documentSize().height()));
    // Example: a viewport 200 high holding 350 of laid-out text gives 350; a short text still
    // fills the 200.
    const int height = std::max({1, contentHeight, client.height()});

    QImage bitmap(width, height, QImage::Format_RGB888);
    // When the picture cannot be allocated, the null image is returned as it is.
    if (bitmap.isNull())
        return bitmap;
    bitmap.fill(RichEdit.viewport()->palette().color(QPalette::Base));
    QPainter painter(&bitmap);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = RichEdit.palette();
    context.clip = QRectF(0, 0, width, height);
    document->documentLayout()->draw(&painter, context);
    return bitmap;
}
