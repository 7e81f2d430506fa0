/*
 * Converts between the stored TColor integers, QColor and two HLS forms: doubles in 0..1 and
 * integers on a 0..240 scale. System colours resolve through the application palette before any
 * arithmetic. RGB2HLS and HLS2RGB work on a cube of -1..1 per channel with six hue corners.
 * CalcHighlightShadow, AdjustColorBrightness and ColorWithLuminance build on these conversions to
 * lighten, darken or re-light a colour.
 */
#include "ColorRoutines.h"

#include <QGuiApplication>
#include <QPalette>

#include <cmath>

namespace {

// Rounds halves to even, as the stored colours were computed.
int roundEven(double value)
{
    return int(std::nearbyint(value));
}

double clamp01(double value)
{
    // Written as a negated test so that NaN also becomes 0.
    if (!(value >= 0.0))
        return 0.0;
    return value > 1.0 ? 1.0 : value;
}

QColor systemColor(int index)
{
    // Each index maps to a palette role; indices with no case, such as 25, give black.
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 0: return palette.color(QPalette::Mid);
    case 1:
    case 4:
    case 10:
    case 11:
    case 30: return palette.color(QPalette::Window);
    case 2:
    case 13:
    case 27:
    case 28:
    case 29: return palette.color(QPalette::Highlight);
    case 3: return palette.color(QPalette::Disabled, QPalette::Highlight);
    case 5: return palette.color(QPalette::Base);
    case 6:
    case 21: return palette.color(QPalette::Shadow);
    case 7: return palette.color(QPalette::WindowText);
    case 8: return palette.color(QPalette::Text);
    case 9:
    case 14: return palette.color(QPalette::HighlightedText);
    case 12: return palette.color(QPalette::Dark);
    case 15: return palette.color(QPalette::Button);
    case 16: return palette.color(QPalette::Dark);
    case 17:
    case 19: return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: return palette.color(QPalette::ButtonText);
    case 20: return palette.color(QPalette::Light);
    case 22: return palette.color(QPalette::Midlight);
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);
    case 26: return palette.color(QPalette::Link);
    default: return QColor(Qt::black);
    }
}

QString rangeMessage(const char *routine, const char *component)
{
    return QStringLiteral("%1: 0 <= %2 value <= 1 required")
        .arg(QLatin1String(routine), QLatin1String(component));
}

std::optional<EColorConv> checkRange(const TColorTriple &triple, const char *routine,
                                     const std::array<const char *, 3> &names)
{
    for (int i = 0; i < 3; ++i) {
        // The negated test also rejects NaN. Example: green 1.2 yields "RGB2HLS: 0 <= Green value
        // <= 1 required".
        if (!(triple[i] >= 0.0 && triple[i] <= 1.0))
            return EColorConv{rangeMessage(routine, names[i])};
    }
    return std::nullopt;
}

// The six hue corners in the order red, yellow, green, cyan, blue, magenta; each channel is -1 or
// +1.
constexpr int kCorners[6][3] = {
    {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1},
};

constexpr double kTolerance = 1e-8;

// Solves saturation and luminance from the first pair of channels whose values
// differ; the light and dark halves of the colour space differ only in the sign
// of the reference point (+1 above mid grey, -1 below).
void solveSaturationLuminance(const double a[3], const double n[3], bool upward, double &saturation,
                              double &luminance)
{
    // The pairs are tried in order, and the first with a difference above kTolerance is used. With
    // all channels equal, saturation is 0 and luminance comes from channel 0 alone.
    static constexpr int pairs[3][2] = {{0, 1}, {1, 2}, {0, 2}};
    const double ref = upward ? 1.0 : -1.0;
    bool solvedSaturation = false;
    for (const auto &pair : pairs) {
        const int i = pair[0];
        const int j = pair[1];
        if (std::fabs(a[j] - a[i]) > kTolerance) {
            saturation = upward ? (a[j] - a[i]) / ((a[j] - 1) * n[i] - (a[i] - 1) * n[j])
                                : (a[j] - a[i]) / ((a[i] + 1) * n[j] - (a[j] + 1) * n[i]);
            solvedSaturation = true;
            break;
        }
    }
    if (!solvedSaturation)
        saturation = 0.0;
    bool solvedLuminance = false;
    for (const auto &pair : pairs) {
        const int i = pair[0];
        const int j = pair[1];
        if (std::fabs(n[j] - n[i]) > kTolerance) {
            luminance = ((a[i] - ref) * n[j] - (a[j] - ref) * n[i]) / (n[j] - n[i]) * 0.5
                        + (upward ? 1.0 : 0.0);
            solvedLuminance = true;
            break;
        }
    }
    if (!solvedLuminance)
        luminance = (a[0] - ref) * 0.5 + (upward ? 1.0 : 0.0);
}

