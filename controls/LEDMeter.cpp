/*
 * Draws a row of LED segments that light up for a position between Min and Max, in three coloured
 * sections, with an optional peak marker and delayed fall. TLEDMeterColors holds the colours and
 * makes its owner repaint or recompute the off colours. SetPosition records the peak and may start
 * the fallback timer, which lowers the shown level one unit per tick; paintEvent asks SegmentColor
 * for each segment.
 */
#include "LEDMeter.h"

#include "CanvasDrawing.h"

#include <QPainter>

#include <cmath>

void TLEDMeterColors::SetBorder(TColor value)
{
    m_border = value;
    if (m_owner)
        m_owner->update();
}

void TLEDMeterColors::SetLEDOff(TColor value)
{
    m_ledOff = value;
    sectionChanged();
}

void TLEDMeterColors::SetSection1(TColor value)
{
    m_section1 = value;
    sectionChanged();
}

void TLEDMeterColors::SetSection2(TColor value)
{
    m_section2 = value;
    sectionChanged();
}

void TLEDMeterColors::SetSection3(TColor value)
{
    m_section3 = value;
    sectionChanged();
}

void TLEDMeterColors::Assign(const TLEDMeterColors &source)
{
    SetBorder(source.m_border);
    SetLEDOff(source.m_ledOff);
    SetSection1(source.m_section1);
    SetSection2(source.m_section2);
    SetSection3(source.m_section3);
}

void TLEDMeterColors::sectionChanged()
{
    if (m_owner)
        m_owner->UpdateOffColors();
}

TLEDMeter::TLEDMeter(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(143, 16);
    m_fallbackTimer.setSingleShot(false);
    connect(&m_fallbackTimer, &QTimer::timeout, this, &TLEDMeter::fallBackStep);
    m_peakTime.start();
    UpdateOffColors();
}

void TLEDMeter::UpdateOffColors()
{
    // With the default off colour, every section's unlit LED takes LEDOff. Otherwise each comes
    // from CalcHighlightShadow of its section colour with a factor of 1.0 at contrast 0, down to
    // 0.1 at contrast 9.
    if (m_defaultOffColor) {
        m_offColors.fill(m_colors.LEDOff());
    } else {
        const float factor = float(10 - m_ledContrast) / 10.0f;
        const TColor sections[] = {m_colors.Section1(), m_colors.Section2(), m_colors.Section3()};
        for (std::size_t i = 0; i < 3; ++i) {
            TColor highlight = 0;
            TColor shadow = 0;
            m_offColors[i] = CalcHighlightShadow(sections[i], highlight, shadow, factor, factor);
        }
    }
    update();
}

void TLEDMeter::SetBevelStyle(TBevelCut value)
{
    m_bevelStyle = value;
    update();
}

// Only border and section colours are copied; LEDOff keeps its value.
void TLEDMeter::SetColors(const TLEDMeterColors &value)
{
    m_colors.SetBorder(value.Border());
    m_colors.SetSection1(value.Section1());
    m_colors.SetSection2(value.Section2());
    m_colors.SetSection3(value.Section3());
}

void TLEDMeter::SetDefaultOffColor(bool value)
{
    m_defaultOffColor = value;
    UpdateOffColors();
}

void TLEDMeter::SetDirection(TMeterDirection value)
{
    m_direction = value;
    update();
}

void TLEDMeter::SetFallbackDelay(int value)
{
    m_fallbackDelay = std::clamp(value, 0, 255);
    // A delay of 0 turns the fall off, and the timer keeps its last interval.
    if (m_fallbackDelay > 0)
        m_fallbackTimer.setInterval(m_fallbackDelay);
}

void TLEDMeter::SetLEDContrast(int value)
{
    m_ledContrast = std::clamp(value, 0, 9);
    UpdateOffColors();
}

void TLEDMeter::SetMax(int value)
{
    m_max = value;
    m_section2Value = std::min(m_section2Value, value);
    m_section3Value = std::min(m_section3Value, value);
    update();
}

void TLEDMeter::SetMin(int value)
{
    m_min = value;
    m_section2Value = std::max(m_section2Value, value);
    m_section3Value = std::max(m_section3Value, value);
    update();
}

void TLEDMeter::SetNumDigits(int value)
{
    m_numDigits = std::max(value, 1);
    update();
}

