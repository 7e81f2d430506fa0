/*
 * Checks that CsvField quotes a field and doubles its inner quotes only when it holds the
 * separator in use, a quote, a CR or an LF; commas under another separator, blanks and empty
 * fields stay bare.
 */
#include "util/CsvText.h"

#include <gtest/gtest.h>

TEST(CsvText, QuotesOnlyWhatWouldBreakTheColumns)
{
    const struct {
        const char *text;
        char separator;
        const char *field;
    } cases[] = {
        {"", ';', ""},
        {"Apfel, roh", ';', "Apfel, roh"},
        {"Apfel, roh", ',', "\"Apfel, roh\""},
        {"a;b", ';', "\"a;b\""},
        {"a;b", '\t', "a;b"},
        {"a\tb", '\t', "\"a\tb\""},
        {"20\" Pfanne", ';', "\"20\"\" Pfanne\""},
        {"\"", ';', "\"\"\"\""},
        {"Zeile 1\nZeile 2", ';', "\"Zeile 1\nZeile 2\""},
        {"Zeile 1\r", ';', "\"Zeile 1\r\""},
        {" Blank ", ';', " Blank "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CsvField(QString::fromUtf8(c.text), QLatin1Char(c.separator)), QString::fromUtf8(c.field)) << c.text;
}
