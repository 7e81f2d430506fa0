/*
 * Drives ParseNutrientText, NutrientUnitFactor, ExtractHTMLValue and ExtractHRef with fixed inputs
 * and checks their outputs. RecordingValues stands in for FoodValueSetters and keeps each value
 * the parser hands to a setter, so a test sees both which setters ran and with what value. The
 * parse helper seeds every output before the call, which lets a test tell an output left alone
 * from one that was written. The product page mixes labels and values with the surrounding page
 * texts, as copied from a browser.
 */
#include "util/NutrientTextParser.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

// Records every value the parser sets, by the setter's name.
class RecordingValues : public FoodValueSetters
{
public:
    // One entry per setter that ran, keyed by nutrient. A second call for the same nutrient
    // overwrites the first, so the map size counts distinct nutrients; the size check in
    // ReadsAProductPage relies on that.
    QMap<QString, double> set;

    void SetCarbohydrate(double Value) override { set[QStringLiteral("Carbohydrate")] = Value; }
    void SetFat(double Value) override { set[QStringLiteral("Fat")] = Value; }
    void SetProtein(double Value) override { set[QStringLiteral("Protein")] = Value; }
    void SetRoughage(double Value) override { set[QStringLiteral("Roughage")] = Value; }
    void SetSugar(double Value) override { set[QStringLiteral("Sugar")] = Value; }
    void SetVitaminA(double Value) override { set[QStringLiteral("VitaminA")] = Value; }
    void SetVitaminB1(double Value) override { set[QStringLiteral("VitaminB1")] = Value; }
    void SetVitaminB2(double Value) override { set[QStringLiteral("VitaminB2")] = Value; }
    void SetVitaminB6(double Value) override { set[QStringLiteral("VitaminB6")] = Value; }
    void SetVitaminB12(double Value) override { set[QStringLiteral("VitaminB12")] = Value; }
    void SetVitaminC(double Value) override { set[QStringLiteral("VitaminC")] = Value; }
    void SetVitaminD3(double Value) override { set[QStringLiteral("VitaminD3")] = Value; }
    void SetVitaminE(double Value) override { set[QStringLiteral("VitaminE")] = Value; }
    void SetSodium(double Value) override { set[QStringLiteral("Sodium")] = Value; }
};

// Bundles every output of ParseNutrientText. The -1 defaults let a test compare against -1 to see
// that energy or portion weight stayed unwritten, as the empty-input case does.
struct ParseResult
{
    bool found = false;
    RecordingValues values;
    double energy = -1;
    QString name;
    double portionWeight = -1;
    std::uint8_t flags = 0x01; // a bit already set must stay
};

// Runs the parser on fresh outputs. nameBefore goes into name first because the parser keeps a
// name that is already set, as the "Eigener Name" case checks.
ParseResult parse(const QStringList &lines, const QString &nameBefore = {})
{
    ParseResult result;
    result.name = nameBefore;
    result.found = ParseNutrientText(lines, result.values, result.energy, result.name,
                                     result.portionWeight, result.flags);
    return result;
}

// A product page as a browser copies it, with the page texts around the values.
const QStringList productPage = {
    QStringLiteral("Haferflocken Bio"),
    QStringLiteral("  Foto hochladen "),
    QString(),
    QStringLiteral("  Kernige Haferflocken  "),
    QStringLiteral("Vegetarisch"),
    QStringLiteral("Vegane Ern\u00E4hrung"),
    QStringLiteral("Schreibe eine Bewertung"),
    QStringLiteral("Vegetarisch ist hier egal"),
    QStringLiteral("N\u00E4hrwerte f\u00FCr 100 g"),
    QStringLiteral("Brennwert"), QStringLiteral("1.234 kJ"),
    QStringLiteral("Kohlenhydrate"), QStringLiteral("58,7 g"),
    QStringLiteral("davon Zucker"), QStringLiteral("0,7 g"),
    QStringLiteral("Fett"), QStringLiteral("12,5 g"),
    QStringLiteral("Protein"), QStringLiteral("13,5 g"),
    QStringLiteral("Ballaststoffe"), QStringLiteral("10 g"),
    QStringLiteral("Salz"), QStringLiteral("1,25 g"),
    QStringLiteral("Vitamin B1"), QStringLiteral("0,15 mg"),
    QStringLiteral("Vitamin B12"), QStringLiteral("2,4 \u00B5g"),
    QStringLiteral("Vitamin C"), QStringLiteral("30 mg"),
    QStringLiteral("Vitamin D"), QStringLiteral("5 \u03BCg"),
    QStringLiteral("Abnehmen mit Ern\u00E4hrungstagebuch"),
    QStringLiteral("100 g (100 g)"),
    QStringLiteral("1 Portion (40 g)"),
    QStringLiteral("1 Tasse (250 g)"),
    QStringLiteral("Zu einer Liste hinzuf\u00FCgen"),
    QStringLiteral("1 Packung (500 g)"),
};

}