int hueToValue(int p, int q, int h)
{
    // The hue is wrapped into 0..239. The value ramps from p to q over 0..39, holds q up to 119,
    // ramps back over 120..159 and is p from there on, with the ramps rounded to the nearest step.
    h %= 240;
    if (h < 0)
        h += 240;
    if (h < 40)
        return p + ((q - p) * h + 20) / 40;
    if (h < 120)
        return q;
    if (h < 160)
        return p + ((q - p) * (160 - h) + 20) / 40;
    return p;
}

}

TColor ColorToRGB(TColor color)
{
    // The low byte selects a system colour. Any other value keeps its low 24 bits, so clNone,
    // 0x1FFFFFFF, becomes 0xFFFFFF.
    if (color < 0)
        return fromQColor(systemColor(color & 0xFF));
    return color & 0xFFFFFF;
}

QColor toQColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor fromQColor(const QColor &color)
{
    // toRgb first converts colours held in another spec, such as HSV.
    const QColor rgb = color.toRgb();
    return RGB(rgb.red(), rgb.green(), rgb.blue());
}

std::optional<EColorConv> HLS2RGB(const TColorTriple &hls, TColorTriple &rgb)
{
    if (auto error = checkRange(hls, "HLS2RGB", {"Hue", "Luminance", "Saturation"}))
        return error;
    const double hue = hls[0];
    const double luminance = hls[1];
    const double saturation = hls[2];
    const double sixths = 6.0 * hue;
    // Hue 1.0 gives sixths 6, sector 0 and fraction 0, which is red again. Example: hue 0.25 gives
    // sector 1 (yellow) to 2 (green) with fraction 0.5, so c = (0, 1, -1); at saturation 1 and
    // luminance 0.5 that becomes rgb (0.5, 1, 0).
    const int sector = int(std::trunc(sixths)) % 6;
    const int next = (sector + 1) % 6;
    const double fraction = sixths - std::trunc(sixths);
    for (int i = 0; i < 3; ++i) {
        double c = kCorners[sector][i] + fraction * (kCorners[next][i] - kCorners[sector][i]);
        c *= saturation;
        // Above mid luminance, channels blend toward white; at or below it, they scale from black.
        const double channel = luminance > 0.5 ? luminance + (1.0 - luminance) * c
                                               : (c + 1.0) * luminance;
        rgb[i] = clamp01(channel);
    }
    return std::nullopt;
}

std::optional<EColorConv> RGB2HLS(const TColorTriple &rgb, TColorTriple &hls)
{
    if (auto error = checkRange(rgb, "RGB2HLS", {"Red", "Green", "Blue"}))
        return error;
    double a[3];
    double m = 0.0;
    int k = 0;
    for (int i = 0; i < 3; ++i) {
        // Maps 0..1 onto -1..1 so that mid grey is 0; k is the channel farthest from grey, and the
        // first one wins a tie.
        a[i] = 2.0 * rgb[i] - 1.0;
        if (std::fabs(a[i]) > m) {
            m = std::fabs(a[i]);
            k = i;
        }
    }
    // All channels at 0.5 make mid grey.
    if (m < kTolerance) {
        hls = {0.0, 0.5, 0.0};
        return std::nullopt;
    }
    double n[3];
    for (int i = 0; i < 3; ++i)
        n[i] = a[i] / m;
    const bool upward = a[k] > 0;
    int minimum = k;
    double d = 0.0;
    for (int i = 0; i < 3; ++i)
        d = std::max(d, upward ? 1.0 - n[i] : n[i] + 1.0);
    // All channels equal: a grey whose luminance is the channel value itself.
    if (d < kTolerance) {
        hls = {0.0, rgb[0], 0.0};
        return std::nullopt;
    }
    for (int i = 0; i < 3; ++i)
        n[i] = upward ? (n[i] - 1.0) * 2.0 / d + 1.0 : (n[i] + 1.0) * 2.0 / d - 1.0;
    if (upward) {
        minimum = 0;
        for (int i = 1; i < 3; ++i) {
            if (n[i] < n[minimum])
                minimum = i;
        }
    }
    double saturation = 0.0;
    double luminance = 0.0;
    solveSaturationLuminance(a, n, upward, saturation, luminance);

    double h = 0.0;
    switch (minimum) {
    // Worked through for rgb (1, 0.5, 0): a = n = (1, 0, -1), upward, d = 2, minimum 2, so h =
    // 0.5, hue 1/12, saturation 1, luminance 0.5.
    case 0: h = n[1] > n[2] ? 2.0 + (n[2] + 1.0) / 2.0 : 4.0 - (n[1] + 1.0) / 2.0; break;
    case 1: h = n[2] > n[0] ? 4.0 + (n[0] + 1.0) / 2.0 : 6.0 - (n[2] + 1.0) / 2.0; break;
    default: h = n[0] > n[1] ? (n[1] + 1.0) / 2.0 : 2.0 - (n[0] + 1.0) / 2.0; break;
    }
    hls = {clamp01(h / 6.0), clamp01(luminance), clamp01(saturation)};
    return std::nullopt;
}

