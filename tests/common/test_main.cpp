#include "TestEnvironment.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    TestEnvironment::setUp();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication::setOrganizationName(QStringLiteral("Tarvos"));
    QApplication::setApplicationName(QStringLiteral("Kulinaro"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
