/*
 * Draws every shared picture in code when called, with no image files: picture paints a drawing
 * function into a transparent image of the given size, symbol fixes that size at 16 x 16, and
 * folder, page and badge are drawings that several lists reuse. Each public function returns its
 * list in the position order the header lays down, so callers index it by meaning. Only the second
 * default node picture comes from elsewhere: an existing group icon made transparent where its key
 * colour shows.
 */
#include "SharedImages.h"

#include "model/DefaultPictures.h"
#include "model/RecipeGroupSymbol.h"
#include "model/RecipeTypes.h"
#include "util/ListEntryPainting.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

using TDrawing = std::function<void(QPainter &)>;

QImage picture(int width, int height, const TDrawing &draw)
{
    // A new QImage's memory is not set, so it is filled transparent before drawing. With
    // antialiasing on, the drawings place 1-pixel pens on .5 coordinates so that a line covers one
    // pixel row or column instead of blurring over two.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return image;
}

QImage symbol(const TDrawing &draw)
{
    return picture(16, 16, draw);
}

void folder(QPainter &p, bool open)
{
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(QRectF(1.5, 4.5, 13, 9));
    p.drawRect(QRectF(1.5, 2.5, 5, 2));
    if (open) {
        p.setBrush(QColor(250, 225, 130));
        p.drawPolygon(QPolygonF({QPointF(3.5, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
    }
}

void page(QPainter &p)
{
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    // y runs 4, 6, 8 and 10, giving four text lines inside the sheet.
    for (int y = 4; y <= 11; y += 2)
        p.drawLine(QPointF(5.5, y + 0.5), QPointF(10.5, y + 0.5));
}

void badge(QPainter &p, const QColor &color, const QString &letter)
{
    p.setPen(color.darker(140));
    p.setBrush(color);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    QFont font = p.font();
    // Two-letter texts such as "VG" or "kc" get 7 pixels so they fit the 13-pixel circle; single
    // letters get 9.
    font.setPixelSize(letter.size() > 1 ? 7 : 9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, letter);
}

// The symbol's pixels of the colour its bottom left pixel names become transparent.
QImage withoutTransparentColor(const QImage &symbol)
{
    // Unpremultiplied ARGB32 lets pixel and setPixel compare and write plain colour values. Only
    // the RGB bits are compared, so the key colour matches whatever its alpha.
    QImage image = symbol.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = SymbolTransparentColor(symbol).rgb();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & RGB_MASK) == (transparent & RGB_MASK))
                image.setPixel(x, y, 0);
        }
    }
    // Converted back to the premultiplied format that every other picture here uses.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}

QList<QImage> DefaultNodeImages()
{
    return {
        symbol([](QPainter &p) { folder(p, false); }),
        withoutTransparentColor(DefaultGroupIcon()),
        symbol([](QPainter &p) { folder(p, true); }),
        symbol(page),
        symbol([](QPainter &p) {
            p.setPen(QColor(120, 70, 20));
            p.setBrush(QColor(200, 140, 60));
            // Angles count in sixteenths of a degree: starting at 180 degrees and sweeping 180
            // more counter-clockwise fills the lower half of the ellipse. The result is a bowl
            // whose rim is the line at y 9, the ellipse's middle.
            p.drawChord(QRectF(1.5, 3.5, 13, 11), 180 * 16, 180 * 16);
            p.drawLine(QPointF(1.5, 9), QPointF(14.5, 9));
        }),
        symbol([](QPainter &p) {
            p.setPen(QColor(60, 60, 60));
            p.setBrush(QColor(150, 200, 240));
            p.drawRect(QRectF(1.5, 3.5, 13, 10));
            p.setBrush(QColor(60, 150, 60));
            p.drawPolygon(QPolygonF({QPointF(2, 13), QPointF(7, 7), QPointF(10, 10), QPointF(12, 8), QPointF(14, 13)}));
        }),
        symbol([](QPainter &p) {
            p.setPen(QColor(140, 20, 20));
            p.setBrush(QColor(220, 40, 40));
            p.drawEllipse(QRectF(2.5, 4.5, 11, 10));
            p.setPen(QPen(QColor(60, 130, 30), 1.5));
            p.drawLine(QPointF(8, 5), QPointF(10, 1.5));
        }),
    };
}

QList<QImage> CheckboxImages()
{
    const auto box = [](bool ticked) {
        return symbol([ticked](QPainter &p) {
            // The box is drawn without antialiasing so its whole-pixel outline stays sharp; only
            // the 2-pixel tick is smoothed.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(QColor(100, 100, 100));
            p.setBrush(Qt::white);
            p.drawRect(2, 2, 11, 11);
            if (ticked) {
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(QPen(Qt::black, 2));
                p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 4.5)}));
            }
        });
    };
    return {box(false), box(true)};
}

