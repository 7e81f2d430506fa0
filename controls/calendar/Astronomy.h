#pragma once

#include "LinkRegistry.h"

#include <QString>

#include <cstdint>
#include <functional>

// Why a calendar date or a season could not be computed. The texts are those of
// the runtime's conversion errors.
enum class AstronomyError : std::uint8_t {
    None, InvalidYear, InvalidMonth, InvalidDay, CalendarChange, OutOfAlgorithmRange
};
[[nodiscard]] QString AstronomyErrorText(AstronomyError error);

// A Julian Day, a date or an instant, or the reason there is none.
struct AstronomyResult
{
    double Value = 0;
    AstronomyError Error = AstronomyError::None;
    [[nodiscard]] bool ok() const { return Error == AstronomyError::None; }
};

// The first Gregorian day, 15 October 1582.
inline constexpr double GregorianChange = 2299160.5;

[[nodiscard]] AstronomyResult JulianDayJulian(int year, int month, int day);
[[nodiscard]] AstronomyResult JulianDayGregorian(int year, int month, int day);
[[nodiscard]] AstronomyResult JulianDayOf(int year, int month, int day, double change);
[[nodiscard]] AstronomyResult JulianDay(int year, int month, int day);
[[nodiscard]] double DateToJulianDay(double dateTime);
[[nodiscard]] double JulianDayToDate(double julianDay);
[[nodiscard]] AstronomyResult DateOfCalendarDate(int year, int month, int day);

[[nodiscard]] double NormalizeAngle(double degrees);
[[nodiscard]] double CosDeg(double degrees);

// Minutes to add to local time to get UTC, as in force now. Tests replace the
// source; an empty function restores the system's time zone.
[[nodiscard]] int TimeZoneBias();
void SetTimeZoneBiasSource(std::function<int()> source);
[[nodiscard]] double UniversalToLocal(double dateTime);

// Kind 0 December solstice, 1 March equinox, 2 June solstice, 3 September equinox;
// the local date-time, for the years -1000 to 3000.
[[nodiscard]] AstronomyResult EquinoxDate(int year, int kind);

class TAstronomicalData;

// What a calendar data object linked to the astronomical data is told.
class TAstronomicalDataLink
{
public:
    virtual void AstronomicalDataChanged(TAstronomicalData *source) = 0;
    virtual void AstronomicalDataDestroyed(TAstronomicalData *source) = 0;

protected:
    ~TAstronomicalDataLink() = default;
};

// A date and an observer position shared by linked calendar data, with whether
// daylight-saving time applies on that date.
class TAstronomicalData
{
public:
    TAstronomicalData();
    ~TAstronomicalData();
    TAstronomicalData(const TAstronomicalData &) = delete;
    TAstronomicalData &operator=(const TAstronomicalData &) = delete;

    void Assign(const TAstronomicalData &source);
    void BeginUpdate();
    void EndUpdate();

    // Each calendar data object once.
    void AddLink(TAstronomicalDataLink *link) { m_links.add(link); }
    void RemoveLink(TAstronomicalDataLink *link) { m_links.remove(link); }
    [[nodiscard]] int IndexOfLink(const TAstronomicalDataLink *link) const { return m_links.indexOf(link); }

    [[nodiscard]] double Date() const { return m_date; }
    void SetDate(double date);
    [[nodiscard]] float Latitude() const { return m_latitude; }
    void SetLatitude(float latitude);
    // East is negative.
    [[nodiscard]] float Longitude() const { return m_longitude; }
    void SetLongitude(float longitude);
    [[nodiscard]] bool RegardDST() const { return m_regardDST; }
    void SetRegardDST(bool regard);
    [[nodiscard]] bool IsSummerTime() const { return m_isSummerTime; }

    std::function<void(TAstronomicalData *)> OnDateChange;

private:
    void Recalculate();

    double m_date = 0;
    float m_latitude = 0;
    float m_longitude = 0;
    bool m_regardDST = true;
    bool m_isSummerTime = false;
    bool m_updating = true;
    bool m_destroying = false;
    LinkRegistry<TAstronomicalDataLink> m_links;
};
