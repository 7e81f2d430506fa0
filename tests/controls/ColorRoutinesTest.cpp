/*
 * Tests the colour routines: unit-range conversion between RGB and HLS with its error results, the
 * integer HLS scale of 240, highlight and shadow derivation, brightness adjustment and the mapping
 * of system colours through the application palette. A conversion reports a bad component through
 * an optional error and then leaves its output alone, so the tests pre-fill outputs to catch any
 * write. The FixedPalette guard pins the palette's Button colour for as long as it lives, so
 * clBtnFace gives a known face whatever the desktop theme is.
 */
#include "controls/ColorRoutines.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Pins the button face for the tests that read system colours.
class FixedPalette {
public:
    // The whole application palette is saved before the Button role is changed, so the destructor
    // can put back every role and not just the button face.
    explicit FixedPalette(QColor buttonFace) : m_saved(QApplication::palette())
    {
        QPalette palette = m_saved;
        palette.setColor(QPalette::Button, buttonFace);
        QApplication::setPalette(palette);
    }
    // Guards nest: in AdjustBrightnessOfTheButtonFace the tinted guard dies first and restores the
    // 240 grey, then the outer guard restores the original palette.
    ~FixedPalette() { QApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

// Conversions divide in floating point, so components are compared within 1e-9 and not for
// equality; `what` names the check in the failure text.
void expectTriple(const TColorTriple &actual, const TColorTriple &expected, const char *what)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << what << " component " << i;
}

}

TEST(ColorRoutines, RgbToHlsMatchesTheTextbookWithItsOwnHueForRedTies)
{
    struct Case {
        TColorTriple rgb;
        TColorTriple hls;
    };
    const Case cases[] = {
        {{0.5, 0.5, 0.5}, {0.0, 0.5, 0.0}},
        {{0.8, 0.8, 0.8}, {0.0, 0.8, 0.0}},
        {{0.2, 0.2, 0.2}, {0.0, 0.2, 0.0}},
        {{1.0, 0.0, 0.0}, {1.0, 0.5, 1.0}},
        {{0.8, 0.2, 0.2}, {1.0, 0.5, 0.6}},
        {{1.0, 0.5, 0.0}, {1.0 / 12, 0.5, 1.0}},
        {{0.0, 1.0, 0.0}, {2.0 / 6, 0.5, 1.0}},
        {{0.0, 0.0, 1.0}, {4.0 / 6, 0.5, 1.0}},
        {{0.2, 0.4, 0.6}, {3.5 / 6, 0.4, 0.5}},
        {{0.9, 0.7, 0.8}, {5.5 / 6, 0.8, 0.5}},
        {{0.1, 0.3, 0.2}, {2.5 / 6, 0.2, 0.5}},
    };
    for (const Case &c : cases) {
        // Pre-filled with -1 so a component the conversion fails to write cannot match the
        // expected value.
        TColorTriple hls{-1, -1, -1};
        EXPECT_FALSE(RGB2HLS(c.rgb, hls).has_value());
        expectTriple(hls, c.hls, "RGB2HLS");
    }
}

// Hue 1.0 and hue 0.0 must give the same RGB, so the red-tie hue of 1.0 from RGB2HLS still
// converts back correctly.
TEST(ColorRoutines, HlsToRgbInvertsTheConversionAndWrapsTheHue)
{
    const TColorTriple colours[] = {{0.2, 0.4, 0.6}, {0.9, 0.7, 0.8}, {1.0, 0.5, 0.0},
                                    {0.0, 1.0, 0.0}, {0.3, 0.3, 0.3}, {0.1, 0.3, 0.2}};
    for (const TColorTriple &rgb : colours) {
        TColorTriple hls;
        TColorTriple back;
        ASSERT_FALSE(RGB2HLS(rgb, hls).has_value());
        ASSERT_FALSE(HLS2RGB(hls, back).has_value());
        expectTriple(back, rgb, "round trip");
    }
    TColorTriple fromZero;
    TColorTriple fromOne;
    ASSERT_FALSE(HLS2RGB({0.0, 0.4, 0.7}, fromZero).has_value());
    ASSERT_FALSE(HLS2RGB({1.0, 0.4, 0.7}, fromOne).has_value());
    expectTriple(fromOne, fromZero, "hue 1 and hue 0");
}