void TLEDMeter::SetPosition(int value)
{
    if (value == m_position)
        return;
    const int previous = m_position;
    // Clamped to Min..Max; a Max below Min leaves Min as the only value.
    value = std::clamp(value, m_min, std::max(m_min, m_max));
    m_position = value;
    // Rounded tenths of a second: 1260 ms counts as 13, compared with the hold time.
    const qint64 heldTenths = (m_peakTime.elapsed() + 50) / 100;
    if (value >= m_peak || heldTenths > m_peakHoldTime) {
        m_peak = m_position;
        m_peakTime.restart();
    }
    // With a delay, a drop first shows the previous level and the timer walks it down; a rise
    // shows at once.
    if (m_fallbackDelay > 0 && value < previous) {
        // A fall already under way keeps falling from where the last position was.
        m_shownLevel = previous;
        m_fallbackTimer.start(m_fallbackDelay);
    } else {
        m_shownLevel = m_position;
    }
    // repaint draws at once, before OnChange handlers run.
    repaint();
    Q_EMIT OnChange();
}

void TLEDMeter::SetSection2Value(int value)
{
    // Section 2 never lies above section 3, and both stay within Min..Max.
    m_section2Value = std::min(std::clamp(value, m_min, std::max(m_min, m_max)), m_section3Value);
    update();
}

void TLEDMeter::SetSection3Value(int value)
{
    m_section3Value = std::max(std::clamp(value, m_min, std::max(m_min, m_max)), m_section2Value);
    update();
}

void TLEDMeter::SetSingleLED(bool value)
{
    m_singleLED = value;
    update();
}

void TLEDMeter::fallBackStep()
{
    // Stops once the shown level reaches the position; a later rise may already have brought it
    // there.
    if (m_position < m_shownLevel) {
        --m_shownLevel;
        repaint();
    } else {
        m_fallbackTimer.stop();
    }
}

int TLEDMeter::segmentCount(int value) const
{
    // The values count from 0, not from Min, as the meter always did.
    const int range = m_max - m_min;
    if (range <= 0 || value <= 0)
        return 0;
    // NumDigits · value / range, rounded to nearest: 10 segments over 0..200 light 7 for 140.
    return int(std::nearbyint(double(m_numDigits) / (double(range) / double(value))));
}

TColor TLEDMeter::SegmentColor(int index) const
{
    const int lit = segmentCount(m_shownLevel);
    // The peak segment is the last one its value lights, or -1 when it lights none.
    const int peakIndex = segmentCount(m_peak) - 1;
    const int section2 = segmentCount(m_section2Value);
    const int section3 = segmentCount(m_section3Value);
    // On when lit, which in single-LED mode means only the top lit one. Also on when it is the
    // peak segment above the lit ones while peak hold is on; segment 0 never shows as the peak.
    const bool on = (index < lit && (!m_singleLED || index == lit - 1))
                    || (index >= lit && m_peakHoldTime > 0 && index == peakIndex && peakIndex > 0);
    const int section = index < section2 ? 0 : index < section3 ? 1 : 2;
    if (!on)
        return m_offColors[std::size_t(section)];
    const TColor colors[] = {m_colors.Section1(), m_colors.Section2(), m_colors.Section3()};
    return colors[section];
}

void TLEDMeter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int b = m_bevelStyle != TBevelCut::bvNone ? 1 : 0;
    const bool horizontal = m_direction == TMeterDirection::mdRight || m_direction == TMeterDirection::mdLeft;
    // Truncated division leaves any spare pixels empty at the end opposite the first segment.
    const int w = horizontal ? (width() - 2 * b) / m_numDigits : width() - 2 * b - 1;
    const int h = horizontal ? height() - 2 * b : (height() - 2 * b) / m_numDigits;
    for (int i = 0; i < m_numDigits; ++i) {
        int x = b;
        int y = b;
        switch (m_direction) {
        case TMeterDirection::mdRight: x = i * w + b; break;
        case TMeterDirection::mdLeft: x = width() - b - (i + 1) * w - 1; break;
        case TMeterDirection::mdUp: y = height() - b - (i + 1) * h; break;
        case TMeterDirection::mdDown: y = i * h + b; break;
        }
        // Neighbouring segments share their border line.
        const QRect segment = CanvasDrawing::edges(x, y, x + w + 1, y + h);
        CanvasDrawing::fillEdges(painter, segment, m_colors.Border());
        CanvasDrawing::fillEdges(painter, segment.adjusted(1, 1, -1, -1), SegmentColor(i));
    }
    // A one-pixel bevel, light at the top and left and dark at the bottom and right when raised,
    // swapped otherwise.
    if (b == 1) {
        const TColor light = m_bevelStyle == TBevelCut::bvRaised ? clBtnHighlight : clBtnShadow;
        const TColor dark = m_bevelStyle == TBevelCut::bvRaised ? clBtnShadow : clBtnHighlight;
        const int r = width() - 1;
        const int btm = height() - 1;
        CanvasDrawing::polyline(painter, {{0, btm}, {0, 0}, {r, 0}}, light);
        CanvasDrawing::polyline(painter, {{r, 0}, {r, btm}, {-1, btm}}, dark);
    }
}
