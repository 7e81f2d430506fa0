/*
 * Checks the list-entry painting helpers by painting into a white picture and reading back single
 * pixels. GetSelectionColors replaces an entry's colours with palette colours when it is selected.
 * DrawRating and DrawSkill draw a row of outlined squares filled up to a count: nine squares for a
 * rating and three for a skill, as the tests measure them. PadToWidth appends fill characters
 * until a text reaches a pixel width. The square tests rely on one geometry: the first square
 * starts two pixels in, squares are one pixel apart, and the row is centred vertically.
 */
#include "util/ListEntryPainting.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Lime fills rating squares up to the count and Red fills skill squares. Silver fills the rest,
// Grey is every outline, and Paper is the background.
const QColor Lime(0, 255, 0);
const QColor Silver(192, 192, 192);
const QColor Grey(128, 128, 128);
const QColor Red(255, 0, 0);
const QColor Paper(Qt::white);

// Paints into a white picture of the given size and hands it back.
QImage Paint(int width, int height, const std::function<void(QPainter &)> &draw)
{
    // Format_RGB32 has no alpha, so pixels read back as opaque colours that compare equal to the
    // constants above.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Paper);
    QPainter painter(&image);
    draw(painter);
    // The painter is ended before the image is returned, so all drawing has reached the image
    // before its pixels are read.
    painter.end();
    return image;
}

// The inner colour of square i (1-based) of a row starting at left with the given size.
QColor SquareFill(const QImage &image, int left, int top, int size, int i)
{
    // Square i begins at left + 2 + (i - 1) * (size + 1), and adding half the size lands inside
    // the outline. Size 10, square 3: 0 + 2 + 22 + 5 = 29.
    return image.pixelColor(left + 2 + (i - 1) * (size + 1) + size / 2, top + size / 2);
}

} // namespace

TEST(SelectionColors, SelectedEntriesTakeHighlightOrButtonColours)
{
    const QPalette palette = QGuiApplication::palette();
    struct Case {
        bool selected;
        bool focused;
        QColor back;
        QColor fore;
    };
    const QColor ownBack(1, 2, 3);
    const QColor ownFore(4, 5, 6);
    // Selected and focused gives Highlight colours, and selected without focus gives Button
    // colours. An unselected entry keeps the colours passed in, whatever its focus.
    const Case cases[] = {
        {true, true, palette.color(QPalette::Highlight), palette.color(QPalette::HighlightedText)},
        {true, false, palette.color(QPalette::Button), palette.color(QPalette::ButtonText)},
        {false, true, ownBack, ownFore},
        {false, false, ownBack, ownFore},
    };
    for (const Case &c : cases) {
        QColor back = ownBack;
        QColor fore = ownFore;
        GetSelectionColors(back, fore, c.selected, c.focused);
        EXPECT_EQ(back, c.back) << c.selected << c.focused;
        EXPECT_EQ(fore, c.fore) << c.selected << c.focused;
    }
}

TEST(RatingPainter, FittedSquaresAreTenPixelsFilledUpToTheCount)
{
    const QImage image = Paint(100, 20, [](QPainter &p) { DrawRating(p, QRect(0, 0, 100, 20), 3, 0); });
    // (100 div 9) - 1 = 10 against 20 - 4 = 16: ten pixels, top at (20 - 10) / 2.
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(SquareFill(image, 0, 5, 10, i), i <= 3 ? Lime : Silver) << i;
    // Size 10 from x 2 and top 5 spans 2 to 11 and 5 to 14, so x 12 falls in the gap.
    EXPECT_EQ(image.pixelColor(2, 5), Grey);   // outline of the first square
    EXPECT_EQ(image.pixelColor(11, 14), Grey); // its lower right corner
    EXPECT_EQ(image.pixelColor(12, 9), Paper); // the gap to the second
    EXPECT_EQ(image.pixelColor(1, 9), Paper);  // two pixels from the left edge
    EXPECT_EQ(image.pixelColor(7, 4), Paper);  // above the squares
    EXPECT_EQ(image.pixelColor(7, 15), Paper); // below them
    // The ninth square starts at 2 + 8 * 11 = 90 and ends at 99.
    EXPECT_EQ(image.pixelColor(99, 14), Grey); // the ninth square ends at the right edge
}

TEST(RatingPainter, CountsOutsideTheRowFillNothingOrEverything)
{
    struct Case {
        int count;
        QColor fill;
    };
    // Counts of zero or below leave all nine squares Silver, and counts of nine or more fill all
    // of them Lime.
    for (const Case &c : {Case{0, Silver}, Case{-1, Silver}, Case{9, Lime}, Case{12, Lime}}) {
        const QImage image = Paint(100, 20, [&](QPainter &p) { DrawRating(p, QRect(0, 0, 100, 20), c.count, 0); });
        for (int i = 1; i <= 9; ++i)
            EXPECT_EQ(SquareFill(image, 0, 5, 10, i), c.fill) << c.count << " square " << i;
    }
}