// Only the first bad component is reported. HLS2RGB checks hue before luminance ({-0.1, 2.0}
// reports Hue), and RGB2HLS checks red first ({2.0, -1.0} reports Red). A NaN luminance fails the
// range check as well.
TEST(ColorRoutines, ConversionsRefuseComponentsOutsideTheUnitRange)
{
    struct Case {
        bool toRgb;
        TColorTriple input;
        const char *message;
    };
    const Case cases[] = {
        {true, {0.5, 1.2, 0.5}, "HLS2RGB: 0 <= Luminance value <= 1 required"},
        {true, {-0.1, 2.0, 0.5}, "HLS2RGB: 0 <= Hue value <= 1 required"},
        {true, {0.5, 0.5, 1.0001}, "HLS2RGB: 0 <= Saturation value <= 1 required"},
        {true, {0.5, std::nan(""), 0.5}, "HLS2RGB: 0 <= Luminance value <= 1 required"},
        {false, {0.0, 0.0, 1.5}, "RGB2HLS: 0 <= Blue value <= 1 required"},
        {false, {2.0, -1.0, 0.0}, "RGB2HLS: 0 <= Red value <= 1 required"},
        {false, {0.0, -0.5, 0.0}, "RGB2HLS: 0 <= Green value <= 1 required"},
    };
    for (const Case &c : cases) {
        // Filled with 7 so the check below shows a refused conversion wrote nothing.
        TColorTriple output{7, 7, 7};
        const auto error = c.toRgb ? HLS2RGB(c.input, output) : RGB2HLS(c.input, output);
        ASSERT_TRUE(error.has_value()) << c.message;
        EXPECT_EQ(error->Message, QString::fromLatin1(c.message));
        expectTriple(output, {7, 7, 7}, "untouched output");
    }
}

// All three channels run from 0 to 240, and greys report hue 160. Worked case RGB(200, 100, 50): L
// = 125/255 * 240 = 117.6, giving 118; S = 150/250 = 0.6, giving 144; red is largest, so hue =
// (50/150) / 6 * 240 = 13.3, giving 13.
TEST(ColorRoutines, IntegerHlsOnTheScaleOf240)
{
    struct Case {
        TColor rgb;
        int hue, luminance, saturation;
    };
    const Case cases[] = {
        {clBlack, 160, 0, 0},   {clWhite, 160, 240, 0},      {clRed, 0, 120, 240},
        {clLime, 80, 120, 240}, {clBlue, 160, 120, 240},     {RGB(255, 0, 255), 200, 120, 240},
        {clGray, 160, 120, 0},  {RGB(200, 100, 50), 13, 118, 144},
    };
    for (const Case &c : cases) {
        const THLSBytes hls = RGBToHLSInt(c.rgb);
        // std::hex prints the failing colour as a hex value.
        EXPECT_EQ(hls.Hue, c.hue) << std::hex << c.rgb;
        EXPECT_EQ(hls.Luminance, c.luminance) << std::hex << c.rgb;
        EXPECT_EQ(hls.Saturation, c.saturation) << std::hex << c.rgb;
    }
    // Saturation 0 gives a grey whatever the hue, and luminance 240 with saturation 0 gives white.
    EXPECT_EQ(HLSToRGBInt(160, 120, 0), RGB(127, 127, 127));
    EXPECT_EQ(HLSToRGBInt(0, 120, 240), clRed);
    EXPECT_EQ(HLSToRGBInt(80, 120, 240), clLime);
    EXPECT_EQ(HLSToRGBInt(0, 60, 240), RGB(128, 0, 0));
    EXPECT_EQ(HLSToRGBInt(160, 240, 0), clWhite);
}

// The return value is the shadow. The shadow keeps hue and saturation, scales the luminance by the
// shadow factor, and rounds each channel with lround. For white at factor 0.5 that is 0.5 * 255 =
// 127.5, giving 128.
TEST(ColorRoutines, HighlightMovesTowardWhiteAndShadowScalesTheLuminance)
{
    TColor highlight = 0;
    TColor shadow = 0;
    EXPECT_EQ(CalcHighlightShadow(clWhite, highlight, shadow, 0.5f, 0.5f), RGB(128, 128, 128));
    EXPECT_EQ(highlight, clWhite);
    EXPECT_EQ(shadow, RGB(128, 128, 128));

    CalcHighlightShadow(RGB(100, 0, 200), highlight, shadow, 0.5f, 0.6f);
    EXPECT_EQ(highlight, RGB(177, 127, 227)); // 77.5 and 127.5 round to the even 78 and 128
    TColorTriple hls;
    // The expected shadow is rebuilt with the same conversions and scaling of 0.6, so the test
    // needs no hand-computed value.
    ASSERT_FALSE(RGB2HLS({100 / 255.0, 0.0, 200 / 255.0}, hls).has_value());
    TColorTriple dark;
    ASSERT_FALSE(HLS2RGB({hls[0], hls[1] * 0.6, hls[2]}, dark).has_value());
    EXPECT_EQ(shadow, RGB(std::lround(dark[0] * 255), std::lround(dark[1] * 255),
                          std::lround(dark[2] * 255)));
}

