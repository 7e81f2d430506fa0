#include <QColor>
#include <QDate>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

// A failed comparison of Qt values shows the values, not their bytes.
TEST(QtPrinters, FailedComparisonsShowQtValuesReadably)
{
    const struct {
        std::string printed;
        const char *expected;
    } cases[] = {
        {::testing::PrintToString(QStringLiteral("Käse")), "\"Käse\""},
        {::testing::PrintToString(QStringList{QStringLiteral("3"), QStringLiteral("Öl")}), "{ \"3\", \"Öl\" }"},
        {::testing::PrintToString(QByteArray("ab\n")), "\"ab\\n\""},
        {::testing::PrintToString(QDate(2025, 3, 5)), "QDate(\"2025-03-05\")"},
        {::testing::PrintToString(QSize(640, 480)), "QSize(640, 480)"},
        {::testing::PrintToString(QRect(1, 2, 3, 4)), "QRect(1,2 3x4)"},
        {::testing::PrintToString(QVariant(5)), "QVariant(int, 5)"},
        {::testing::PrintToString(QColor(255, 0, 0)), "QColor(ARGB 1, 1, 0, 0)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.printed, c.expected);
}