TEST(RatingPainter, GivenSizeIsKeptAndPlacedInTheRectangle)
{
    // Size 6 in a rectangle at (10, 4) of 30 pixels height: top 4 + (30 - 6) / 2 = 16.
    const QImage image = Paint(100, 40, [](QPainter &p) { DrawRating(p, QRect(10, 4, 80, 30), 5, 6); });
    // Size 6 from x 12 spans 12 to 17 and 16 to 21, so rows 15 and 22 stay background.
    EXPECT_EQ(image.pixelColor(12, 16), Grey);
    EXPECT_EQ(image.pixelColor(12, 15), Paper);
    EXPECT_EQ(image.pixelColor(17, 21), Grey);
    EXPECT_EQ(image.pixelColor(17, 22), Paper);
    // A count of 5 fills the fifth square and leaves the sixth empty.
    EXPECT_EQ(SquareFill(image, 10, 16, 6, 5), Lime);
    EXPECT_EQ(SquareFill(image, 10, 16, 6, 6), Silver);
}

TEST(SkillPainter, FittedSquaresStopAtTenPixels)
{
    // (100 div 3) - 1 = 32 and 30 - 4 = 26 both give way to the limit of 10.
    const QImage image = Paint(100, 30, [](QPainter &p) { DrawSkill(p, QRect(0, 0, 100, 30), 2, 0); });
    EXPECT_EQ(SquareFill(image, 0, 10, 10, 1), Red);
    EXPECT_EQ(SquareFill(image, 0, 10, 10, 2), Red);
    EXPECT_EQ(SquareFill(image, 0, 10, 10, 3), Silver);
    EXPECT_EQ(image.pixelColor(24, 10), Grey);  // third square: 2 + 2 * 11
    EXPECT_EQ(image.pixelColor(33, 19), Grey);
    EXPECT_EQ(image.pixelColor(34, 15), Paper); // nothing beyond it
    EXPECT_EQ(image.pixelColor(15, 9), Paper);
    EXPECT_EQ(image.pixelColor(15, 20), Paper);
}

TEST(SkillPainter, NarrowRectangleShrinksTheSquares)
{
    // (20 div 3) - 1 = 5 against 30 - 4 = 26.
    const QImage image = Paint(20, 30, [](QPainter &p) { DrawSkill(p, QRect(0, 0, 20, 30), 3, 0); });
    // Size 5 puts the top at (30 - 5) / 2 = 12. The third square runs from 2 + 2 * 6 = 14 to 18,
    // with its bottom at 16.
    EXPECT_EQ(image.pixelColor(2, 12), Grey);
    EXPECT_EQ(image.pixelColor(2, 11), Paper);
    EXPECT_EQ(image.pixelColor(18, 16), Grey);
    EXPECT_EQ(SquareFill(image, 0, 12, 5, 3), Red);
}

TEST(SquarePainters, RectangleTooSmallForAnySquarePaintsNothing)
{
    // (8 div 9) - 1 and (2 div 3) - 1 are both -1, so no square fits and each image must stay
    // blank.
    const QImage rating = Paint(20, 20, [](QPainter &p) { DrawRating(p, QRect(0, 0, 8, 3), 5, 0); });
    const QImage skill = Paint(20, 20, [](QPainter &p) { DrawSkill(p, QRect(0, 0, 2, 2), 1, 0); });
    QImage blank(20, 20, QImage::Format_RGB32);
    blank.fill(Paper);
    EXPECT_EQ(rating, blank);
    EXPECT_EQ(skill, blank);
}

TEST(PadToWidth, FillsToTheFirstWidthThatReachesTheGoal)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    // For every goal the result keeps the text in front, reaches at least the goal width, and
    // holds only fill characters after the text. If any were added, dropping the last one must
    // fall below the goal.
    for (int goal : {1, 80, 151, 400}) {
        QString result;
        PadToWidth(QStringLiteral("Mehl"), QLatin1Char('.'), goal, result, painter);
        const QFontMetrics metrics(painter.font(), painter.device());
        ASSERT_TRUE(result.startsWith(QStringLiteral("Mehl"))) << goal;
        EXPECT_GE(metrics.horizontalAdvance(result), goal) << goal;
        if (result.size() > 4) {
            EXPECT_LT(metrics.horizontalAdvance(result.chopped(1)), goal) << goal;
        }
        EXPECT_EQ(result.mid(4), QString(result.size() - 4, QLatin1Char('.'))) << goal;
    }
    // PadToWidth is expected to leave the painter on 10 point Arial, which is also the font the
    // width checks above measured with.
    EXPECT_EQ(painter.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(painter.font().pointSize(), 10);
}

TEST(PadToWidth, FillCharacterWithoutWidthEndsWithTheText)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    QString result;
    // U+200B adds no width, so padding can never reach the goal, and the result is expected to be
    // the bare text.
    PadToWidth(QStringLiteral("Salz"), QChar(0x200B), 500, result, painter);
    EXPECT_EQ(result, QStringLiteral("Salz"));
}
