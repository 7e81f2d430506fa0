/*
 * Supplies the current time and random numbers from process-wide state: a replaceable time source,
 * empty until a test sets one, and a Mersenne Twister seeded once from std::random_device.
 * currentDateTime, now and today each ask the time source first, so fixing it fixes all three.
 */
#include "Clock.h"

#include "DateTimeValue.h"

#include <limits>
#include <random>

namespace {

std::function<QDateTime()> &timeSource()
{
    static std::function<QDateTime()> source;
    return source;
}

std::mt19937 &generator()
{
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

}

namespace Clock {

QDateTime currentDateTime()
{
    return timeSource() ? timeSource()() : QDateTime::currentDateTime();
}

// Every new recipe, ingredient and step takes its identifier from the clock, so
// the local-time offset is looked up at most once a second, not on every call.
double now()
{
    if (timeSource())
        return DateTimeValue::fromDateTime(timeSource()());
    // Per thread, offsetSecond starts at the smallest qint64, so the first call always looks the
    // offset up; later calls reuse it while the UTC second stays the same.
    thread_local qint64 offsetSecond = std::numeric_limits<qint64>::min();
    thread_local qint64 offsetMilliseconds = 0;
    const qint64 utc = QDateTime::currentMSecsSinceEpoch();
    if (utc / 1000 != offsetSecond) {
        offsetSecond = utc / 1000;
        offsetMilliseconds = qint64(QDateTime::fromMSecsSinceEpoch(utc).offsetFromUtc()) * 1000;
    }
    constexpr qint64 EpochToUnixDays = 25569;
    constexpr double MillisecondsPerDay = 86400000.0;
    // Worked example: utc 0 with a zero offset gives 25569.0, and half a day later gives 25569.5.
    return double(EpochToUnixDays) + double(utc + offsetMilliseconds) / MillisecondsPerDay;
}

double today()
{
    return DateTimeValue::fromDate(currentDateTime().date());
}

int random(int bound)
{
    // A bound below 1 would hand the distribution an empty range, 0 to bound - 1, so 0 is returned
    // without drawing.
    if (bound < 1)
        return 0;
    return std::uniform_int_distribution<int>(0, bound - 1)(generator());
}

void setTimeSource(std::function<QDateTime()> source)
{
    timeSource() = std::move(source);
}

void seedRandom(std::uint32_t seed)
{
    generator().seed(seed);
}

}
