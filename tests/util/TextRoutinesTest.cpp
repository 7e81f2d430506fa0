#include "util/LeadingAmount.h"
#include "util/TextRoutines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(CutToken, ReadsAFieldListFieldByField)
{
    QString line = QStringLiteral("a;b;;c");
    EXPECT_EQ(CutToken(line, QLatin1Char(';')), QStringLiteral("a"));
    EXPECT_EQ(line, QStringLiteral("b;;c"));
    EXPECT_EQ(CutToken(line, QLatin1Char(';'), true), QStringLiteral("b;"));
    EXPECT_EQ(CutToken(line, QLatin1Char(';')), QString());
    EXPECT_EQ(line, QStringLiteral("c"));
    // Without the delimiter the whole rest is the field and nothing remains.
    EXPECT_EQ(CutToken(line, QLatin1Char(';'), true), QStringLiteral("c"));
    EXPECT_TRUE(line.isEmpty());
    EXPECT_EQ(CutToken(line, QLatin1Char(';')), QString());
}

TEST(TrimAndPad, Table)
{
    EXPECT_EQ(TrimChar(QLatin1Char('"'), QStringLiteral("\"\"\"")), QString());
    EXPECT_EQ(TrimChar(QLatin1Char('"'), QStringLiteral("\"\"a\"b\"")), QStringLiteral("a\"b"));
    EXPECT_EQ(TrimChar(QLatin1Char('x'), QString()), QString());
    EXPECT_EQ(RemoveChar(QLatin1Char('.'), QStringLiteral("1.234.567")), QStringLiteral("1234567"));
    EXPECT_EQ(PadLeft(QStringLiteral("7"), QLatin1Char('0'), 3), QStringLiteral("007"));
    EXPECT_EQ(PadLeft(QStringLiteral("1234"), QLatin1Char('0'), 3), QStringLiteral("1234"));

    const struct {
        std::int32_t value;
        int width;
        const char *expected;
    } numbers[] = {
        {7, 3, "007"},
        {-7, 3, "-007"}, // the sign is not counted in the width
        {12345, 3, "12345"},
        {0, 0, "0"},
        {5, -4, "5"},
        {std::numeric_limits<std::int32_t>::min(), 12, "-002147483648"},
        {std::numeric_limits<std::int32_t>::max(), 1, "2147483647"},
    };
    for (const auto &n : numbers)
        EXPECT_EQ(IntToStrZero(n.value, n.width), QLatin1String(n.expected)) << n.value << " " << n.width;
}

TEST(PosFrom, CountsFromTheStartOfTheText)
{
    const QString text = QStringLiteral("abcabc");
    EXPECT_EQ(PosFrom(QStringLiteral("bc"), text, 0), 2);
    EXPECT_EQ(PosFrom(QStringLiteral("bc"), text, -5), 2);
    EXPECT_EQ(PosFrom(QStringLiteral("bc"), text, 1), 2);
    EXPECT_EQ(PosFrom(QStringLiteral("bc"), text, 2), 5);
    EXPECT_EQ(PosFrom(QStringLiteral("bc"), text, 5), 0);
    EXPECT_EQ(PosFrom(QStringLiteral("bc"), text, 100), 0);
    EXPECT_EQ(PosFrom(QString(), text, 0), 0);
}

