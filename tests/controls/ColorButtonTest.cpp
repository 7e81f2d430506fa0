/*
 * Drives TQZColorButton with mouse presses, accelerators and timers, and renders it to check its
 * painted colours. The tests cover the click on press and release, and grouping of siblings that
 * share a group index. They also cover the limits on contrast and bevel settings, bevel and
 * gradient colours at chosen pixels, the second image and grey caption when disabled, and repeated
 * clicks while the button is held.
 */
#include "controls/QZColorButton.h"

#include "WidgetTesting.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using WidgetTesting::pixel;
using WidgetTesting::render;

namespace {

void press(TQZColorButton &button)
{
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
}

void release(TQZColorButton &button)
{
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
}

void click(TQZColorButton &button)
{
    press(button);
    release(button);
}

}

TEST(ColorButton, PlainButtonGoesDownWhileHeldAndClicksOnRelease)
{
    TQZColorButton button;
    QSignalSpy clicks(&button, &TQZColorButton::OnClick);
    QSignalSpy changes(&button, &TQZColorButton::OnStateChange);
    press(button);
    EXPECT_TRUE(button.Down());
    EXPECT_EQ(clicks.count(), 0);
    release(button);
    EXPECT_FALSE(button.Down());
    EXPECT_EQ(clicks.count(), 1);
    // One state change going down and one coming back up.
    EXPECT_EQ(changes.count(), 2);

    // The right mouse button neither presses the button nor clicks it.
    QTest::mouseClick(&button, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(button.Down());
    EXPECT_EQ(clicks.count(), 1);
}

TEST(ColorButton, GroupsAreSiblingsWithOneGroupIndex)
{
    QWidget panel;
    TQZColorButton *buttons[4];
    for (int i = 0; i < 4; ++i) {
        buttons[i] = new TQZColorButton(&panel);
        buttons[i]->SetGrouped(true);
        // Buttons 0 to 2 share group index 1; button 3 alone has index 2.
        buttons[i]->SetGroupIndex(i < 3 ? 1 : 2);
    }
    buttons[3]->SetDown(true);
    click(*buttons[0]);
    EXPECT_TRUE(buttons[0]->Down());
    click(*buttons[1]);
    EXPECT_FALSE(buttons[0]->Down());
    EXPECT_TRUE(buttons[1]->Down());
    EXPECT_FALSE(buttons[2]->Down());
    EXPECT_TRUE(buttons[3]->Down()); // another group index

    // Clicking the down button of a group leaves it down unless AllowAllUp is set.
    click(*buttons[1]);
    EXPECT_TRUE(buttons[1]->Down());
    buttons[1]->SetAllowAllUp(true);
    click(*buttons[1]);
    EXPECT_FALSE(buttons[1]->Down());

    // The accelerator toggles a grouped button the same way.
    buttons[2]->SetCaption(QStringLiteral("&Montag"));
    QSignalSpy clicks(buttons[2], &TQZColorButton::OnClick);
    EXPECT_TRUE(buttons[2]->DialogChar(QLatin1Char('m')));
    EXPECT_TRUE(buttons[2]->Down());
    // Without AllowAllUp, the second accelerator hit keeps the button down, yet both hits count as
    // clicks; 'm' and 'M' both match.
    EXPECT_TRUE(buttons[2]->DialogChar(QLatin1Char('M')));
    EXPECT_TRUE(buttons[2]->Down());
    EXPECT_FALSE(buttons[2]->DialogChar(QLatin1Char('x')));
    EXPECT_EQ(clicks.count(), 2);
}

TEST(ColorButton, ContrastsDeriveTheBevelColours)
{
    TQZColorButton button;
    button.SetColor(clRed);
    button.SetContrastHighlight(10);
    // 10 is not taken as given: the contrast reads back as 5.
    EXPECT_EQ(button.ContrastHighlight(), 5);
    button.SetContrastHighlight(0);
    EXPECT_EQ(button.HighlightColor(), clRed);
    button.SetContrastHighlight(9);
    EXPECT_EQ(button.HighlightColor(), RGB(255, 229, 229)); // 255 - rnd(0,1 × 255)
    button.SetContrastShadow(9);
    const TColor shadow = button.ShadowColor();
    // At contrast 9 the shadow is close to black, with its three channels adding up to at most 40.
    EXPECT_LE(GetRValue(shadow) + GetGValue(shadow) + GetBValue(shadow), 40);

    // Up: highlight on the left and top inside the border, shadow on the right and bottom.
    QImage image = render(button);
    // The default width is 75, so column 74 is the right border and column 73 is the bevel just
    // inside it.
    EXPECT_EQ(pixel(image, 1, 10), button.HighlightColor());
    EXPECT_EQ(pixel(image, 73, 10), button.ShadowColor());
    EXPECT_EQ(pixel(image, 0, 10), button.HighlightColor());
    EXPECT_EQ(pixel(image, 74, 10), clBlack);
    // When pressed, the bevel colours swap and the left border turns black as well.
    button.SetDown(true);
    image = render(button);
    EXPECT_EQ(pixel(image, 1, 10), button.ShadowColor());
    EXPECT_EQ(pixel(image, 0, 10), clBlack);
}

TEST(ColorButton, BevelWidthStaysBelowHalfTheSize)
{
    TQZColorButton button;
    button.SetBevelWidth(12);
    // 12 and -1 are both refused and the width stays at 1, while 11 is accepted; 11 is below half
    // of the default height of 23.
    EXPECT_EQ(button.BevelWidth(), 1);
    button.SetBevelWidth(-1);
    EXPECT_EQ(button.BevelWidth(), 1);
    button.SetBevelWidth(11);
    EXPECT_EQ(button.BevelWidth(), 11);
}

TEST(ColorButton, GradientTableDarkensWithTheHueOfTheFace)
{
    TQZColorButton button;
    button.SetColor(clRed);
    button.SetGradientStyle(TQZColorButton::TGradientStyle::gsVertical);
    button.resize(20, 255);
    button.SetBorderStyle(TQZColorButton::TBorderStyle::bsFlat);
    // The flat border and zero bevel leave the whole face to the gradient, so rows 5 and 254 lie
    // at its start and end.
    button.SetBevelWidth(0);
    const QImage image = render(button);
    // Entries up to 15 share factor 241 / 240 × 0,6; the last entry has luminance near 0.
    EXPECT_EQ(pixel(image, 10, 5), ColorWithLuminance(clRed, 241.0 / 240 * 0.6));
    EXPECT_EQ(pixel(image, 10, 254), ColorWithLuminance(clRed, 1.0 / 240 * 0.6));
    button.SetGradientContrast(9);
    // Raising the gradient contrast to 9 brightens the top of the gradient to white.
    EXPECT_EQ(pixel(render(button), 10, 5), clWhite);
}

TEST(ColorButton, DisabledButtonShowsItsSecondImageAndGreyCaption)
{
    QImage glyph(20, 10, QImage::Format_RGB32);
    glyph.fill(Qt::white); // bottom-left pixel: white is transparent
    // Red and blue fill rows 0 to 8, in columns 1 to 9 and 11 to 19, so column 0 and row 9 stay
    // white around each image.
    for (int y = 0; y < 9; ++y) {
        for (int x = 1; x < 10; ++x)
            glyph.setPixelColor(x, y, Qt::red);
        for (int x = 11; x < 20; ++x)
            glyph.setPixelColor(x, y, Qt::blue);
    }
    TQZColorButton button;
    button.SetGlyph(glyph);
    button.SetNumGlyphs(2);
    const QPoint centre(37, 11); // (75 - 2 × 2 - 10) div 2 + 5, (2 + 23 - 10) div 2 + 4
    EXPECT_EQ(pixel(render(button), centre.x(), centre.y()), clRed);
    button.setEnabled(false);
    // When disabled, the second image is drawn in the same place.
    EXPECT_EQ(pixel(render(button), centre.x(), centre.y()), clBlue);

    TQZColorButton captioned;
    captioned.SetCaption(QStringLiteral("MMM"));
    captioned.setEnabled(false);
    QFont sharp = captioned.font();
    // Without antialiasing, text pixels are exactly the grey text colour rather than blends with
    // the face.
    sharp.setStyleStrategy(QFont::NoAntialias);
    captioned.setFont(sharp);
    const QImage image = render(captioned);
    bool grey = false;
    // Columns 0 and 1 and the last two columns are skipped, which keeps the border out of the
    // search.
    for (int y = 0; y < image.height() && !grey; ++y)
        for (int x = 2; x < image.width() - 2 && !grey; ++x)
            grey = pixel(image, x, y) == ColorToRGB(clGrayText);
    EXPECT_TRUE(grey);
}

TEST(ColorButton, HeldButtonRepeatsItsClick)
{
    TQZColorButton button;
    button.SetAllowTimer(true);
    // Repeats start after the delay and then follow the interval; the press itself gives no click.
    button.SetTimerDelay(30);
    button.SetTimerInterval(5);
    QSignalSpy clicks(&button, &TQZColorButton::OnClick);
    press(button);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&clicks] { return clicks.count() >= 3; }));
    release(button);
    const int afterRelease = clicks.count();

    // A second held button, repeating as fast, shows when the first would have
    // clicked again; so does a button without the timer held beside it.
    TQZColorButton witness;
    witness.SetAllowTimer(true);
    witness.SetTimerDelay(30);
    witness.SetTimerInterval(5);
    QSignalSpy witnessClicks(&witness, &TQZColorButton::OnClick);
    TQZColorButton plain;
    QSignalSpy plainClicks(&plain, &TQZColorButton::OnClick);
    press(witness);
    press(plain);
    ASSERT_TRUE(QTest::qWaitFor([&witnessClicks] { return witnessClicks.count() >= 3; }));
    // An unchanged count means the release stopped the repeats.
    EXPECT_EQ(clicks.count(), afterRelease);
    // A button without AllowTimer gives no click while held.
    EXPECT_EQ(plainClicks.count(), 0);
    release(witness);
    release(plain);
}
