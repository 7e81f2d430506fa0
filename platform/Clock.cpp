#include "Clock.h"

#include "DateTimeValue.h"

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

double now()
{
    return DateTimeValue::fromDateTime(currentDateTime());
}

double today()
{
    return DateTimeValue::fromDate(currentDateTime().date());
}

int random(int bound)
{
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
