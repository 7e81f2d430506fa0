#include "TestEnvironment.h"
#include "TestSlots.h"

#include "platform/Clock.h"
#include "util/WindowSlotTable.h"
#include "util/WindowSlots.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

namespace {
// The cases of a program share one process: a case that stops at a failed
// assertion before restoring the system clock must not fix the time of the next.
class ClockReset : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override { Clock::setTimeSource({}); }
};

// A slot still filled once the test and its windows are gone calls into what
// no longer exists: the provider's scope outlived it, or a slot was filled
// without one. What the test filled through TestSlots() is emptied first.
class SlotLeakCheck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        TestSlots().Empty();
        for (const TWindowSlotEntry &slot : WindowSlotTable())
            EXPECT_FALSE(slot.Filled(WindowSlots())) << "window slot " << slot.Name << " left filled";
        // The next test starts empty either way.
        WindowSlots() = TWindowSlots();
    }
};
} // namespace

int main(int argc, char **argv)
{
    TestEnvironment::setUp();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication::setOrganizationName(QStringLiteral("Tarvos"));
    QApplication::setApplicationName(QStringLiteral("Kulinaro"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ClockReset);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SlotLeakCheck);
    return RUN_ALL_TESTS();
}
