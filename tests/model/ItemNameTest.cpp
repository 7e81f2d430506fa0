#include "model/DataList.h"

#include <QLocale>

#include <gtest/gtest.h>

// Names in Latin-1 upper-case letter by letter, exactly as Qt's tables and the
// German rules do (the food index keys its names so).
TEST(ItemName, LatinOneUpperCasesAsQtDoes)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    for (char16_t c = 1; c < 0x100; ++c) {
        const QString name = QStringLiteral("a") + QChar(c) + QStringLiteral("z");
        EXPECT_EQ(UpperItemName(name), name.toUpper()) << int(c);
        EXPECT_EQ(UpperItemName(name), german.toUpper(name)) << int(c);
    }
    EXPECT_EQ(UpperItemName(QStringLiteral("Grießklößchen")), QStringLiteral("GRIESSKLÖSSCHEN"));
    EXPECT_TRUE(UpperItemName(QString()).isEmpty());
    EXPECT_TRUE(SameItemName(QStringLiteral("Grießklößchen"), QStringLiteral("GRIESSKLÖSSCHEN")));
}
