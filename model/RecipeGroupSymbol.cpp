/*
 * Helpers for group symbols and origin flags: the shipped default flag and the transparency key
 * taken from a symbol. They also draw a symbol with that key replaced by the brush colour, read a
 * stored BMP file image from a stream, and convert between colours and their stored 32-bit values.
 */
#include "model/RecipeGroupSymbol.h"

#include "model/PictureRoutines.h"
#include "platform/BinaryReader.h"

#include <QPainter>

// The resource lives in a static library, so it is registered on first use.
static void registerRecipePictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(recipe_pictures);
        return true;
    }();
    (void)registered;
}

QImage DefaultOriginFlag()
{
    registerRecipePictures();
    static const QImage flag = QImage(QStringLiteral(":/bitmaps/DEFAULTORIGIN"), "BMP").convertToFormat(QImage::Format_RGB32);
    return flag;
}

QColor SymbolTransparentColor(const QImage &symbol)
{
    // A 16x16 symbol gives its bottom left pixel; a picture with no columns or fewer than 16 rows
    // gives white.
    if (symbol.width() < 1 || symbol.height() < 16)
        return QColor(Qt::white);
    return QColor(symbol.pixel(0, 15));
}

void DrawTransparentSymbol(QPainter &painter, const QRect &rect, const QImage &symbol, const QColor &transparent)
{
    if (symbol.isNull())
        return;
    QImage shown = symbol.convertToFormat(QImage::Format_RGB32);
    const QRgb key = transparent.rgb();
    const QRgb brush = painter.brush().color().rgb();
    for (int y = 0; y < shown.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            // Alpha is left out of the comparison; matching pixels of the RGB32 copy take the
            // brush colour before the copy is stretched into rect.
            if ((line[x] & 0xffffff) == (key & 0xffffff))
                line[x] = brush;
        }
    }
    painter.drawImage(rect, shown);
}

TStoredPicture ReadStoredBitmap(BinaryReader &reader, QSize box)
{
    // The length comes from the BMP header among the bytes left. A result of 0 marks the reader
    // failed and reads nothing.
    const qsizetype length = BmpImageLength(reader.peek(reader.remaining()));
    if (length == 0) {
        reader.fail();
        return {};
    }
    QByteArray image = reader.readBytes(length);
    if (!reader.ok())
        return {};
    return TStoredPicture::Bitmap(std::move(image), box);
}

QImage ShownSymbol(const TStoredPicture &stored, const QImage &fallback)
{
    const QImage symbol = stored.Picture();
    return symbol.isNull() ? fallback : symbol.convertToFormat(QImage::Format_RGB32);
}

QColor ColorFromValue(std::int32_t value)
{
    if (value < 0)
        return QColor(Qt::white);
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

std::int32_t ColorToValue(const QColor &color)
{
    return std::int32_t(color.red() | (color.green() << 8) | (color.blue() << 16));
}
