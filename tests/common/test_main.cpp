#include "ResourceLimit.h"
#include "TestEnvironment.h"
#include "TestSlots.h"

#include "controls/OutOfMemoryGuard.h"
#include "platform/Clock.h"
#include "util/WindowSlotTable.h"
#include "util/WindowSlots.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>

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

// Qt only warns when a file is opened with an empty name, and the user reads
// that warning on the terminal: the code lost the name it meant, or meant to
// open nothing at all.
class NamelessFileCheck : public ::testing::EmptyTestEventListener {
public:
    NamelessFileCheck() { s_previous = qInstallMessageHandler(record); }

    void OnTestEnd(const ::testing::TestInfo &) override
    {
        EXPECT_EQ(s_opened.exchange(0), 0) << "a file was opened without a name";
    }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (message.contains(QLatin1String("No file name specified")))
            ++s_opened;
        if (s_previous)
            s_previous(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }

    static inline QtMessageHandler s_previous = nullptr;
    static inline std::atomic<int> s_opened = 0;
};
} // namespace

int main(int argc, char **argv)
{
    TestEnvironment::setUp();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication::setOrganizationName(QStringLiteral("Tarvos"));
    QApplication::setApplicationName(QStringLiteral("Kulinaro"));
    // The program's own application, so that tests meet its catch for every event.
    TGuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    MeasuredChildren::install();
    ::testing::UnitTest::GetInstance()->listeners().Append(new ClockReset);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SlotLeakCheck);
    ::testing::UnitTest::GetInstance()->listeners().Append(new NamelessFileCheck);
    return RUN_ALL_TESTS();
}
