/*
 * Converts calendar dates to Julian Days and to the program's date-time values, computes solstice
 * and equinox instants as local date-times, and keeps a shared observer date and position that
 * informs registered links. Julian Day conversion validates the date and picks the Julian or
 * Gregorian rule around the 1582 change. EquinoxDate evaluates a mean-instant polynomial, adds
 * periodic corrections and shifts the result by the current time-zone bias. TAstronomicalData
 * recomputes its summer-time flag in each setter and tells its links from last to first;
 * BeginUpdate and EndUpdate batch several changes into one recalculation.
 */
#include "Astronomy.h"

#include "CalendarUtils.h"

#include "platform/Clock.h"
#include "platform/DateTimeValue.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

bool isJulianLeapYear(int year) { return year % 4 == 0; }
bool isGregorianLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

AstronomyResult julianDayFormula(int year, int month, int day, bool gregorian)
{
    if (year < 1 || year > 9999)
        return {0, AstronomyError::InvalidYear};
    if (month < 0)
        return {0, AstronomyError::InvalidMonth};
    if (month <= 2) {
        month += 12;
        --year;
    }
    // Checked after the shift, so this rejects months above 12.
    if (month > 14)
        return {0, AstronomyError::InvalidMonth};
    int lastDay = 31;
    if (month == 4 || month == 6 || month == 9 || month == 11) {
        lastDay = 30;
    } else if (month == 14) {
        const bool leap = gregorian ? isGregorianLeapYear(year + 1) : isJulianLeapYear(year + 1);
        lastDay = leap ? 29 : 28;
    }
    if (day < 1 || day > lastDay)
        return {0, AstronomyError::InvalidDay};
    int b = 0;
    if (gregorian) {
        const int a = year / 100;
        b = 2 - a + a / 4;
    }
    const double jd = std::trunc(365.25 * (year + 4716)) + std::trunc(30.6001 * (month + 1)) + day + b - 1524.5;
    return {jd, AstronomyError::None};
}

// A function-local static holds the override set by SetTimeZoneBiasSource; while it is empty,
// TimeZoneBias reads the system clock.
std::function<int()> &biasSource()
{
    static std::function<int()> source;
    return source;
}

// Meeus, Astronomical Algorithms, table 27.A (years -1000..999) and 27.B
// (1000..3000): the mean instants by kind, December solstice first.
using Polynomial = std::array<double, 5>;
constexpr std::array<Polynomial, 4> EarlyTerms{{
    {1721414.39987, 365242.88257, -0.00769, -0.00933, -0.00006},
    {1721139.29189, 365242.13740, 0.06134, 0.00111, -0.00071},
    {1721233.25401, 365241.72562, -0.05323, 0.00907, 0.00025},
    {1721325.70455, 365242.49558, -0.11677, -0.00297, 0.00074},
}};
constexpr std::array<Polynomial, 4> ModernTerms{{
    {2451900.05952, 365242.74049, -0.06223, -0.00823, 0.00032},
    {2451623.80984, 365242.37404, 0.05169, -0.00411, -0.00057},
    {2451716.56767, 365241.62603, 0.00325, 0.00888, -0.00030},
    {2451810.21715, 365242.01767, -0.11575, 0.00337, 0.00078},
}};

// Meeus table 27.C: the periodic terms A cos(B + C T).
struct PeriodicTerm
{
    double a, b, c;
};
constexpr std::array<PeriodicTerm, 24> PeriodicTerms{{
    {485, 324.96, 1934.136}, {203, 337.23, 32964.467}, {199, 342.08, 20.186},
    {182, 27.85, 445267.112}, {156, 73.14, 45036.886}, {136, 171.52, 22518.443},
    {77, 222.54, 65928.934}, {74, 296.72, 3034.906}, {70, 243.58, 9037.513},
    {58, 119.81, 33718.147}, {52, 297.17, 150.678}, {50, 21.02, 2281.226},
    {45, 247.54, 29929.562}, {44, 325.15, 31555.956}, {29, 60.93, 4443.417},
    {18, 155.12, 67555.328}, {17, 288.79, 4562.452}, {16, 198.04, 62894.029},
    {14, 199.76, 31436.921}, {12, 95.39, 14577.848}, {12, 287.11, 31931.756},
    {12, 320.81, 34777.259}, {9, 227.73, 1222.114}, {8, 15.45, 16859.074},
}};