TEST(NutrientTextParser, ReadsAProductPage)
{
    const ParseResult result = parse(productPage);
    EXPECT_TRUE(result.found);
    // The expected name is the first non-empty line after the "Foto hochladen" line, trimmed. The
    // empty line between them is skipped, and "Haferflocken Bio" before them is not taken.
    EXPECT_EQ(result.name, QStringLiteral("Kernige Haferflocken"));
    // 0x01 was set before the call and must survive. The diet bits are or-ed in next to it from
    // the "Vegetarisch" and "Vegane Ernährung" lines.
    EXPECT_EQ(result.flags, 0x01 | NutrientTextVegetarianBit | NutrientTextVeganBit);
    // "1.234 kJ" uses the dot as a thousands separator, so it reads as 1234, not 1.234.
    EXPECT_DOUBLE_EQ(result.energy, 1234);
    // 250 comes from the "1 Tasse (250 g)" line. Neither the 40 g portion before it nor the 500 g
    // pack listed after "Zu einer Liste hinzufügen" is taken.
    EXPECT_DOUBLE_EQ(result.portionWeight, 250);

    // Values are in milligrams. Grams are multiplied by 1000, so 58,7 g gives 58700. Milligrams
    // are kept as read. Micrograms are multiplied by 0.001, so 2,4 µg gives 0.0024, and 5 μg
    // written with the Greek letter gives 0.005 under VitaminD3. 0,15 mg of vitamin B1 is expected
    // as 0.1.
    const struct { const char *nutrient; double milligrams; } expected[] = {
        {"Carbohydrate", 58700}, {"Sugar", 700},        {"Fat", 12500},      {"Protein", 13500},
        // 1,2 g salt (one decimal) is 480 mg sodium.
        {"Roughage", 10000},     {"Sodium", 480},         {"VitaminB1", 0.1},  {"VitaminB12", 0.0024},
        {"VitaminC", 30},        {"VitaminD3", 0.005},
    };
    EXPECT_EQ(result.values.set.size(), std::size(expected)) << "values not on the page stay untouched";
    // value() falls back to -1, so a nutrient the parser never set fails the near-compare instead
    // of reading as 0.
    for (const auto &e : expected)
        EXPECT_NEAR(result.values.set.value(QString::fromLatin1(e.nutrient), -1), e.milligrams, 1e-9)
            << e.nutrient;
}

TEST(NutrientTextParser, PageTextsDecideWhatIsTaken)
{
    // The table heading that switches on the reading of labels and values.
    const QString table = QStringLiteral("N\u00E4hrwerte f\u00FCr 100 ml");
    // The page text after which the name is read.
    const QString head = QStringLiteral("Foto hochladen");

    // A label on the last line has no value line.
    ParseResult result = parse({table, QStringLiteral("Fett")});
    // found turns true on the heading alone. The label with nothing after it sets no value.
    EXPECT_TRUE(result.found);
    EXPECT_TRUE(result.values.set.isEmpty());

    // Without the table heading nothing of the table is read.
    result = parse({QStringLiteral("Fett"), QStringLiteral("12 g")});
    EXPECT_FALSE(result.found);
    EXPECT_TRUE(result.values.set.isEmpty());

    // "Mahlzeit wählen" ends the page once inside it.
    result = parse({QStringLiteral("Mahlzeit w\u00E4hlen"), table, QStringLiteral("Mahlzeit w\u00E4hlen"),
                    QStringLiteral("Fett"), QStringLiteral("12 g")});
    // The first "Mahlzeit wählen" comes before the heading and ends nothing. The second stops the
    // parse before "Fett", though the table was already found.
    EXPECT_TRUE(result.found);
    EXPECT_TRUE(result.values.set.isEmpty());

    // A name given by the caller stays.
    result = parse({head, QStringLiteral("Anderer Name")}, QStringLiteral("Eigener Name"));
    EXPECT_EQ(result.name, QStringLiteral("Eigener Name"));

    // A value line is consumed and not read as a label.
    result = parse({table, QStringLiteral("Fett"), QStringLiteral("Protein"), QStringLiteral("3 g")});
    // Only the presence of Fat is checked. What "Protein" yields when taken as Fat's value line is
    // left open, and "3 g" is never paired with a label.
    EXPECT_TRUE(result.values.set.contains(QStringLiteral("Fat")));
    EXPECT_FALSE(result.values.set.contains(QStringLiteral("Protein")));

    // Empty input leaves every output at its seeded value: no name, energy -1 and the flags as
    // they were.
    result = parse({});
    EXPECT_FALSE(result.found);
    EXPECT_TRUE(result.name.isEmpty());
    EXPECT_DOUBLE_EQ(result.energy, -1);
    EXPECT_EQ(result.flags, 0x01);
}

