#include "ResourceLimit.h"
#include "TestEnvironment.h"

#include <QImage>

#include <gtest/gtest.h>

#include <ctime>
#include <new>
#include <vector>

#include <unistd.h>

namespace {

bool scalesSmoothly(const QImage &picture)
{
    return picture.scaled(1414, 1414, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).size() == QSize(1414, 1414);
}

// Works on the processor until it has taken that much of it.
void spendProcessor(double seconds)
{
    const std::clock_t end = std::clock() + std::clock_t(seconds * CLOCKS_PER_SEC);
    while (std::clock() < end) {
    }
}

}

// Qt scales a large picture smoothly on its thread pool, whose threads live on
// after their task: a child made by fork believed it had them and waited for
// them forever.
TEST(MeasuredChild, AChildMeasuredAfterTheParentScaledALargePictureFinishes)
{
    QImage picture(2828, 2828, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(scalesSmoothly(picture));
    const ChildUsage usage =
        RunWithResourceLimits({.cpuSeconds = 60, .wallSeconds = 60}, [&] { return scalesSmoothly(picture) ? 0 : 1; });
    EXPECT_EQ(usage.ExitCode, 0);
}

// Near its memory limit a body that scales a large picture smoothly ends at
// once, scaled or refused its memory: the limit refused a pool thread's stack,
// and the scaling waited for that thread's task until the clock ended it.
TEST(MeasuredChild, ABodyNearItsMemoryLimitScalesOrIsRefusedAtOnce)
{
    QImage picture(2828, 2828, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    constexpr long long Held = 160LL << 20;
    for (const long long limit : {164LL << 20, 172LL << 20, 180LL << 20}) {
        const ChildUsage usage =
            RunWithResourceLimits({.cpuSeconds = 20, .wallSeconds = 30, .memoryBytes = limit}, [&] {
                try {
                    std::vector<char> held(Held, 1);
                    return scalesSmoothly(picture) && held[Held / 2] == 1 ? 0 : 1;
                } catch (const std::bad_alloc &) {
                    return 2;
                }
            });
        EXPECT_NE(usage.ExitCode, -1) << (limit >> 20) << " MB";
    }
}

// The child runs the test again up to the call it measures: what the test
// prepared is there, and each call reports its own body, without what the
// child's start and the test before the call took.
TEST(MeasuredChild, EachCallOfATestMeasuresItsOwnBody)
{
    const QString file = TestEnvironment::writeTempFile(QStringLiteral("measured"), QStringLiteral("zahl.txt"), "7");
    EXPECT_EQ(RunWithResourceLimits({}, [&] { return TestEnvironment::readFile(file).toInt(); }).ExitCode, 7);

    constexpr long long Block = 64LL << 20;
    const ChildUsage filling = RunWithResourceLimits({.memoryBytes = 2 * Block}, [] {
        std::vector<char> block(Block, 1);
        // An optimizer may drop a block it sees read only once: this one is
        // taken as read whole.
        asm volatile("" : : "r"(block.data()) : "memory");
        return block[Block / 2] == 1 ? 11 : 1;
    });
    EXPECT_EQ(filling.ExitCode, 11);
    // The kernel sums a process's resident pages from per-processor counts
    // only now and then: the figure may lag by some hundred kilobytes.
    EXPECT_GE(filling.PeakGrowthBytes, Block - Block / 16);

    // Memory the test took and gave back before the call is not the body's.
    {
        std::vector<char> earlier(2 * Block, 1);
        ASSERT_EQ(earlier[Block], 1);
    }
    const ChildUsage idle = RunWithResourceLimits({}, [] { return 12; });
    const ChildUsage busy = RunWithResourceLimits({}, [] {
        spendProcessor(0.4);
        return 13;
    });
    EXPECT_EQ(idle.ExitCode, 12);
    EXPECT_EQ(busy.ExitCode, 13);
    EXPECT_LT(idle.PeakGrowthBytes, Block / 4);
    EXPECT_GE(busy.CpuSeconds, 0.4);
    EXPECT_LT(idle.CpuSeconds * 8, busy.CpuSeconds);
}

TEST(MeasuredChild, ABodyBeyondItsProcessorOrClockTimeIsEnded)
{
    const struct {
        const char *what;
        ResourceLimits limits;
        std::function<int()> body;
    } cases[] = {
        {"waits on nothing", {.wallSeconds = 5}, [] { return pause(); }},
        {"works without end", {.cpuSeconds = 1}, [] {
             spendProcessor(1e6);
             return 0;
         }},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RunWithResourceLimits(c.limits, c.body).ExitCode, -1) << c.what;
}
