#include "TestEnvironment.h"

#include "platform/Clock.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

namespace {
// The cases of a program share one process: a case that stops at a failed
// assertion before restoring the system clock must not fix the time of the next.
class ClockReset : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override { Clock::setTimeSource({}); }
};
}

int main(int argc, char **argv)
{
    TestEnvironment::setUp();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication::setOrganizationName(QStringLiteral("Tarvos"));
    QApplication::setApplicationName(QStringLiteral("Kulinaro"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ClockReset);
    return RUN_ALL_TESTS();
}
