#pragma once

#include "ColorRoutines.h"
#include "QZGradient.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>

class TLEDMeter;

// The colours of an LED meter: frame lines, the default unlit colour and the
// three sections.
class TLEDMeterColors
{
public:
    explicit TLEDMeterColors(TLEDMeter *owner = nullptr) : m_owner(owner) {}

    [[nodiscard]] TColor Border() const { return m_border; }
    void SetBorder(TColor value);
    [[nodiscard]] TColor LEDOff() const { return m_ledOff; }
    void SetLEDOff(TColor value);
    [[nodiscard]] TColor Section1() const { return m_section1; }
    void SetSection1(TColor value);
    [[nodiscard]] TColor Section2() const { return m_section2; }
    void SetSection2(TColor value);
    [[nodiscard]] TColor Section3() const { return m_section3; }
    void SetSection3(TColor value);
    void Assign(const TLEDMeterColors &source);

private:
    void sectionChanged();

    TLEDMeter *m_owner;
    TColor m_border = clBlack;
    TColor m_ledOff = 0x808080;
    TColor m_section1 = 0x00FF00;
    TColor m_section2 = 0x00FFFF;
    TColor m_section3 = 0x0000FF;
};

enum class TMeterDirection { mdDown, mdLeft, mdRight, mdUp };

// A value shown as a row or column of LED segments in three colour sections,
// with an optional peak segment and an optional slow fall of the shown level.
class TLEDMeter : public QWidget
{
    Q_OBJECT

public:
    explicit TLEDMeter(QWidget *parent = nullptr);

    [[nodiscard]] TBevelCut BevelStyle() const { return m_bevelStyle; }
    void SetBevelStyle(TBevelCut value);
    [[nodiscard]] const TLEDMeterColors &Colors() const { return m_colors; }
    [[nodiscard]] TLEDMeterColors &Colors() { return m_colors; }
    // Takes the border and section colours, not the unlit one.
    void SetColors(const TLEDMeterColors &value);
    [[nodiscard]] bool DefaultOffColor() const { return m_defaultOffColor; }
    void SetDefaultOffColor(bool value);
    [[nodiscard]] TMeterDirection Direction() const { return m_direction; }
    void SetDirection(TMeterDirection value);
    // Milliseconds per step of the falling level; 0 lets it drop at once.
    [[nodiscard]] int FallbackDelay() const { return m_fallbackDelay; }
    void SetFallbackDelay(int value);
    // 0..9: how much darker unlit segments are.
    [[nodiscard]] int LEDContrast() const { return m_ledContrast; }
    void SetLEDContrast(int value);
    [[nodiscard]] int Max() const { return m_max; }
    void SetMax(int value);
    [[nodiscard]] int Min() const { return m_min; }
    void SetMin(int value);
    [[nodiscard]] int NumDigits() const { return m_numDigits; }
    void SetNumDigits(int value);
    // Tenths of a second the peak segment stays; 0 shows none.
    [[nodiscard]] int PeakHoldTime() const { return m_peakHoldTime; }
    void SetPeakHoldTime(int value) { m_peakHoldTime = std::clamp(value, 0, 255); }
    [[nodiscard]] int Position() const { return m_position; }
    void SetPosition(int value);
    [[nodiscard]] int Section2Value() const { return m_section2Value; }
    void SetSection2Value(int value);
    [[nodiscard]] int Section3Value() const { return m_section3Value; }
    void SetSection3Value(int value);
    [[nodiscard]] bool SingleLED() const { return m_singleLED; }
    void SetSingleLED(bool value);

    // The level the segments show: the position, or on its way down to it.
    [[nodiscard]] int ShownLevel() const { return m_shownLevel; }
    // The colour segment index (0 nearest the start) is painted in.
    [[nodiscard]] TColor SegmentColor(int index) const;
    // Called by the colours when a section or the unlit colour changed.
    void UpdateOffColors();

Q_SIGNALS:
    void OnChange();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fallBackStep();
    [[nodiscard]] int segmentCount(int value) const;

    TBevelCut m_bevelStyle = TBevelCut::bvLowered;
    TLEDMeterColors m_colors{this};
    bool m_defaultOffColor = false;
    TMeterDirection m_direction = TMeterDirection::mdRight;
    int m_fallbackDelay = 0;
    int m_ledContrast = 0;
    int m_max = 100;
    int m_min = 0;
    int m_numDigits = 20;
    int m_peakHoldTime = 0;
    int m_position = 0;
    int m_section2Value = 75;
    int m_section3Value = 90;
    bool m_singleLED = false;
    std::array<TColor, 3> m_offColors{};
    int m_shownLevel = 0;
    int m_peak = 0;
    QElapsedTimer m_peakTime;
    QTimer m_fallbackTimer;
};