QList<QImage> StatusBarImages()
{
    return {
        symbol([](QPainter &p) {
            p.setPen(QColor(30, 60, 130));
            p.setBrush(QColor(90, 140, 220));
            p.drawPolygon(QPolygonF({QPointF(1.5, 2.5), QPointF(14.5, 2.5), QPointF(9.5, 8.5), QPointF(9.5, 14.5),
                                     QPointF(6.5, 12.5), QPointF(6.5, 8.5)}));
        }),
        symbol([](QPainter &p) {
            p.setPen(QPen(QColor(200, 0, 0), 2));
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(2, 2, 12, 12));
            p.drawLine(QPointF(4.5, 11.5), QPointF(11.5, 4.5));
        }),
    };
}

QList<QImage> SkillImages()
{
    QList<QImage> images;
    for (int count = 0; count <= 3; ++count)
        images.append(picture(34, 12, [count](QPainter &p) { DrawSkill(p, QRect(0, 0, 34, 12), count, 0); }));
    return images;
}

QList<QImage> RatingImages()
{
    QList<QImage> images;
    for (int count = 0; count <= 9; ++count)
        images.append(picture(91, 11, [count](QPainter &p) { DrawRating(p, QRect(0, 0, 91, 11), count, 0); }));
    return images;
}

QList<QImage> CharacterImages()
{
    // An empty drawing leaves the transparent fill, so positions 4 and 5 still hold 16 x 16 images
    // and the list keeps its count of six.
    const TDrawing empty = [](QPainter &) {};
    return {
        symbol([](QPainter &p) { badge(p, QColor(150, 150, 150), QStringLiteral("?")); }),
        symbol([](QPainter &p) {
            p.setPen(QColor(120, 140, 170));
            p.setBrush(QColor(210, 225, 245));
            p.drawEllipse(QRectF(1.5, 6.5, 7, 7));
            p.drawEllipse(QRectF(6.5, 3.5, 8, 8));
            p.drawEllipse(QRectF(5.5, 8.5, 6, 6));
        }),
        symbol([](QPainter &p) {
            QPainterPath drop;
            drop.moveTo(8, 1.5);
            drop.cubicTo(12, 7, 13.5, 9, 13.5, 10.5);
            // arcTo first joins the current point to the arc's start at the rect's right middle
            // (13.5, 10), then sweeps 180 degrees clockwise through the bottom. The last curve
            // climbs the left side back to the tip at (8, 1.5).
            drop.arcTo(QRectF(2.5, 5, 11, 10), 0, -180);
            drop.cubicTo(2.5, 9, 4, 7, 8, 1.5);
            p.setPen(QColor(20, 70, 160));
            p.setBrush(QColor(60, 130, 230));
            p.drawPath(drop);
        }),
        symbol([](QPainter &p) {
            p.setPen(QColor(90, 60, 30));
            p.setBrush(QColor(170, 120, 70));
            p.drawRect(QRectF(2.5, 5.5, 11, 8));
            p.setBrush(QColor(200, 150, 100));
            p.drawPolygon(QPolygonF({QPointF(2.5, 5.5), QPointF(5.5, 2.5), QPointF(15.5, 2.5), QPointF(13.5, 5.5)}));
        }),
        symbol(empty),
        symbol(empty),
    };
}

QList<QImage> RecipeFlagImages()
{
    // Pork, vegetarian, vegan, kosher, whole food, diabetic, low fat, low calories.
    const std::pair<QColor, const char *> flags[] = {
        {QColor(230, 120, 150), "S"}, {QColor(90, 170, 60), "V"},   {QColor(30, 120, 40), "VG"},
        {QColor(40, 80, 180), "K"},   {QColor(150, 110, 50), "VW"}, {QColor(200, 50, 50), "D"},
        {QColor(220, 170, 30), "F"},  {QColor(240, 130, 30), "kc"},
    };
    // The table needs exactly rfLowCalories + 1 entries; a flag count that no longer matches stops
    // the build instead of shifting pictures against flags.
    static_assert(std::size(flags) == std::size_t(TRecipeFlag::rfLowCalories) + 1);
    QList<QImage> images;
    for (const auto &flag : flags) {
        const QColor color = flag.first;
        const QString text = QString::fromLatin1(flag.second);
        // symbol draws at once, so the lambda's references to color and text are used within this
        // loop pass, while both still exist.
        images.append(symbol([&color, &text](QPainter &p) { badge(p, color, text); }));
    }
    return images;
}
