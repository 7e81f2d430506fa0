#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// Colours as the forms and data files keep them: the low three bytes are red,
// green and blue (0x00BBGGRR); a negative value names a system colour, whose
// low byte is the index of the colour in the system's colour table.
using TColor = std::int32_t;

constexpr TColor clSystemColor = TColor(0xFF000000);
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clActiveCaption = clSystemColor | 2;
constexpr TColor clInactiveCaption = clSystemColor | 3;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clCaptionText = clSystemColor | 9;
constexpr TColor clActiveBorder = clSystemColor | 10;
constexpr TColor clInactiveBorder = clSystemColor | 11;
constexpr TColor clAppWorkSpace = clSystemColor | 12;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clInactiveCaptionText = clSystemColor | 19;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor cl3DDkShadow = clSystemColor | 21;
constexpr TColor cl3DLight = clSystemColor | 22;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;

[[nodiscard]] constexpr int GetRValue(TColor color) { return color & 0xFF; }
[[nodiscard]] constexpr int GetGValue(TColor color) { return (color >> 8) & 0xFF; }
[[nodiscard]] constexpr int GetBValue(TColor color) { return (color >> 16) & 0xFF; }
[[nodiscard]] constexpr TColor RGB(int red, int green, int blue)
{
    return TColor((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// A system colour becomes the matching colour of the application's palette, any
// other value keeps its three colour bytes.
[[nodiscard]] TColor ColorToRGB(TColor color);
[[nodiscard]] QColor toQColor(TColor color);
[[nodiscard]] TColor fromQColor(const QColor &color);

// Three components of 0..1: red, green, blue or hue, luminance, saturation.
using TColorTriple = std::array<double, 3>;

// The failure of a conversion whose input lies outside 0..1.
struct EColorConv {
    QString Message;
};

// Both fill the output only when every input lies in 0..1; otherwise they leave
// it alone and name the first offending component.
[[nodiscard]] std::optional<EColorConv> HLS2RGB(const TColorTriple &hls, TColorTriple &rgb);
[[nodiscard]] std::optional<EColorConv> RGB2HLS(const TColorTriple &rgb, TColorTriple &hls);

struct THLSBytes {
    std::uint8_t Hue = 0;
    std::uint8_t Luminance = 0;
    std::uint8_t Saturation = 0;
};

// HLS on the 0..240 scale; a grey gets hue 160.
[[nodiscard]] THLSBytes RGBToHLSInt(TColor rgb);
[[nodiscard]] TColor HLSToRGBInt(int hue, int luminance, int saturation);

// The highlight moves each channel toward white (factor 1 keeps it, 0 gives
// white); the shadow scales the HLS luminance by its factor. Returns the shadow.
TColor CalcHighlightShadow(TColor color, TColor &highlight, TColor &shadow, float highlightFactor,
                           float shadowFactor);
// The highlight for amount >= 0, the shadow for amount < 0, with factor |amount|.
[[nodiscard]] TColor AdjustColorBrightness(TColor color, float amount);
// Hue and saturation of the colour with the luminance factor × 240; below -1
// black, above 1 white.
[[nodiscard]] TColor ColorWithLuminance(TColor color, double factor);
