/*
 * Checks the German text helpers: amounts, weights and clock times as text, splitting names from
 * values, finding dates, and text search with case and whole-word options. It also covers
 * character replacement, URL encoding, sentence splitting and the fixed spelling of dealer names.
 * Each test runs a table of inputs against expected strings and streams the input into the failure
 * message, so a changed case names itself.
 */
#include "util/ProgramUtilities.h"

#include "platform/DateTimeValue.h"

#include <gtest/gtest.h>

TEST(ProgramUtilities, AmountWeightAndTimeTextsAreGerman)
{
    // Amounts use a decimal comma and show 1/2, 1/8 and 7/8 as fractions. Zero, negatives,
    // 0.000001 and 10,000,000 give empty text, while 9999999,5 still shows.
    const struct { double amount; int digits; const char *text; } amounts[] = {
        {0.5, 2, "1/2"}, {0.125, 0, "1/8"}, {0.875, 3, "7/8"}, {0.51, 2, "0,51"}, {3, 2, "3"},
        {1234.5, 1, "1234,5"}, {0, 2, ""}, {0.000001, 2, ""}, {-1, 2, ""}, {10000000, 2, ""},
        {9999999.5, 1, "9999999,5"}, {2.0000001, 2, "2"}, {1.005, 0, "1"},
        // A positive amount never reads as none: the decimals that show it.
        {0.003, 2, "0,003"}, {0.04, 1, "0,04"}, {0.0007, 2, "0,001"}, {0.0000015, 2, "0,000002"},
        {0.4, 0, "0,4"}, {0.006, 2, "0,01"}, {1.003, 2, "1,00"},
    };
    for (const auto &c : amounts)
        EXPECT_EQ(AmountToStr(c.amount, c.digits), QString::fromLatin1(c.text)) << c.amount;

    // Below 2000 g the weight stays in grams, rounded, so 250,6 g with two digits gives 251 g.
    // From 2000 g it switches to kg with the given digits and a dot for thousands, so 12345,678 g
    // gives 12,35 kg and 1234567 g gives 1.235 kg.
    const struct { double grams; int digits; const char *text; } weights[] = {
        {1999, 1, "1.999 g"}, {2000, 1, "2,0 kg"}, {12345.678, 2, "12,35 kg"}, {1234567, 0, "1.235 kg"},
        {0.4, 2, "0,4 g"}, {250.6, 2, "251 g"},
    };
    for (const auto &c : weights)
        EXPECT_EQ(WeightToStr(c.grams, c.digits), QString::fromLatin1(c.text)) << c.grams;

    // The expected times match minutes taken as a 16-bit unsigned count, then modulo 1440. 65536 +
    // 61 wraps to 61, giving 01:01. -1 becomes 65535, and 65535 − 45 × 1440 = 735 minutes, giving
    // 12:15.
    const struct { int minutes; const char *text; } times[] = {
        {0, "00:00"}, {5, "00:05"}, {90, "01:30"}, {1439, "23:59"}, {1440, "00:00"}, {1530, "01:30"},
        {65536 + 61, "01:01"}, {-1, "12:15"},
    };
    for (const auto &c : times)
        EXPECT_EQ(MinutesToStr(c.minutes), QString::fromLatin1(c.text)) << c.minutes;

    // 258 keeps only its low byte, 258 − 256 = 2, and 1,5 days times 86400 seconds gives 129600.
    EXPECT_EQ(ByteToStr(258), QStringLiteral("2"));
    EXPECT_EQ(DaysToSeconds(1.5), 129600.0);
    EXPECT_EQ(SkillToStr(2), QStringLiteral("mittel"));
    EXPECT_EQ(SkillToStr(4), QStringLiteral("Keine"));
}