// A negative amount scales the luminance: 240 * 0.7 = 168. An amount of 0 gives white, and 1
// leaves the face unchanged.
TEST(ColorRoutines, AdjustBrightnessOfTheButtonFace)
{
    const FixedPalette palette(QColor(240, 240, 240));
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(240, 240, 240));
    EXPECT_EQ(AdjustColorBrightness(clBtnFace, -0.7f), RGB(168, 168, 168));
    EXPECT_EQ(AdjustColorBrightness(clBtnFace, 0.0f), clWhite);
    EXPECT_EQ(AdjustColorBrightness(clBtnFace, 1.0f), RGB(240, 240, 240));

    // With a tinted face, rounding to 8-bit channels shifts hue and saturation slightly, hence the
    // 0.02 tolerance; luminance must still be 0.7 times the face's within 0.005.
    const FixedPalette tinted(QColor(212, 208, 200));
    const TColor darker = AdjustColorBrightness(clBtnFace, -0.7f);
    TColorTriple face;
    TColorTriple dark;
    ASSERT_FALSE(RGB2HLS({212 / 255.0, 208 / 255.0, 200 / 255.0}, face).has_value());
    ASSERT_FALSE(RGB2HLS({GetRValue(darker) / 255.0, GetGValue(darker) / 255.0,
                          GetBValue(darker) / 255.0},
                         dark)
                     .has_value());
    EXPECT_NEAR(dark[0], face[0], 0.02);
    EXPECT_NEAR(dark[1], face[1] * 0.7, 0.005);
    EXPECT_NEAR(dark[2], face[2], 0.02);
}

// A factor above 1 moves the highlight away from white, so 200 becomes 173. AdjustColorBrightness
// with a positive amount returns that same highlight.
TEST(ColorRoutines, AmountsAboveOneStillGiveTheHighlight)
{
    // The shadow of a light colour with factor 1.5 would pass white; it stops there.
    TColor highlight = 0;
    TColor shadow = 0;
    CalcHighlightShadow(RGB(200, 200, 200), highlight, shadow, 1.5f, 1.5f);
    EXPECT_EQ(highlight, RGB(173, 173, 173));
    EXPECT_EQ(shadow, clWhite);
    EXPECT_EQ(AdjustColorBrightness(RGB(200, 200, 200), 1.5f), RGB(173, 173, 173));
}

// The luminance is set, not scaled, and clamped to 0..1: 1.5 gives white, negatives give black,
// 0.5 is red's own luminance, and 0.25 gives the half-dark red RGB(128, 0, 0).
TEST(ColorRoutines, ColorWithLuminance)
{
    EXPECT_EQ(ColorWithLuminance(clRed, 1.5), clWhite);
    EXPECT_EQ(ColorWithLuminance(clRed, -2.0), clBlack);
    EXPECT_EQ(ColorWithLuminance(clRed, 0.5), clRed);
    EXPECT_EQ(ColorWithLuminance(clRed, 0.25), RGB(128, 0, 0));
    EXPECT_EQ(ColorWithLuminance(clRed, -0.5), clBlack);
    EXPECT_EQ(ColorWithLuminance(clGray, 1.0), clWhite);
}

// System colour ids resolve through palette roles, clBtnFace to Button and clWindow to Base. Any
// other value keeps only its low 24 bits: 0x12345678 becomes 0x345678.
TEST(ColorRoutines, SystemColoursComeFromThePalette)
{
    const FixedPalette palette(QColor(1, 2, 3));
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(1, 2, 3));
    EXPECT_EQ(toQColor(clBtnFace), QColor(1, 2, 3));
    EXPECT_EQ(ColorToRGB(TColor(0x12345678)), TColor(0x345678));
    EXPECT_EQ(fromQColor(QColor(10, 20, 30)), RGB(10, 20, 30));
    EXPECT_EQ(ColorToRGB(clWindow), fromQColor(QApplication::palette().color(QPalette::Base)));
}
