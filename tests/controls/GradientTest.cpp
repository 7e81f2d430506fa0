/*
 * Tests for the colour ramp, the TQZGradient strip and the drawing helpers. BuildColorRamp makes a
 * table indexed 0 to 255, and the strip reads its bands from Ramp(). The tests check the ramp's
 * values, the bands each style draws, bevels, setter checks and repaints, and buffering. They also
 * compare DrawGradient and DrawFrame output pixel by pixel on plain images.
 */
#include "controls/DrawingTools.h"
#include "controls/QZGradient.h"

#include "WidgetTesting.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using WidgetTesting::pixel;
using WidgetTesting::render;

namespace {

// A shortcut for a grey with equal red, green and blue.
TColor grey(int value)
{
    return RGB(value, value, value);
}

}

TEST(GradientRamp, StopsOneStepShortOfTheEndColour)
{
    // Entry i for i of 1 or more is start + rnd((i-1) × step), and entry 0 repeats entry 1. White
    // to black has a step of -1, so entry 255 is 255 - 254 = 1 rather than black. The true flag
    // mirrors the indices.
    const TColorRamp down = BuildColorRamp(clWhite, clBlack, false);
    EXPECT_EQ(down[0], clWhite);
    EXPECT_EQ(down[1], clWhite);
    EXPECT_EQ(down[128], grey(128)); // 255 + rnd(127 × -1)
    EXPECT_EQ(down[255], grey(1));
    const TColorRamp up = BuildColorRamp(clWhite, clBlack, true);
    EXPECT_EQ(up[255], clWhite);
    EXPECT_EQ(up[254], clWhite);
    EXPECT_EQ(up[0], grey(1));
    // Steps of one third: rnd(1.5) and rnd(2.5) both give 2.
    const TColorRamp thirds = BuildColorRamp(RGB(0, 0, 0), RGB(85, 0, 0), false);
    EXPECT_EQ(GetRValue(thirds[5]), 1);
    EXPECT_EQ(GetRValue(thirds[10]), 3);
}

TEST(GradientStrip, VerticalBandsCoverTheHeightWithTheLaterBandsOnTop)
{
    TQZGradient strip;
    strip.SetStartColor(clWhite);
    strip.SetEndColor(clBlack);
    // At 255 rows each band is one row, so row y shows Ramp()[y + 1] and the last row, 254, shows
    // Ramp()[255], grey(1).
    strip.resize(49, 255);
    const QImage image = render(strip);
    for (int y : {0, 1, 100, 253, 254})
        EXPECT_EQ(pixel(image, 20, y), strip.Ramp()[y + 1]) << "row " << y;
    EXPECT_EQ(pixel(image, 0, 254), grey(1));
    EXPECT_EQ(pixel(image, 48, 0), clWhite);
}

TEST(GradientStrip, HorizontalBandsRunAcross)
{
    TQZGradient strip;
    strip.SetStyle(TGradStyle::gsHorizontal);
    strip.SetStartColor(clBlack);
    strip.SetEndColor(clRed);
    // The direction reverses the ramp: column x shows Ramp()[x + 1], column 254 gets the start
    // colour black, and Ramp()[0] is red short by one step.
    strip.SetDirection(TGradDirection::gdUpLeft);
    strip.resize(255, 10);
    const QImage image = render(strip);
    EXPECT_EQ(pixel(image, 0, 5), strip.Ramp()[1]);
    EXPECT_EQ(pixel(image, 200, 5), strip.Ramp()[201]);
    EXPECT_EQ(pixel(image, 254, 9), clBlack);
    EXPECT_EQ(strip.Ramp()[0], RGB(254, 0, 0));
}