TEST(NutrientTextParser, UnitFactorByTheUnitAfterABlank)
{
    // Only the unit right after the first blank counts. "12g" has no blank and "1 mg und 2 g"
    // stops at mg, so both give 1. "7 µg (1 g)" gives 0.001 from its first unit. Both the micro
    // sign and the Greek mu read as micrograms, and empty text falls back to 1.
    const struct { const char16_t *line; double factor; } cases[] = {
        {u"30 mg", 1},         {u"2,4 \u00B5g", 0.001}, {u"2,4 \u03BCg", 0.001}, {u"12,5 g", 1000},
        {u"12g", 1},           {u"5 MG", 1},            {u"1 mg und 2 g", 1},    {u"", 1},
        {u"7 \u00B5g (1 g)", 0.001},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(NutrientUnitFactor(c.line), c.factor) << QString::fromUtf16(c.line).toStdString();
}

TEST(NutrientTextParser, ExtractsValuesFromHtmlLines)
{
    // With utf8 false, a lone non-ASCII byte still becomes one character. Entities such as &amp;
    // and &uuml; are decoded. A tag that never closes yields the text after it, and an unclosed
    // quote yields the rest trimmed. A missing attribute gives empty text, and a bare & with no
    // entity name is kept.
    const struct { QByteArray line; QByteArray name; bool utf8; QString value; } cases[] = {
        {R"(<meta name="description" content="Hafer &amp; N)" "\xFC" R"(sse">)", "content", false,
         QStringLiteral("Hafer & N\u00FCsse")},
        {"<title> M\xC3\xBCsli </title>", "", true, QStringLiteral("M\u00FCsli")},
        {"<title> M&uuml;sli </title>", "", false, QStringLiteral("M\u00FCsli")},
        {"<h1>offen", "", false, QStringLiteral("offen")},
        {"  kein Tag  ", "", false, QStringLiteral("kein Tag")},
        {R"(<meta content="bis zum Ende )", "content", false, QStringLiteral("bis zum Ende")},
        {R"(<meta property="x">)", "content", false, QString()},
        {"<meta content", "content", false, QString()},
        {"Brot & ", "", false, QStringLiteral("Brot &")},
        {"", "", false, QString()},
    };
    for (const auto &c : cases) {
        // Reset to "old" in each round, so an empty expected result proves the call clears value
        // rather than leaving it.
        QString value = QStringLiteral("old");
        ExtractHTMLValue(c.line, c.name, '"', value, c.utf8);
        EXPECT_EQ(value, c.value) << c.line.toStdString();
    }
}

TEST(NutrientTextParser, ExtractsLinkAddresses)
{
    // Only a lower-case href attribute counts, and its quoted value is trimmed. A quote that never
    // closes, a bare opening quote, an upper-case HREF and a tag without href all give an empty
    // address.
    const struct { QByteArray line; QByteArray address; } cases[] = {
        {R"(<a class="p" href="https://example.org/p?id=1">Link</a>)", "https://example.org/p?id=1"},
        {R"(<a href=" /relativ ">)", "/relativ"},
        {R"(<a href="ohne Ende)", ""},
        {R"(<a href=")", ""},
        {R"(<a HREF="gross">)", ""},
        {"<a>", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExtractHRef(c.line), c.address) << c.line.toStdString();
}
