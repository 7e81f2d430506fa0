#include "util/ListEntryPainting.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QRect>

#include <algorithm>

namespace {

const QColor RatingOutline(0x80, 0x80, 0x80);
const QColor RatingEmpty(0xC0, 0xC0, 0xC0);
const QColor RatingFilled(0x00, 0xFF, 0x00);
const QColor SkillFilled(0xFF, 0x00, 0x00);

[[nodiscard]] QColor PaletteColor(QPalette::ColorRole role)
{
    return QGuiApplication::palette().color(role);
}

// A row of squares as the rating and difficulty columns show them. Each square
// is Size pixels including its one-pixel outline, like a filled rectangle with
// a pen on the list's canvas.
void DrawSquares(QPainter &canvas, const QRect &rect, int squares, int count, int size, const QColor &filled)
{
    if (size < 1)
        return;
    const int top = rect.top() + (rect.height() - size) / 2;
    for (int i = 1; i <= squares; ++i) {
        const QRect square(rect.left() + 2 + (i - 1) * (size + 1), top, size, size);
        canvas.fillRect(square, RatingOutline);
        if (size > 2)
            canvas.fillRect(square.adjusted(1, 1, -1, -1), i <= count ? filled : RatingEmpty);
    }
}

} // namespace

int CompactRowHeight(const QFont &font, int atLeast)
{
    const QFontMetrics metrics(font);
    const int dotsAboveAscent =
        std::max(0, -metrics.tightBoundingRect(QStringLiteral("ÄÖÜ")).top() - metrics.ascent());
    return std::max(atLeast, metrics.height() + 2 * dotsAboveAscent);
}

void GetSelectionColors(QColor &Back, QColor &Fore, bool Selected, bool Focused)
{
    if (!Selected)
        return;
    Back = PaletteColor(Focused ? QPalette::Highlight : QPalette::Button);
    Fore = PaletteColor(Focused ? QPalette::HighlightedText : QPalette::ButtonText);
}

void DrawRating(QPainter &Canvas, const QRect &Rect, int Count, int Size)
{
    if (Size <= 0)
        Size = std::min(Rect.width() / 9 - 1, Rect.height() - 4);
    DrawSquares(Canvas, Rect, 9, Count, Size, RatingFilled);
}

void DrawSkill(QPainter &Canvas, const QRect &Rect, int Count, int Size)
{
    if (Size <= 0)
        Size = std::min({Rect.width() / 3 - 1, Rect.height() - 4, 10});
    DrawSquares(Canvas, Rect, 3, Count, Size, SkillFilled);
}

void PadToWidth(const QString &Text, QChar FillChar, std::uint16_t Width, QString &Result, QPainter &Canvas)
{
    Canvas.setFont(QFont(QStringLiteral("Arial"), 10));
    const QFontMetrics metrics(Canvas.font(), Canvas.device());
    Result = Text;
    int width = metrics.horizontalAdvance(Result);
    if (width >= Width)
        return;
    const int fillWidth = metrics.horizontalAdvance(FillChar);
    // A fill character without width could never reach the width.
    if (fillWidth <= 0)
        return;
    // Start from the estimate and correct it: the whole text may measure a
    // pixel off the sum of its characters.
    Result.append(QString((Width - width + fillWidth - 1) / fillWidth, FillChar));
    while (Result.size() > Text.size() && metrics.horizontalAdvance(Result.left(Result.size() - 1)) >= Width)
        Result.chop(1);
    width = metrics.horizontalAdvance(Result);
    while (width < Width) {
        Result.append(FillChar);
        const int wider = metrics.horizontalAdvance(Result);
        if (wider <= width)
            return;
        width = wider;
    }
}