double evaluate(const Polynomial &p, double y)
{
    return p[0] + y * (p[1] + y * (p[2] + y * (p[3] + y * p[4])));
}

}

QString AstronomyErrorText(AstronomyError error)
{
    switch (error) {
    case AstronomyError::None: return {};
    case AstronomyError::InvalidYear: return QStringLiteral("Invalid year");
    case AstronomyError::InvalidMonth: return QStringLiteral("Invalid month");
    case AstronomyError::InvalidDay: return QStringLiteral("Invalid day");
    case AstronomyError::CalendarChange: return QStringLiteral("Date invalid due to calendar change");
    case AstronomyError::OutOfAlgorithmRange: return QStringLiteral("Out of range of the algorithm");
    }
    return {};
}

AstronomyResult JulianDayJulian(int year, int month, int day)
{
    return julianDayFormula(year, month, day, false);
}

AstronomyResult JulianDayGregorian(int year, int month, int day)
{
    return julianDayFormula(year, month, day, true);
}

// Every day whose Julian reading lies before change stays Julian. A date whose Julian reading is
// at or after change but whose Gregorian reading falls before it lies in the skipped days: 10
// October 1582 gives Julian 2299165.5 and Gregorian 2299155.5, so CalendarChange.
AstronomyResult JulianDayOf(int year, int month, int day, double change)
{
    const AstronomyResult julian = JulianDayJulian(year, month, day);
    if (!julian.ok() || julian.Value < change)
        return julian;
    const AstronomyResult gregorian = JulianDayGregorian(year, month, day);
    if (gregorian.ok() && gregorian.Value < change)
        return {0, AstronomyError::CalendarChange};
    return gregorian;
}

AstronomyResult JulianDay(int year, int month, int day)
{
    return JulianDayOf(year, month, day, GregorianChange);
}

// Date values and Julian Days differ by the fixed 2415018.5; non-finite values and dates before
// the first Gregorian day give 0.
double DateToJulianDay(double dateTime)
{
    static const double firstGregorianDay = DateTimeValue::fromDate(QDate(1582, 10, 15));
    if (!std::isfinite(dateTime) || dateTime < firstGregorianDay)
        return 0;
    return dateTime + 2415018.5;
}

double JulianDayToDate(double julianDay)
{
    static const double firstGregorianDay = DateToJulianDay(DateTimeValue::fromDate(QDate(1582, 10, 15)));
    if (!std::isfinite(julianDay) || julianDay < firstGregorianDay)
        return 0;
    // Anchored at 1 January 2000, Julian Day 2451544.5, so day differences carry over unchanged.
    return DateTimeValue::fromDate(QDate(2000, 1, 1)) + (julianDay - 2451544.5);
}

AstronomyResult DateOfCalendarDate(int year, int month, int day)
{
    AstronomyResult result = JulianDay(year, month, day);
    if (result.ok())
        result.Value = JulianDayToDate(result.Value);
    return result;
}

double NormalizeAngle(double degrees)
{
    if (!std::isfinite(degrees))
        return 0;
    // Subtracting the nearest multiple of 360 leaves about -180..180, and the loop lifts negatives
    // into 0..360. Example: -450 minus -360 is -90, which becomes 270.
    double angle = degrees - 360.0 * std::nearbyint(degrees / 360.0);
    while (angle < 0)
        angle += 360.0;
    return angle;
}

double CosDeg(double degrees)
{
    return std::cos(NormalizeAngle(degrees) * std::numbers::pi / 180.0);
}

int TimeZoneBias()
{
    if (biasSource())
        return biasSource()();
    // offsetFromUtc is in seconds east of UTC, so UTC+2 gives -7200 / 60 = -120 minutes.
    return -Clock::currentDateTime().offsetFromUtc() / 60;
}

