#pragma once

#include <QString>

#include <cstdint>

// The German federal states of the month calendar.
enum class TGermanState : std::uint8_t {
    gsBaden_Wuerttemberg, gsBayern, gsBerlin, gsBrandenburg, gsBremen, gsHamburg, gsHessen,
    gsMecklenburg_Vorpommern, gsNiedersachsen, gsNordrhein_Westfalen, gsRheinland_Pfalz,
    gsSaarland, gsSachsen, gsSachsen_Anhalt, gsSchleswig_Holstein, gsThueringen, gsNone
};

// The holiday and day-kind logic of the month calendar, kept apart from its grid
// so that the diet calendar's dates can be checked without a window.
class TMonthHolidays
{
public:
    // Positive codes are the legal holidays, negative ones the observances.
    static constexpr int FirstCode = -26;
    static constexpr int LastCode = 19;

    [[nodiscard]] TGermanState GermanState() const { return m_state; }
    void SetGermanState(TGermanState state) { m_state = state; }
    [[nodiscard]] bool CalcHolidays() const { return m_calcHolidays; }
    void SetCalcHolidays(bool on) { m_calcHolidays = on; }
    [[nodiscard]] bool SaturdayAsSunday() const { return m_saturdayAsSunday; }
    void SetSaturdayAsSunday(bool on) { m_saturdayAsSunday = on; }

    // Easter Sunday as a date; 0 when the date cannot be formed.
    [[nodiscard]] static double EasterSunday(int year);
    // Name of a code (at most 25 characters); empty for 0 and unknown codes.
    [[nodiscard]] static QString HolidayName(int code);

    [[nodiscard]] int HolidayCode(double date) const;
    // 2 a legal holiday, 1 a Sunday (or Saturday when it counts as Sunday), else 0.
    [[nodiscard]] int DayKind(double date) const;

private:
    TGermanState m_state = TGermanState::gsNordrhein_Westfalen;
    bool m_calcHolidays = true;
    bool m_saturdayAsSunday = false;
};
