/*
 * Tests for TLEDMeter, which shows a level as a row of segments. Each segment is coloured by the
 * section its index falls in, or by a darker unlit colour. segments reads SegmentColor for every
 * digit, and the tests count colours in it. They cover full scale, single-LED mode, an empty
 * range, clamping and change signals, peak hold and the timed fall of the shown level.
 */
#include "controls/LEDMeter.h"

#include "WidgetTesting.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

std::vector<TColor> segments(const TLEDMeter &meter)
{
    std::vector<TColor> colors;
    for (int i = 0; i < meter.NumDigits(); ++i)
        colors.push_back(meter.SegmentColor(i));
    return colors;
}

int countOf(const std::vector<TColor> &colors, TColor color)
{
    return int(std::count(colors.begin(), colors.end(), color));
}

}

TEST(LEDMeter, FullScaleLightsThreeSections)
{
    TLEDMeter meter;
    meter.SetLEDContrast(5);
    meter.SetPosition(100);
    const auto colors = segments(meter);
    // At full scale segments 0–14 take section 1, 15–17 section 2 and 18–19 section 3, 20 in all.
    EXPECT_EQ(countOf(colors, meter.Colors().Section1()), 15);
    EXPECT_EQ(countOf(colors, meter.Colors().Section2()), 3);
    EXPECT_EQ(countOf(colors, meter.Colors().Section3()), 2);
    EXPECT_EQ(colors[15], meter.Colors().Section2());
    EXPECT_EQ(colors[18], meter.Colors().Section3());

    // The first segment is painted green, the last unlit one darker than its section.
    meter.resize(143, 16);
    const QImage image = WidgetTesting::render(meter);
    EXPECT_EQ(WidgetTesting::pixel(image, 4, 8), ColorToRGB(meter.Colors().Section1()));
    meter.SetPosition(10);
    // At 10 the top segment is unlit and must differ from its section colour.
    EXPECT_NE(meter.SegmentColor(19), meter.Colors().Section3());
    EXPECT_EQ(WidgetTesting::pixel(WidgetTesting::render(meter), 4, 8), ColorToRGB(meter.Colors().Section1()));
}

TEST(LEDMeter, SingleLEDAndEmptyRange)
{
    TLEDMeter meter;
    meter.SetLEDContrast(5);
    // In single-LED mode only the top lit segment shows: 50 of 100 over 20 segments is 10, so only
    // index 9 is lit.
    meter.SetSingleLED(true);
    meter.SetPosition(50);
    const auto lit = segments(meter);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(lit[std::size_t(i)] == meter.Colors().Section1(), i == 9) << i;

    TLEDMeter flat;
    flat.SetLEDContrast(5);
    flat.SetPosition(40);
    // With a zero range all 20 segments share one unlit colour, which becomes LEDOff once the
    // default off colour is chosen.
    flat.SetMax(0);
    const auto off = segments(flat);
    EXPECT_EQ(countOf(off, off[0]), 20);
    EXPECT_NE(off[0], flat.Colors().Section3());
    flat.SetDefaultOffColor(true);
    EXPECT_EQ(flat.SegmentColor(0), flat.Colors().LEDOff());
}

TEST(LEDMeter, PositionIsLimitedAndChangesFireOnce)
{
    TLEDMeter meter;
    QSignalSpy changes(&meter, &TLEDMeter::OnChange);
    meter.SetPosition(250);
    EXPECT_EQ(meter.Position(), 100);
    // 250 is clamped to 100, so setting 100 again changes nothing and fires no second signal.
    meter.SetPosition(100);
    EXPECT_EQ(changes.count(), 1);

    meter.SetSection2Value(95);
    EXPECT_EQ(meter.Section2Value(), 90); // never above the third section
    // Lowering Max pulls Section3Value down with it.
    meter.SetMax(50);
    EXPECT_EQ(meter.Section3Value(), 50);
}

TEST(LEDMeter, PeakSegmentStaysAboveAFallingLevel)
{
    TLEDMeter meter;
    meter.SetLEDContrast(5);
    meter.SetPeakHoldTime(100);
    meter.SetPosition(80);
    meter.SetPosition(20);
    // The peak of 80 gives 16 segments, so index 15 stays lit in its section 2 colour. Index 14
    // goes dark because the level has fallen to 20.
    EXPECT_EQ(meter.SegmentColor(15), meter.Colors().Section2()); // peak 80 -> segment 15
    EXPECT_NE(meter.SegmentColor(14), meter.Colors().Section1());
}

TEST(LEDMeter, FallingLevelStepsDownOnTheTimer)
{
    TLEDMeter meter;
    meter.SetFallbackDelay(2);
    meter.SetPosition(80);
    meter.SetPosition(20);
    // A falling level is shown late and steps down on the timer, while a rising one shows at once.
    EXPECT_EQ(meter.ShownLevel(), 80);
    EXPECT_TRUE(QTest::qWaitFor([&] { return meter.ShownLevel() == 20; }, 5000));
    meter.SetPosition(60);
    EXPECT_EQ(meter.ShownLevel(), 60);
}
