/*
 * Checks TBasicJSON, which reads JSON text given through SetText and answers lookups by
 * slash-separated key paths. Each test loads text through reader. It then reads strings, floats,
 * integers, array members or object and array positions, and compares them with the expected
 * values or with the default given for missing paths and cut or broken text. Paths are expected to
 * match keys whatever their case and to ignore slashes at either end. CleanValue, LastPathPart and
 * ParentPath are static helpers checked on their own, and Clear is expected to empty the text so
 * later reads fall back to defaults.
 */
#include "util/JsonText.h"

#include <gtest/gtest.h>

namespace {

// A product answer as the shop's service sends it, in UTF-8.
const QByteArray productAnswer = QByteArray("{\n  \"name\": \"M\xC3\xBCsli\",") + R"(
  "Offer": {"price": 1.99, "currency": "EUR",
            "seller": {"name": "Laden, Nord", "rating": 4}},
  "nutriments": {"energy": "1.234 kJ", "fat": 12.5},
  "items": [{"id": 1, "title": "erstes"},
            {"id": 2, "title": "zweites", "extra": {"title": "innen"}}],
  "tags": ["a", "b"],
  "note": "Klammer } und { und [ , : \"zitiert\" \u00e4\u20AC \ud83d\ude00 \ud83d",
  "empty": "",
  "count": 42
})";

// Every test builds its reader here, so SetText is the only setup a TBasicJSON gets before it is
// read.
TBasicJSON reader(const QByteArray &text)
{
    TBasicJSON json;
    json.SetText(text);
    return json;
}

}