THLSBytes RGBToHLSInt(TColor rgb)
{
    const int r = GetRValue(rgb);
    const int g = GetGValue(rgb);
    const int b = GetBValue(rgb);
    const int cMax = std::max({r, g, b});
    const int cMin = std::min({r, g, b});
    // Example: pure red (255, 0, 0) gives l = 61455/510 = 120, s = 240 and h = 0.
    const int l = ((cMax + cMin) * 240 + 255) / 510;
    int h = 160;
    int s = 0;
    if (cMax != cMin) {
        const int spread = cMax - cMin;
        if (l <= 120)
            s = (spread * 240 + (cMax + cMin) / 2) / (cMax + cMin);
        else
            s = (spread * 240 + (510 - cMax - cMin) / 2) / (510 - cMax - cMin);
        // Each delta is the channel's distance below the maximum, scaled to 0..40 and rounded. A
        // difference below zero wraps into 0..239 further down.
        const auto delta = [&](int x) { return ((cMax - x) * 40 + spread / 2) / spread; };
        if (r == cMax)
            h = delta(b) - delta(g);
        else if (g == cMax)
            h = 80 + delta(r) - delta(b);
        else
            h = 160 + delta(g) - delta(r);
        h %= 240;
        if (h < 0)
            h += 240;
    }
    return THLSBytes{std::uint8_t(h), std::uint8_t(l), std::uint8_t(s)};
}

TColor HLSToRGBInt(int hue, int luminance, int saturation)
{
    if (saturation == 0) {
        // The grey level scales down with truncation: luminance 240 gives 255, and 120 gives 127.
        const int grey = luminance * 255 / 240;
        return RGB(grey, grey, grey);
    }
    // m2 and m1 are the upper and lower channel bounds on the 0..240 scale. For (0, 120, 240), m2
    // = 240 and m1 = 0; red at hue+80 then reaches 255, while green and blue stay 0.
    const int m2 = luminance <= 120 ? (luminance * (240 + saturation) + 120) / 240
                                    : luminance + saturation - (luminance * saturation + 120) / 240;
    const int m1 = 2 * luminance - m2;
    const auto channel = [&](int h) { return (hueToValue(m1, m2, h) * 255 + 120) / 240; };
    return RGB(channel(hue + 80), channel(hue), channel(hue - 80));
}

TColor CalcHighlightShadow(TColor color, TColor &highlight, TColor &shadow, float highlightFactor,
                           float shadowFactor)
{
    const TColor rgb = ColorToRGB(color);
    const int channels[3] = {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};
    int light[3];
    for (int i = 0; i < 3; ++i)
        light[i] = (255 - roundEven(double(highlightFactor) * (255 - channels[i]))) & 0xFF;
    highlight = RGB(light[0], light[1], light[2]);

    TColorTriple hls;
    const TColorTriple triple = {channels[0] / 255.0, channels[1] / 255.0, channels[2] / 255.0};
    (void)RGB2HLS(triple, hls); // channels of 0..255 are always in range
    // A factor above 1 may lift the luminance past white: cap it there rather
    // than fail, so that the highlight of the same call still arrives.
    hls[1] = std::min(1.0, hls[1] * double(shadowFactor));
    // A negative factor, or NaN, would give a luminance below 0, which HLS2RGB would reject.
    if (!(hls[1] >= 0.0))
        hls[1] = 0.0;
    TColorTriple dark;
    (void)HLS2RGB(hls, dark);
    // The inputs were put in range just above, so HLS2RGB fills dark.
    shadow = RGB(roundEven(dark[0] * 255), roundEven(dark[1] * 255), roundEven(dark[2] * 255));
    return shadow;
}

TColor AdjustColorBrightness(TColor color, float amount)
{
    TColor highlight = 0;
    TColor shadow = 0;
    const float factor = std::fabs(amount);
    // Both colours are always computed; the sign of amount only picks which one is returned.
    CalcHighlightShadow(color, highlight, shadow, factor, factor);
    return amount >= 0 ? highlight : shadow;
}

TColor ColorWithLuminance(TColor color, double factor)
{
    if (factor < -1.0)
        return clBlack;
    if (factor > 1.0)
        return clWhite;
    const THLSBytes hls = RGBToHLSInt(ColorToRGB(color));
    // A negative factor has no meaning here; it darkens to black like -1 does.
    const int luminance = factor < 0.0 ? 0 : roundEven(factor * 240) & 0xFF;
    return HLSToRGBInt(hls.Hue, luminance, hls.Saturation);
}