// Each place keeps its own digits and shape; only an amount they would show
// as 0 gets more.
TEST(ProgramUtilities, EveryFormOfAnAmountKeepsAPositiveAmountFromZero)
{
    using enum TAmountFractions;
    using enum TAmountDecimals;
    // A mixed-fraction form with trimmed decimals: 1,25 gives "1 1/4". 0,3333 is no listed
    // fraction and falls back to "0,33".
    const TAmountForm exchange{.Digits = 2, .Fractions = Mixed, .Decimals = Trimmed};
    // DecimalForm(2) gives "2" for a whole amount but "0,50" for a half. FixedForm always shows
    // its digits, and the grouping flag adds the thousands dot, as in 12.345,68. A positive amount
    // that would show as 0 gains digits until it shows, as 0,003 does at one or two digits. Below
    // that, DecimalForm gives "0" while the exchange form gives empty text.
    const struct {
        double amount;
        TAmountForm form;
        const char *text;
    } cases[] = {
        {2, DecimalForm(2), "2"}, {0.5, DecimalForm(2), "0,50"}, {0.003, DecimalForm(2), "0,003"},
        {0, DecimalForm(2), "0"}, {0.0000005, DecimalForm(2), "0"}, {1.26, DecimalForm(1), "1,3"},
        {2, FixedForm(2, false), "2,00"}, {0.003, FixedForm(1, false), "0,003"}, {0, FixedForm(2, true), "0,00"},
        {12345.678, FixedForm(2, true), "12.345,68"}, {0.001, DecimalForm(1, true), "0,001"},
        {1500, DecimalForm(0, true), "1.500"}, {-2.5, DecimalForm(1), "-2,5"},
        {250, exchange, "250"}, {0.5, exchange, "1/2"}, {1.25, exchange, "1 1/4"}, {0.3333, exchange, "0,33"},
        {1.5, exchange, "1 1/2"}, {12.75, exchange, "12 3/4"}, {0.003, exchange, "0,003"},
        {0.0000011, exchange, "0,000001"}, {0.0000005, exchange, ""}, {1e9, exchange, ""},
        {1.0 / 3, {.Digits = 15, .Fractions = None, .Decimals = Trimmed, .Grouped = true}, "0,333333333333333"},
        {0.25, {.Digits = 15, .Fractions = None, .Decimals = Trimmed, .Grouped = true}, "0,25"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AmountToStr(c.amount, c.form), QString::fromLatin1(c.text)) << c.amount << " " << c.form.Digits;
}

TEST(ProgramUtilities, SplitsNamesFromValuesAndFindsDatesInText)
{
    // The part before | is the name and the part after it a number with comma or dot. A missing,
    // non-numeric or second | part leaves the value 0. value starts at -1, so the test sees it
    // overwritten.
    const struct { const char *text; const char *name; double value; } cases[] = {
        {"Zucker|12,5", "Zucker", 12.5}, {"Mehl", "Mehl", 0}, {"Salz|", "Salz", 0},
        {"Ei|x", "Ei", 0}, {"a|1.5|2", "a", 0}, {"Öl|0.25", "Öl", 0.25},
    };
    for (const auto &c : cases) {
        QString name;
        double value = -1;
        SplitTextValue(QString::fromUtf8(c.text), name, value);
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // A date inside the text comes back as a DateTimeValue. A bare number such as "Seite 7" is no
    // date and, like text without any number, gives -50000.
    EXPECT_EQ(ExtractNumber(QStringLiteral("gekocht am 24.12.2003 abends")),
              DateTimeValue::fromDate(QDate(2003, 12, 24)));
    EXPECT_EQ(ExtractNumber(QStringLiteral("Seite 7")), -50000.0);
    EXPECT_EQ(ExtractNumber(QStringLiteral("ohne Zahl")), -50000.0);
}

// FindText ends at a hit that is part of a longer word; FindFirstMatch looks on behind it.
TEST(ProgramUtilities, FindTextWithCaseAndWholeWordOptions)
{
    // Default options search without case and inside words. whole and exact each switch on one
    // option.
    TSearchOptions plain;
    TSearchOptions whole;
    whole.WholeWord = true;
    TSearchOptions exact;
    exact.CaseSensitive = true;
    // Results are 1-based and 0 means no hit, while start counts characters to skip, so "a" in
    // "banane" from 2 finds position 4. Where the first hit lies inside a longer word, FindText
    // gives 0 while FindFirstMatch goes on: "Eier und 1 Ei" gives 0 and 12. A ß beside the pattern
    // does not join it to a word, so "ßEi" still matches at 2. An empty pattern gives 1 even from
    // start 5.
    const struct {
        const char *pattern;
        const char *text;
        const TSearchOptions &options;
        int start;
        int position;
        int firstMatch;
    } cases[] = {
        {"Ei", "1 Ei", whole, 0, 3, 3},
        {"Ei", "Eier", whole, 0, 0, 0},
        {"Ei", "Eis", whole, 0, 0, 0},
        {"ei", "2 EI, 3 Eier", whole, 0, 3, 3},
        {"Ei", "Bleiben", plain, 0, 3, 3},
        {"EI", "bleiben", exact, 0, 0, 0},
        {"äpfel", "ÄPFEL", plain, 0, 0, 0},
        {"Ei", "Eier und 1 Ei", whole, 0, 0, 12},
        {"Ei", "Eier und 1 Ei", whole, 2, 12, 12},
        {"Ei", "Ei, Mehl", whole, 0, 1, 1},
        {"Ei", "Eier mit Ei", whole, 0, 0, 10},
        {"ei", "Eier, EI", whole, 0, 0, 7},
        {"Ei", "Eier und Eis", whole, 0, 0, 0},
        {"Ei", "Ei und Eier mit Ei", whole, 2, 0, 17},
        {"a", "banane", plain, 2, 4, 4},
        {"a", "banane", plain, 1, 2, 2},
        {"", "x", plain, 5, 1, 1},
        {"x", "ab", plain, 9, 0, 0},
        {"Ei", "Ei ß", whole, 0, 1, 1},
        {"Ei", "ßEi", whole, 0, 2, 2},
    };
    for (const auto &c : cases) {
        const QString pattern = QString::fromUtf8(c.pattern);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(FindText(pattern, text, c.options, c.start), c.position) << c.pattern << " in " << c.text << " from " << c.start;
        EXPECT_EQ(FindFirstMatch(pattern, text, c.options, c.start), c.firstMatch)
            << c.pattern << " in " << c.text << " from " << c.start;
    }
}

TEST(ProgramUtilities, ReplacesCharactersAndEncodesUrls)
{
    // position is 1-based, and count characters are replaced from it. Position 1 with count 0
    // inserts in front, a count past the end is cut to the end, and a position past the end
    // appends. Position 0 with count 2 replaces only the first character.
    const struct { const char *text; const char *replacement; int position; int count; const char *result; } replacements[] = {
        {"abcdef", "X", 5, 1, "abcdXf"}, {"abcdef", "X", 1, 0, "Xabcdef"}, {"abcdef", "X", 0, 2, "Xbcdef"},
        {"abcdef", "X", 6, 5, "abcdeX"}, {"abc", "X", 9, 1, "abcX"}, {"abc", "", 2, 1, "ac"},
    };
    for (const auto &c : replacements)
        EXPECT_EQ(ReplaceAt(QString::fromLatin1(c.text), QString::fromLatin1(c.replacement), c.position, c.count),
                  QString::fromLatin1(c.result)) << c.text << " " << c.position;

    // Letters, digits and the dot stay, and every other character becomes % plus two hex digits of
    // one byte. A blank gives %20, ö gives %F6, and a character without such a byte gives %3F.
    EXPECT_EQ(URLEncode(QStringLiteral("Möhre 500g")), QStringLiteral("M%F6hre%20500g"));
    EXPECT_EQ(URLEncode(QStringLiteral("a-b.c/€\u03A9")), QStringLiteral("a%2Db.c%2F%80%3F"));
    // Only umlauts and ß are spelled out, with capitals as two capitals; é is left as it is.
    EXPECT_EQ(ReplaceUmlauts(QStringLiteral("Äpfel, Öl, Übel, süß, Café")), QStringLiteral("AEpfel, OEl, UEbel, suess, Café"));
    // Digits and punctuation are removed without replacement, while letters, including umlauts and
    // ß, and blanks stay.
    EXPECT_EQ(FilterChars(QStringLiteral("3 Äpfel (groß), 1/2 Ei!")), QStringLiteral(" Äpfel groß  Ei"));
}

TEST(ProgramUtilities, SentencesEndAtMarksBeforeABlankThatAreNoAbbreviation)
{
    // list starts with "alt" to show it is replaced. A sentence ends at ., ! or ? followed by a
    // blank, tab or line break, and a trailing unfinished part such as "Dann" is dropped. Marks
    // after abbreviations like Min., Std. or ca. do not end a sentence. Closing quotes or brackets
    // after the mark stay with it, and the blanks after an end start the next sentence.
    const struct { const char *text; QStringList sentences; } cases[] = {
        {"Kochen. Dann 10 Min. weiter rühren", {"Kochen."}},
        {"Ca. 2 Std. garen. Servieren.", {"Ca. 2 Std. garen.", " Servieren."}},
        {"Mit ca. 5 g Salz würzen. Rest", {"Mit ca. 5 g Salz würzen."}},
        {"Abc.Def.", {"Abc.Def."}},
        {"Ab. Xy.", {}},
        {"", {}},
        {"Fertig! Gut? Ja", {"Fertig!", " Gut?"}},
        {"Wirklich?! Ja...  Gut.", {"Wirklich?!", " Ja...", "  Gut."}},
        {"Fragen an steelman@execpc.com oder www.example.com/rezepte.html lesen.",
         {"Fragen an steelman@execpc.com oder www.example.com/rezepte.html lesen."}},
        {"1.5 Liter Wasser zugeben. Dann", {"1.5 Liter Wasser zugeben."}},
        {"Gemüse (maybe broccoli.) kochen", {"Gemüse (maybe broccoli.)"}},
        {"Er sagte \"Fertig.\" Dann", {"Er sagte \"Fertig.\""}},
        {"Er sagte „Fertig.“\nDann", {"Er sagte „Fertig.“"}},
        {"Mit Zucker bestreuen.\tDann", {"Mit Zucker bestreuen."}},
        {"Teig 10 MIN. ruhen. Hemd. Dann", {"Teig 10 MIN. ruhen.", " Hemd."}},
        {"Etwa 2 ſtd. garen. Dann", {"Etwa 2 ſtd. garen."}},
    };
    for (const auto &c : cases) {
        QStringList list{QStringLiteral("alt")};
        SplitSentences(QString::fromUtf8(c.text), list);
        EXPECT_EQ(list, c.sentences) << c.text;
    }
}

TEST(ProgramUtilities, DealerNamesTakeTheSiteSpelling)
{
    // Known names map to one fixed spelling whatever their case, blanks or umlaut spelling. An
    // unknown name or empty text gives empty text.
    const struct { const char *name; const char *canonical; } cases[] = {
        {"Aldi Süd", "ALDI-Sued"}, {"aldi-sued", "ALDI-Sued"}, {"ALDI NORD", "ALDI-Nord"}, {"lidl", "LIDL"},
        {"Rewe", "REWE"}, {"netto", "NETTO"}, {"Edeka Center", ""}, {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NormalizeDealerName(QString::fromUtf8(c.name)), QString::fromLatin1(c.canonical)) << c.name;
}