TEST(JsonText, ReadsStringsByPathOverNestedObjects)
{
    const TBasicJSON json = reader(productAnswer);
    // Each path is read with "default" as fallback. A number or array value comes back as its raw
    // text. Paths start at the top level: seller/name and price give the default although those
    // keys exist deeper. Yet items/extra/title finds the title inside the second array element. An
    // empty string value reads as empty, not as the default, and the lone high surrogate at the
    // end of note becomes U+FFFD.
    const struct { const char *path; QString expected; } cases[] = {
        {"name", QStringLiteral("M\u00FCsli")},
        {"offer/price", QStringLiteral("1.99")},
        {"OFFER/Price", QStringLiteral("1.99")},
        {"/offer/currency/", QStringLiteral("EUR")},
        {"offer/seller/name", QStringLiteral("Laden, Nord")},
        {"offer/seller/rating", QStringLiteral("4")},
        {"nutriments/fat", QStringLiteral("12.5")},
        {"note", QStringLiteral("Klammer } und { und [ , : \"zitiert\" \u00E4\u20AC \U0001F600 \uFFFD")},
        {"empty", QString()},
        {"count", QStringLiteral("42")},
        {"tags", QStringLiteral(R"(["a", "b"])")},
        {"items/extra/title", QStringLiteral("innen")},
        {"missing", QStringLiteral("default")},
        {"offer/missing", QStringLiteral("default")},
        {"nothing/price", QStringLiteral("default")},
        {"seller/name", QStringLiteral("default")},
        {"price", QStringLiteral("default")},
        {"", QStringLiteral("default")},
        {"//", QStringLiteral("default")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(json.ReadString(QString::fromLatin1(c.path), QStringLiteral("default")), c.expected)
            << c.path;
}

TEST(JsonText, ReadsNumbersWithDefaults)
{
    const TBasicJSON json = reader(productAnswer);
    EXPECT_DOUBLE_EQ(json.ReadFloat(QStringLiteral("offer/price"), -1), 1.99);
    EXPECT_DOUBLE_EQ(json.ReadFloat(QStringLiteral("nutriments/fat"), -1), 12.5);
    // A missing last key gives the default even when its parent object exists.
    EXPECT_DOUBLE_EQ(json.ReadFloat(QStringLiteral("offer/nothing"), -1), -1);
    EXPECT_EQ(json.ReadInteger(QStringLiteral("count"), -1), 42);
    // The energy text keeps its thousands point out of the whole number.
    EXPECT_EQ(json.ReadInteger(QStringLiteral("nutriments/energy"), -1), 1234);
    EXPECT_EQ(json.ReadInteger(QStringLiteral("nothing"), -7), -7);

    // big does not fit in 64 bits and so gives the default. small is only required to come out
    // below -9007199254740000, so its last digits may differ from the written value.
    const TBasicJSON huge = reader(R"({"big": 123456789012345678901234567890, "small": -9007199254740993})");
    EXPECT_EQ(huge.ReadInteger(QStringLiteral("big"), -1), -1);
    EXPECT_LT(huge.ReadInteger(QStringLiteral("small"), 0), -9007199254740000);
}

TEST(JsonText, ReadsNumberTokensByTheJsonGrammarAndStringsAsTypedNumbers)
{
    // Each value is followed by another member w, so a number token ends at a comma, or at a blank
    // as in "4 }", rather than at the end of the text. Bare tokens follow the JSON number grammar.
    // A leading plus or zero, a missing digit beside the point, or an exponent without digits
    // gives the default. So do true, an empty string and 1e400, which overflows a double. Quoted
    // numbers are read leniently, with either decimal mark, a leading blank or a unit after the
    // number.
    const struct { const char *value; double expected; } cases[] = {
        {"2.4e-06", 2.4e-06}, {"1.5E3", 1500}, {"-3e2", -300}, {"0.5", 0.5}, {"7", 7},
        {"1E+2", 100}, {"\"2.5e-1\"", 0.25}, {"4 }", 4},
        {"1e400", -1}, {"e5", -1}, {"1.", -1}, {".5", -1}, {"1e", -1}, {"+1", -1}, {"01", -1},
        {"true", -1}, {"\"\"", -1},
        // Strings as shop pages send them: either decimal mark, a unit after the number.
        {"\"1,99\"", 1.99}, {"\"0.5\"", 0.5}, {"\"500 g\"", 500}, {"\"3,8 g\"", 3.8}, {"\" 250\"", 250},
    };
    for (const auto &c : cases) {
        // The case text is spliced in raw, so quotes in a case become part of the JSON value.
        const TBasicJSON json = reader(QByteArray(R"({"v": )") + c.value + R"(, "w": 0})");
        EXPECT_DOUBLE_EQ(json.ReadFloat(QStringLiteral("v"), -1), c.expected) << c.value;
    }
}

// Whole numbers: a price keeps being read without its decimal point; a number
// with an exponent is the number it writes, and one no 64-bit integer holds
// gives the default.
TEST(JsonText, ReadsWholeNumbersWithExponentsAsTheNumbersTheyAre)
{
    // Worked: 12.99 drops its point and gives 1299, while 1.299E3 is scaled by its exponent to
    // 1299, 2.99e+2 to 299 and -1.5e1 to -15. 9.3e18 lies above the largest int64, about 9.22e18,
    // so like 1e308 it gives the default.
    const struct { const char *value; std::int64_t expected; } cases[] = {
        {"12.99", 1299}, {"\"12.99\"", 1299}, {"1.299E3", 1299}, {"1e308", -1}, {"1E2", 100}, {"2.99e+2", 299},
        {"\"1.299E3\"", 1299}, {"-1.5e1", -15}, {"1e400", -1}, {"-1e308", -1}, {"9.3e18", -1},
    };
    for (const auto &c : cases) {
        const TBasicJSON json = reader(QByteArray(R"({"v": )") + c.value + R"(, "w": 0})");
        EXPECT_EQ(json.ReadInteger(QStringLiteral("v"), -1), c.expected) << c.value;
    }
}

// The member is taken from the first array element that has it. title comes from the first
// element. extra exists only in the second and comes back as that object's raw text, braces
// included. The array name matches whatever its case, and an array of strings yields no member.
TEST(JsonText, ReadsMembersOfArrayElements)
{
    const TBasicJSON json = reader(productAnswer);
    EXPECT_EQ(json.ReadArrayString(QStringLiteral("items"), QStringLiteral("title"), {}),
              QStringLiteral("erstes"));
    EXPECT_EQ(json.ReadArrayString(QStringLiteral("Items"), QStringLiteral("extra"), {}),
              QStringLiteral(R"({"title": "innen"})"));
    EXPECT_EQ(json.ReadArrayString(QStringLiteral("items"), QStringLiteral("price"), QStringLiteral("-")),
              QStringLiteral("-"));
    EXPECT_EQ(json.ReadArrayString(QStringLiteral("tags"), QStringLiteral("a"), QStringLiteral("-")),
              QStringLiteral("-"));

    // The array path starts at the top level, so shop/offers gives 3 and offers gives 5. A member
    // path with slashes is matched by its last part, as x/price finding price shows.
    const TBasicJSON nested = reader(R"({"shop": {"offers": [{"price": 3}, {"price": 4}]}, "offers": [{"price": 5}]})");
    EXPECT_EQ(nested.ReadArrayString(QStringLiteral("shop/offers"), QStringLiteral("price"), {}),
              QStringLiteral("3"));
    EXPECT_EQ(nested.ReadArrayString(QStringLiteral("offers"), QStringLiteral("x/price"), {}),
              QStringLiteral("5"));
    // GetArrayText returns the text between the array's brackets, without the brackets.
    EXPECT_EQ(nested.GetArrayText(nested.Text(), QStringLiteral("offers")), QByteArray(R"({"price": 5})"));
}

TEST(JsonText, FindsObjectsAndArraysByPosition)
{
    // first and last are set to the first and last character inside the braces. The brace of o
    // sits at position 5, so its content runs from 6 to the 1 at 10. For an empty object last is
    // first - 1, which makes the length last - first + 1 zero. Starting both at -9 shows that the
    // calls overwrite them.
    const TBasicJSON json = reader(R"({"o":{"a":1},"list":[],"p":{}})");
    qsizetype first = -9;
    qsizetype last = -9;
    ASSERT_TRUE(json.FindObject(QStringLiteral("o"), first, last));
    EXPECT_EQ(first, 6);
    EXPECT_EQ(last, 10);
    EXPECT_EQ(json.GetObjectText(QStringLiteral("o")), QByteArray(R"("a":1)"));
    ASSERT_TRUE(json.FindObject(QStringLiteral("p"), first, last));
    EXPECT_EQ(last, first - 1);
    ASSERT_TRUE(json.FindArray(json.Text(), QStringLiteral("LIST"), first, last));
    EXPECT_EQ(last, first - 1);
    // A key is found only as the kind that is asked for: list is an array and o is an object.
    EXPECT_FALSE(json.FindObject(QStringLiteral("list"), first, last));
    EXPECT_FALSE(json.FindArray(json.Text(), QStringLiteral("o"), first, last));
}

TEST(JsonText, CutOrBrokenTextGivesDefaults)
{
    // Every case is cut, unbalanced or not JSON and must give the default "d". The case with a NUL
    // byte passes its length, 6, so QByteArray keeps the bytes after the NUL.
    const struct { QByteArray text; const char *path; } cases[] = {
        {R"({"a": {"b": 1)", "a/b"},
        {R"({"a": "abc)", "a"},
        {R"({"a": [1, 2)", "a"},
        {R"({"a")", "a"},
        {R"({"a":)", "a"},
        {":", "a"},
        {R"({:"a")", "a"},
        {R"({"a": ,"b":1})", "a"},
        {R"(}}]]{"x":{"y":1)", "x/y"},
        {QByteArray("\0\xFF\x01\":\"", 6), "\x01"},
        {"", "a"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(reader(c.text).ReadString(QString::fromLatin1(c.path), QStringLiteral("d")), QStringLiteral("d"))
            << c.text.toStdString();

    // A closing bracket of the wrong kind is passed over.
    const TBasicJSON wrongBracket = reader(R"({"a": {"b": 1]}, "c": 2})");
    EXPECT_DOUBLE_EQ(wrongBracket.ReadFloat(QStringLiteral("a/b"), 0), 1);
    EXPECT_EQ(wrongBracket.ReadString(QStringLiteral("c"), {}), QStringLiteral("2"));
}

TEST(JsonText, CleanValueTakesTheValueAfterTheKey)
{
    const struct { QByteArray raw; QString value; } cases[] = {
        {R"("price": 1.99)", QStringLiteral("1.99")},
        {R"(  "k" :  "x y"  )", QStringLiteral("x y")},
        {R"("a:b": "c")", QStringLiteral("c")},
        {R"("k": "say \"hi\"\n")", QStringLiteral("say \"hi\"\n")},
        {R"("k": "\u00fcber\/\\")", QStringLiteral("\u00FCber/\\")},
        {R"("k": "\uZZZZ")", QStringLiteral("\\uZZZZ")},
        {"\"k\": \"\\q\\\xC3\xA4\"", QStringLiteral("q\u00E4")},
        {R"("k": "open)", QStringLiteral("open")},
        {R"("k": null)", QStringLiteral("null")},
        {"no colon", QStringLiteral("no colon")},
        {"", QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TBasicJSON::CleanValue(c.raw), c.value) << c.raw.toStdString();
}

TEST(JsonText, ValidityPathPartsAndText)
{
    // IsValid is expected to hold for text that begins with { and ends with } exactly. A blank on
    // either side, a top-level array or empty text fails.
    const struct { QByteArray text; bool valid; } cases[] = {
        {"{}", true}, {R"({"a":1})", true}, {" {}", false}, {"{} ", false}, {"[]", false}, {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(reader(c.text).IsValid(), c.valid) << c.text.toStdString();

    // For a path without a slash, LastPathPart is the whole path and ParentPath is empty.
    EXPECT_EQ(TBasicJSON::LastPathPart(QStringLiteral("a/b/c")), QStringLiteral("c"));
    EXPECT_EQ(TBasicJSON::LastPathPart(QStringLiteral("c")), QStringLiteral("c"));
    EXPECT_EQ(TBasicJSON::ParentPath(QStringLiteral("a/b/c")), QStringLiteral("a/b"));
    EXPECT_EQ(TBasicJSON::ParentPath(QStringLiteral("c")), QString());

    TBasicJSON json = reader(R"({"a":1})");
    // TextLength counts the seven bytes of the text that was set.
    EXPECT_EQ(json.TextLength(), 7);
    // After Clear, reads find nothing and return their defaults.
    json.Clear();
    EXPECT_TRUE(json.Text().isEmpty());
    EXPECT_EQ(json.TextLength(), 0);
    EXPECT_EQ(json.ReadString(QStringLiteral("a"), QStringLiteral("d")), QStringLiteral("d"));
}
