#include "model/DataList.h"

#include <QHash>
#include <QLocale>

#include <utility>
#include <vector>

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

// The look-ups keep the hash of a name in place of its upper-cased copy: names
// the same by SameItemName must share it, also past a stack buffer's length
// and outside Latin-1.
TEST(ItemName, HashFollowsTheUpperCasedName)
{
    const QString longName = QString(300, QChar(u'ß')) + QStringLiteral("suppe");
    const std::vector<std::pair<QString, QString>> sameNames{
        {QString(), QString()},
        {QStringLiteral("Grießklößchen"), QStringLiteral("GRIESSKLÖSSCHEN")},
        {QStringLiteral("Äpfel im Schlafrock"), QStringLiteral("äPFEL IM SCHLAFROCK")},
        {QStringLiteral("Crème brûlée"), QStringLiteral("CRÈME BRÛLÉE")},
        {QStringLiteral("Σουβλάκι"), QStringLiteral("ΣΟΥΒΛΆΚΙ")},
        {longName, longName.toUpper()},
    };
    for (const auto &[name, other] : sameNames) {
        ASSERT_TRUE(SameItemName(name, other)) << qPrintable(name);
        EXPECT_EQ(ItemNameHash(name), ItemNameHash(other)) << qPrintable(name);
        EXPECT_EQ(ItemNameHash(name), qHash(UpperItemName(name))) << qPrintable(name);
    }
}
