#include "model/CompactText.h"

#include <gtest/gtest.h>

// Each text reads back as it was given, kept in the code page exactly when
// every character has a byte there.
TEST(CompactText, KeepsEveryTextAndItsCodePageBytesWhereTheyExist)
{
    struct TCase {
        QString Text;
        bool InCodePage;
    };
    // The C1 controls are left out: most of their bytes stand for other characters.
    QString everyLatin1;
    for (char16_t code = 1; code <= 0xFF; ++code) {
        if (code < 0x80 || code >= 0xA0)
            everyLatin1 += QChar(code);
    }
    const QString longAscii = QString(300, QLatin1Char('a')) + QStringLiteral("Ende.");
    const TCase cases[] = {
        {QStringLiteral("Die Butter schmelzen."), true},
        {QStringLiteral("Brühe über die Klöße gießen, ½ Stunde ziehen lassen."), true},
        {QStringLiteral("Preis 3 € – „gut“ …"), true},
        {longAscii, true},
        {everyLatin1, true},
        {QStringLiteral("Łosoś mit Dill"), false},
        {QStringLiteral("Gewürz 🌶 nach Geschmack"), false},
        {longAscii + QStringLiteral("ā"), false},
        {QString(QChar(0x81)), true},
        {QString(QChar(0x80)), false},
        // Around the length whose count no longer fits the block's short head.
        {QString(0x7FFE, QLatin1Char('b')), true},
        {QString(0x7FFF, QLatin1Char('b')), true},
        {QString(0x3FFF, QChar(0x101)), false},
        {QString(0x4000, QChar(0x101)), false},
    };
    for (const TCase &testCase : cases) {
        SCOPED_TRACE(testCase.Text.left(40).toStdString());
        const TCompactText text(testCase.Text);
        EXPECT_EQ(text.ToString(), testCase.Text);
        EXPECT_TRUE(text.Equals(testCase.Text));
        EXPECT_EQ(text.Cp1252Bytes().has_value(), testCase.InCodePage);
        const TCompactText copy = text;
        EXPECT_EQ(copy.ToString(), testCase.Text);
    }
}