TEST(CapitalizeWords, UpperAfterNonLetterLowerAfterLetter)
{
    const struct {
        const char *text;
        const char *expected;
    } cases[] = {
        {"apfelstrudel mit VANILLESOSSE", "Apfelstrudel Mit Vanillesosse"},
        {"über-äpfel", "Über-Äpfel"},
        {"GRÖßE", "Größe"},           // ß has no capital of its own and stays
        {"3eier", "3Eier"},
        {"µg ÿ", "µG Ÿ"},                 // µ has no capital in the code page
        {"crème", "CrèMe"},           // è is not one of the word letters
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CapitalizeWords(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

TEST(SplitList, QuotesProtectDelimitersAndAreRemoved)
{
    const struct {
        const char *text;
        const char *delimiter;
        QStringList expected;
    } cases[] = {
        {"eins; \"zwei;drei\" ;vier", ";", {"eins", "zwei;drei", "vier"}},
        {"a;b;", ";", {"a", "b", ""}},
        {"a;\"b\"", ";", {"a", "b"}},
        {"a;\"b;c", ";", {"a", "\"b", "c"}},               // an unclosed quote protects nothing
        {"x\"1;2\"y;z", ";", {"x\"1;2\"y", "z"}},          // a quote inside the field protects too
        {"a, b,,c", ",,", {"a, b", "c"}},
        {"a::b", "::", {"a", "b"}},
        {"  ", ";", {""}},
        {"", ";", {}},
        {"a;b", "", {"a;b"}},
    };
    for (const auto &c : cases) {
        QStringList list{QStringLiteral("old")};
        SplitList(QString::fromUtf8(c.text), list, QString::fromUtf8(c.delimiter));
        EXPECT_EQ(list, c.expected) << c.text;
    }
}

TEST(WrapTextToList, BreaksAtWordEndsAndHardBreaks)
{
    const struct {
        const char *text;
        int width;
        QStringList expected;
    } cases[] = {
        {"Quark- Teig", 10, {"Quark- ", "Teig"}},
        {"Zucker Butter", 10, {"Zucker ", "Butter"}},
        {"Rindfleischsuppe", 6, {"Rindfl", "eischs", "uppe"}},
        {"kurz", 10, {"kurz"}},
        {"eins$13$10zwei", 20, {"eins", "", "zwei"}},
        {"$13$10a", 10, {"", "", "a"}},
        {"abc", 0, {"a", "b", "c"}},     // a width below 1 counts as 1
        {"abc", -3, {"a", "b", "c"}},
        {"", 5, {}},
    };
    for (const auto &c : cases) {
        QStringList list{QStringLiteral("old")};
        WrapTextToList(QString::fromUtf8(c.text), list, c.width, false);
        EXPECT_EQ(list, c.expected) << c.text << " width " << c.width;
    }
}

TEST(Compare, FloatsAndTimeTexts)
{
    EXPECT_EQ(CompareFloat(1.0, 1.0), 0);
    EXPECT_EQ(CompareFloat(1.0, 1.0 + 1e-15), -1);
    EXPECT_EQ(CompareFloat(2.0, 1.0), 1);

    const struct {
        const char *a;
        const char *b;
        int expected;
    } times[] = {
        {"9:00", "10:00", -1},
        {"10:00", "9:00", 1},
        {"10:00", "10:00", 1},          // equal texts give 1
        {"abc", "ABD", -1},             // case does not count; letters also get the "0"
        {"", "1", -1},
        {"4.9.1", "4.10.0", 1},
        {"2:00", "10:00", 1},           // only from "3" on a "0" is put in front
    };
    for (const auto &t : times)
        EXPECT_EQ(CompareTimeText(QLatin1String(t.a), QLatin1String(t.b)), t.expected) << t.a << " " << t.b;
}

TEST(MatchWildcard, StarsAndQuestionMarks)
{
    const struct {
        const char *text;
        const char *mask;
        bool expected;
    } cases[] = {
        {"abc", "a*c", true},   {"abc", "a?c", true},  {"abc", "A*", false},     {"abc", "*", true},
        {"", "*", true},        {"", "?", false},      {"", "", true},           {"abc", "", false},
        {"abcbc", "*bc", true}, {"abxbd", "a*bc", false}, {"aaab", "*a*b", true}, {"ab", "ab*", true},
        {"abc", "ab", false},   {"rezept.rez", "*.rez", true}, {"abcd", "a**d", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MatchWildcard(QLatin1String(c.text), QLatin1String(c.mask)), c.expected) << c.text << " " << c.mask;
}

TEST(IsValidEmail, Table)
{
    const struct {
        const char *address;
        bool expected;
    } cases[] = {
        {"ab@cd.ef", true},
        {"a@cd.ef", false},     // one character before the "@"
        {"ab@c.ef", false},     // one character between "@" and the last point
        {"ab@cd.ef.", false},   // ends in a point
        {"ab@cd", false},
        {"ab cd@ef.gh", false},
        {"ab+c@de.fg", false},
        {"ab@cd@ef.gh", true},  // a second "@" does not matter
        {"m_x-1@koch.de", true},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsValidEmail(QString::fromUtf8(c.address)), c.expected) << c.address;
    EXPECT_FALSE(IsValidEmail(QString::fromUtf8("jürgen@koch.de")));
}

TEST(Html, DecodesTheTableEntities)
{
    const struct {
        const char *text;
        const char *expected;
    } cases[] = {
        {"K&auml;se", "Käse"},
        {"&euro;", "&euro;"},
        {"a&nbsp;b", "a\u00a0b"},
        {"&Ccedil;a", "Ça"},
        {"&lt;b&gt; &amp;amp;", "<b> &amp;"},
        {"&#132;Hallo&#147;", "\u201cHallo\u201d"},
        {"&times; &uml; &shy;", "&times; &uml; &shy;"},
        {"Salz & Pfeffer; fein", "Salz & Pfeffer; fein"},   // ";" too far away
        {"&frac12;&yuml;", "½ÿ"},
        {"&AUML;", "&AUML;"},                               // names are case-sensitive
        {"&", "&"},
        {"&;", "&;"},
        {"ende&", "ende&"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeHtmlEntities(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
    EXPECT_EQ(HtmlEntityToChar(QStringLiteral("&szlig;")), QString::fromUtf8("ß"));
    EXPECT_EQ(HtmlEntityToChar(QStringLiteral("szlig")), QStringLiteral("szlig"));
}

TEST(TextToFloat, ReadsAmountsTheWayPeopleWriteThem)
{
    const struct {
        const char *text;
        int maxDecimals;
        double expected;
    } cases[] = {
        {"1,25", 2, 1.25},
        {"1.25", 2, 1.25},
        {"1,257", 2, 1.25},       // cut, not rounded
        {"½", 2, 0.5},
        {"¼", 2, 0.25},
        {"¾ l", 2, 0.75},
        {"3/4", 2, 0.75},
        {"3 / 4", 2, 34},
        {"2-3", 2, 23},
        {"5 g", 2, 5},
        {"ca. 5 g", 2, 0.5},      // the point of the abbreviation is the decimal separator
        {"-5", 2, -5},
        {"EL -5", 2, -5},
        {"1.234 kJ", 0, 1234},
        {"12,5", 0, 125},
        {"1,2,3", 2, 1.23},
        {"1½", 2, 1.5},         // a whole number and a fraction
        {"2 ½ EL", 2, 2.5},
        {"-1½", 2, -1.5},
        {"-½", 2, -0.5},
        {"1 1/2", 2, 1.5},        // a whole number, blanks and a fraction
        {"2  3/4 Tassen", 2, 2.75},
        {"-1 1/2", 2, -1.5},
        {"1 2", 2, 12},
        {"1/0", 2, 0},
        {"1,5/2", 2, 0},          // the point inside a fraction is no German number
        {"/4", 2, 4},
        {"4/", 2, 4},
        {"-", 2, 0},
        {".", 2, 0},
        {"", 2, 0},
        {"Prise", 2, 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(TextToFloat(QString::fromUtf8(c.text), std::uint8_t(c.maxDecimals)), c.expected)
            << c.text << " with " << c.maxDecimals;
    EXPECT_EQ(TextToFloat(QString(400, QLatin1Char('9')), 0), 0.0);   // beyond double: no number
}

TEST(TextToFloatDef, GermanNumbersAndFractionsOrTheDefault)
{
    const struct {
        const char *text;
        double expected;
    } cases[] = {
        {"1,5", 1.5}, {" 2 ", 2},  {"3/4", 0.75}, {"1/0", -1},  {"abc", -1}, {"", -1},
        {"1.5", -1},  {"1/2/3", -1}, {"nan", -1}, {"inf", -1}, {"-2,5", -2.5},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(TextToFloatDef(QLatin1String(c.text), -1), c.expected) << c.text;
}

TEST(ReadTypedNumber, ReadsTheFormsPeopleTypeAndRefusesEveryOtherText)
{
    const struct {
        const char *text;
        std::optional<double> expected;
    } cases[] = {
        {"½", 0.5},          {"¼", 0.25},       {"¾", 0.75},         {"1½", 1.5},
        {"1 1/2", 1.5},      {"1,5", 1.5},      {"3/4", 0.75},       {" 2 ½ ", 2.5},
        {"1.5", 1.5},        {"0.125", 0.125},  {"0,125", 0.125},    {"1.250", 1250},
        {"1.234,50", 1234.5}, {"12.500.000", 12500000}, {"1234.567", 1234.567},
        {"-2", -2},          {"", 0.0},         {"   ", 0.0},        {"etwas", std::nullopt},
        {"-", std::nullopt}, {",", std::nullopt},   {"5 g", std::nullopt}, {"1E+30", std::nullopt},
        {"3 / 4", 0.75},     {"1 1 / 2", 1.5},  {"1 ½", 1.5},        {",5", 0.5},
        {"5,", 5},           {"-1 1/2", -1.5},  {"-½", -0.5},        {"0.5", 0.5},
        // Ranges, slips and two numbers are no number, whatever their digits.
        {"2-3", std::nullopt},   {"1-2", std::nullopt},    {"10-12", std::nullopt}, {"2 - 3", std::nullopt},
        {"2–3", std::nullopt},   {"1 2", std::nullopt},    {"1/2-1", std::nullopt}, {"1,5,5", std::nullopt},
        {"1/2/3", std::nullopt}, {"1/0", std::nullopt},    {"7-8", std::nullopt},   {"1.234.5", std::nullopt},
        {"1,5 1/2", std::nullopt}, {"½½", std::nullopt},   {"1/2 1", std::nullopt}, {"--2", std::nullopt},
        {"abc", std::nullopt},   {"٣", std::nullopt},
    };
    for (const auto &c : cases) {
        const std::optional<double> read = ReadTypedNumber(QString::fromUtf8(c.text));
        ASSERT_EQ(read.has_value(), c.expected.has_value()) << c.text;
        if (read) {
            EXPECT_DOUBLE_EQ(*read, *c.expected) << c.text;
        }
    }
}

TEST(Scramble, RoundTripsThroughTheSettingsCodePage)
{
    EXPECT_EQ(ScrambleKey.size(), 14);
    const QString texts[] = {QStringLiteral("geheim"), QString::fromUtf8("Päßwört €~"), QString(40, QLatin1Char('z')), QString()};
    for (const QString &text : texts) {
        const QString scrambled = ScrambleText(text, ScrambleKey);
        EXPECT_EQ(scrambled.size(), text.size());
        EXPECT_EQ(UnscrambleText(scrambled, ScrambleKey), text);
    }
    EXPECT_NE(ScrambleText(QStringLiteral("geheim"), ScrambleKey), QStringLiteral("geheim"));
    // Each code moves by the key code at the same place, modulo 256.
    EXPECT_EQ(ScrambleText(QStringLiteral("AB"), QStringLiteral("\x01\x02")), QStringLiteral("BD"));
    EXPECT_EQ(ScrambleText(QString(QChar(0xFF)), QStringLiteral("\x02")), QStringLiteral("\x01"));
    EXPECT_EQ(ScrambleText(QStringLiteral("abc"), QString()), QStringLiteral("abc"));
    EXPECT_EQ(UnscrambleText(QStringLiteral("abc"), QString()), QStringLiteral("abc"));
}

// A number written in more digits than a double holds ("1" and 400 zeros), or
// a sum or quotient of numbers near the largest, is no number to any reader:
// never infinity or NaN. The tolerant reader gives a finite number.
TEST(NumberReaders, TakeNoNumberTooLargeToHold)
{
    const QString huge = QLatin1Char('1') + QString(400, QLatin1Char('0'));
    const QString nearLargest = QStringLiteral("17") + QString(307, QLatin1Char('0'));
    const QString texts[] = {
        huge,
        huge + QStringLiteral(" 1/2"),
        huge + QLatin1Char('/') + huge,
        huge + QStringLiteral(",5"),
        huge + QStringLiteral("½"),
        QStringLiteral("1 ") + huge + QStringLiteral("/1"),
        nearLargest + QLatin1Char(' ') + nearLargest + QStringLiteral("/1"),
        nearLargest + QStringLiteral("/0,5"),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.left(12).toStdString() + "... of " + std::to_string(text.size()));
        EXPECT_TRUE(std::isfinite(TextToFloat(text, 2)));
        EXPECT_EQ(TextToFloatDef(text, -1), -1);
        EXPECT_FALSE(ReadTypedNumber(text).has_value());
        EXPECT_FALSE(CutLeadingAmount(text + QStringLiteral(" g Mehl")).has_value());
    }
}
