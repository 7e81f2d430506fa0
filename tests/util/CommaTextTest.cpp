#include "util/CommaText.h"

#include <gtest/gtest.h>

namespace {

QString withNul(const char *before, const char *after)
{
    return QString::fromUtf8(before) + QChar(0) + QString::fromUtf8(after);
}

}

TEST(CommaText, ParsesBothStyles)
{
    const struct {
        QString text;
        QStringList names, delimited;
    } cases[] = {
        {QString(), {}, {}},
        {QStringLiteral("  \t "), {}, {}},
        {QStringLiteral("Eva,Max"), {"Eva", "Max"}, {"Eva", "Max"}},
        // Blanks outside quotes separate too; quotes keep commas and blanks.
        {QStringLiteral(" Max Muster , \"Eva, die \"\"Kleine\"\"\" Tom"),
         {"Max", "Muster", "Eva, die \"Kleine\"", "Tom"},
         {"Max", "Muster", "Eva, die \"Kleine\"", "Tom"}},
        {QStringLiteral("a,,b"), {"a", "", "b"}, {"a", "", "b"}},
        {QStringLiteral("\"\",a"), {"", "a"}, {"", "a"}},
        {QStringLiteral("\"offen"), {"offen"}, {"offen"}},
        // Only the list rule gives the trailing comma an item of its own.
        {QStringLiteral("a,"), {"a"}, {"a", ""}},
        {QStringLiteral("a , "), {"a"}, {"a"}},
        // A NUL is a blank to the names, the end of the text to the list rule.
        {withNul("a ", "b"), {"a", "b"}, {"a"}},
        {withNul("", "b"), {"b"}, {""}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ParseCommaText(c.text), c.names) << c.text.toStdString();
        EXPECT_EQ(ParseCommaText(c.text, CommaTextStyle::Delimited), c.delimited) << c.text.toStdString();
    }
}

TEST(CommaText, MakesTextThatParsesBack)
{
    const struct {
        QStringList items;
        QString text;
    } cases[] = {
        {{}, QString()},
        {{"Eva", "Max"}, QStringLiteral("Eva,Max")},
        {{"Max Muster", "a,b", "Ein \"Gast\"", "Tab\there", ""},
         QStringLiteral("\"Max Muster\",\"a,b\",\"Ein \"\"Gast\"\"\",\"Tab\there\",\"\"")},
        {{"Müller"}, QStringLiteral("Müller")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(MakeCommaText(c.items), c.text);
        EXPECT_EQ(ParseCommaText(MakeCommaText(c.items)), c.items) << c.text.toStdString();
    }
}