void SetTimeZoneBiasSource(std::function<int()> source)
{
    biasSource() = std::move(source);
}

double UniversalToLocal(double dateTime)
{
    // A bias of -120 adds 120/1440 of a day, moving UTC to local time.
    return dateTime - TimeZoneBias() / 1440.0;
}

AstronomyResult EquinoxDate(int year, int kind)
{
    double jde0 = 0;
    // Each table's polynomial runs in millennia: counted from year 0 in the early range, from 2000
    // in the modern one.
    if (year >= -1000 && year <= 999) {
        if (kind >= 0 && kind <= 3)
            jde0 = evaluate(EarlyTerms[std::size_t(kind)], year / 1000.0);
    } else if (year >= 1000 && year <= 3000) {
        if (kind >= 0 && kind <= 3)
            jde0 = evaluate(ModernTerms[std::size_t(kind)], (year - 2000) / 1000.0);
    } else {
        return {0, AstronomyError::OutOfAlgorithmRange};
    }
    // t counts Julian centuries from 2451545.0. The periodic sum is scaled by 0.00001 and divided
    // by deltaLambda, giving the correction in days that is added to the mean instant.
    const double t = (jde0 - 2451545.0) / 36525.0;
    const double w = 35999.373 * t - 2.47;
    const double deltaLambda = 1 + 0.0334 * CosDeg(w) + 0.0007 * CosDeg(2 * w);
    double s = 0;
    for (const PeriodicTerm &term : PeriodicTerms)
        s += term.a * CosDeg(term.b + term.c * t);
    const double jde = jde0 + 0.00001 * s / deltaLambda;
    return {UniversalToLocal(JulianDayToDate(jde)), AstronomyError::None};
}

TAstronomicalData::TAstronomicalData()
    : m_date(Clock::today())
{
    Recalculate();
}

TAstronomicalData::~TAstronomicalData()
{
    // Set before the links are told, so any Recalculate run from their callbacks skips the change
    // notices.
    m_destroying = true;
    m_links.forEachFromLast([this](TAstronomicalDataLink *link) { link->AstronomicalDataDestroyed(this); });
}

void TAstronomicalData::Assign(const TAstronomicalData &source)
{
    // The four settings are copied between BeginUpdate and EndUpdate, so the links get one change
    // notice instead of up to four; links and OnDateChange are not copied.
    if (&source == this)
        return;
    BeginUpdate();
    m_date = source.m_date;
    m_latitude = source.m_latitude;
    m_longitude = source.m_longitude;
    m_regardDST = source.m_regardDST;
    EndUpdate();
}

void TAstronomicalData::BeginUpdate()
{
    // m_updating is true while recalculation is allowed, so after this call the setters only store
    // their values.
    m_updating = false;
}

void TAstronomicalData::EndUpdate()
{
    // Turns recalculation back on and runs it once for everything set in the meantime.
    m_updating = true;
    Recalculate();
}

void TAstronomicalData::SetDate(double date)
{
    if (date == m_date)
        return;
    m_date = date;
    Recalculate();
    // Fires after Recalculate, so handlers see the new summer-time flag.
    if (OnDateChange)
        OnDateChange(this);
}

void TAstronomicalData::SetLatitude(float latitude)
{
    if (latitude == m_latitude)
        return;
    m_latitude = latitude;
    Recalculate();
}

void TAstronomicalData::SetLongitude(float longitude)
{
    if (longitude == m_longitude)
        return;
    m_longitude = longitude;
    Recalculate();
}

void TAstronomicalData::SetRegardDST(bool regard)
{
    if (regard == m_regardDST)
        return;
    m_regardDST = regard;
    Recalculate();
}

void TAstronomicalData::Recalculate()
{
    if (!m_updating)
        return;
    // Summer time is reported only when the object regards it. The flag is still updated during
    // destruction, but no link is notified then.
    m_isSummerTime = m_regardDST && IsDaylightSavingTime(m_date);
    if (m_destroying)
        return;
    m_links.forEachFromLast([this](TAstronomicalDataLink *link) { link->AstronomicalDataChanged(this); });
}