TEST(GradientStrip, BevelsFrameTheFill)
{
    TQZGradient strip;
    strip.SetStartColor(clRed);
    strip.SetEndColor(clRed);
    // Lowered puts shadow on the top and left and highlight on the right and bottom. Raised,
    // below, swaps them.
    strip.SetBevelStyle(TBevelCut::bvLowered);
    strip.resize(20, 10);
    QImage image = render(strip);
    EXPECT_EQ(pixel(image, 5, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(pixel(image, 0, 5), ColorToRGB(clBtnShadow));
    EXPECT_EQ(pixel(image, 19, 5), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(pixel(image, 5, 9), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(pixel(image, 5, 5), clRed);

    strip.SetBevelStyle(TBevelCut::bvRaised);
    image = render(strip);
    EXPECT_EQ(pixel(image, 5, 0), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(pixel(image, 5, 9), ColorToRGB(clBtnShadow));

    // A spaced bevel leaves its margin to the background and draws no lines.
    strip.SetBevelStyle(TBevelCut::bvSpace);
    // On a 20 × 10 strip with width 3, the margin is columns 0–2 and 17–19 and rows 0–2 and 7–9.
    // That leaves the fill at 3–16 by 3–6, whose corners the red checks hit.
    strip.SetBevelWidth(3);
    image = render(strip);
    const TColor background = fromQColor(strip.palette().color(QPalette::Window));
    for (QPoint margin : {QPoint(0, 0), QPoint(2, 5), QPoint(17, 5), QPoint(10, 7)})
        EXPECT_EQ(pixel(image, margin.x(), margin.y()), background) << margin.x() << "," << margin.y();
    EXPECT_EQ(pixel(image, 3, 3), clRed);
    EXPECT_EQ(pixel(image, 16, 6), clRed);
}

TEST(GradientStrip, EllipsesShrinkTowardTheCentre)
{
    TQZGradient strip;
    strip.SetStyle(TGradStyle::gsEllipse);
    strip.SetStartColor(clWhite);
    strip.SetEndColor(clBlack);
    const QImage image = render(strip); // 100 × 80: 49 ellipses, one pixel narrower each side
    EXPECT_EQ(pixel(image, 0, 0), clWhite);
    EXPECT_EQ(pixel(image, 50, 40), strip.Ramp()[122]); // ellipse 48 of 255 / 100 steps
    EXPECT_EQ(pixel(image, 50, 15), strip.Ramp()[122]); // no vertical shrinking
}

TEST(GradientStrip, SettersValidateAndRepaintOnlyOnChange)
{
    TQZGradient strip;
    strip.SetStepWidth(0);
    // After 0 and 11 the width reads 1, while 10 is kept. The bevel width, though, takes 200
    // unchanged.
    strip.SetStepWidth(11);
    EXPECT_EQ(strip.StepWidth(), 1);
    strip.SetStepWidth(10);
    EXPECT_EQ(strip.StepWidth(), 10);
    strip.SetBevelWidth(200);
    EXPECT_EQ(strip.BevelWidth(), 200);

    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    QApplication::processEvents();
    WidgetTesting::PaintCounter paints(&strip);
    // No repaint is expected, which depends on black already being the end colour; the change to
    // red must repaint.
    strip.SetEndColor(clBlack);
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 0);
    strip.SetEndColor(clRed);
    QApplication::processEvents();
    EXPECT_GE(paints.count, 1);
    EXPECT_EQ(strip.Ramp()[255], RGB(254, 0, 1));
}

TEST(GradientStrip, UnbufferedAndResizedStripsDrawTheSameBands)
{
    TQZGradient strip;
    strip.SetStartColor(clWhite);
    strip.SetEndColor(clBlack);
    strip.resize(10, 255);
    (void)render(strip);
    strip.resize(10, 510);
    // At 510 rows each band covers two rows, so row 254 shows Ramp()[128] and row 509 still ends
    // at grey(1).
    QImage image = render(strip);
    EXPECT_EQ(pixel(image, 5, 509), grey(1));
    EXPECT_EQ(pixel(image, 5, 254), strip.Ramp()[128]);
    strip.SetBuffered(false);
    EXPECT_FALSE(strip.Buffered());
    image = render(strip);
    EXPECT_EQ(pixel(image, 5, 509), grey(1));
}

TEST(DrawingTools, VerticalHeaderGradientBothWays)
{
    QImage image(28, 16, QImage::Format_RGB32);
    image.fill(Qt::green);
    {
        QPainter painter(&image);
        // The filled image is 16 rows high, and the true call below mirrors it: the top row
        // becomes grey(17) and the bottom row white.
        DrawGradient(painter, QRect(0, 0, 28, 16), clWhite, clBlack, 9, false);
    }
    EXPECT_EQ(pixel(image, 3, 0), grey(240)); // bands 1 to 16 start at the top row
    EXPECT_EQ(pixel(image, 3, 15), grey(1));
    {
        QPainter painter(&image);
        DrawGradient(painter, QRect(0, 0, 28, 16), clWhite, clBlack, 9, true);
    }
    EXPECT_EQ(pixel(image, 3, 0), grey(17));
    EXPECT_EQ(pixel(image, 3, 15), clWhite);
}

TEST(DrawingTools, EllipseStyleLeavesTheCornersAlone)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::green);
    {
        QPainter painter(&image);
        DrawGradient(painter, QRect(0, 0, 60, 40), clWhite, clBlack, 6, false);
        DrawGradient(painter, QRect(0, 0, 60, 40), clWhite, clBlack, 10, false);
    }
    // The test compares the Qt::green fill with clLime: after both calls, the corners keep the
    // fill while the centre is painted.
    EXPECT_EQ(pixel(image, 0, 0), clLime);
    EXPECT_NE(pixel(image, 30, 20), clLime);
}

TEST(DrawingTools, FrameDrawsAnEdgeInsideTheRectangle)
{
    QImage image(50, 40, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QRect rect(10, 10, 30, 16); // (10, 10, 40, 26) as edges
    {
        QPainter painter(&image);
        // The rectangle's last pixel is (39, 25). The outer ring is cl3DLight top-left and
        // cl3DDkShadow bottom-right, and the inner ring is highlight and shadow. (12, 12) inside
        // and (9, 9) and (40, 26) outside stay untouched, and the sunk form swaps the outer
        // colours.
        DrawFrame(painter, rect, false);
    }
    EXPECT_EQ(pixel(image, 10, 10), ColorToRGB(cl3DLight));
    EXPECT_EQ(pixel(image, 11, 11), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(pixel(image, 39, 25), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(pixel(image, 38, 24), ColorToRGB(clBtnShadow));
    EXPECT_EQ(pixel(image, 12, 12), clLime);
    EXPECT_EQ(pixel(image, 9, 9), clLime);
    EXPECT_EQ(pixel(image, 40, 26), clLime);
    {
        QPainter painter(&image);
        DrawFrame(painter, rect, true);
    }
    EXPECT_EQ(pixel(image, 10, 10), ColorToRGB(clBtnShadow));
    EXPECT_EQ(pixel(image, 39, 25), ColorToRGB(clBtnHighlight));
    // Both colour adjusters are expected to give the same result for the same colour and factor.
    EXPECT_EQ(AdjustColor(clBtnFace, -0.7f), AdjustColorBrightness(clBtnFace, -0.7f));
}

TEST(GradientStrip, CornerAndDiagonalBandsRunTowardTheirCorner)
{
    struct Case {
        TGradStyle style;
        QPoint light;
        QPoint dark;
    };
    // At the default 100 × 80 size the points lie one pixel in from the edges. Each corner style
    // turns dark at the corner it names, and each diagonal runs from light to dark along its
    // slope.
    const Case cases[] = {
        {TGradStyle::gsCornerTopLeft, {99, 79}, {1, 1}},
        {TGradStyle::gsCornerTopRight, {1, 79}, {98, 1}},
        {TGradStyle::gsCornerBottomRight, {1, 1}, {98, 78}},
        {TGradStyle::gsCornerBottomLeft, {98, 1}, {1, 78}},
        {TGradStyle::gsDiagonalFalling, {1, 1}, {98, 78}},
        {TGradStyle::gsDiagonalRising, {1, 78}, {98, 1}},
    };
    for (const Case &c : cases) {
        TQZGradient strip;
        strip.SetStyle(c.style);
        strip.SetStartColor(clWhite);
        strip.SetEndColor(clBlack);
        const QImage image = render(strip);
        EXPECT_GE(GetRValue(pixel(image, c.light.x(), c.light.y())), 240) << int(c.style);
        EXPECT_LE(GetRValue(pixel(image, c.dark.x(), c.dark.y())), 15) << int(c.style);
    }
}
