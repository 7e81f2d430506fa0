#include "util/LeadingAmount.h"

#include <gtest/gtest.h>

// The amount is read as far as it goes and no further: the rest of the line
// starts at the blank after it.
TEST(LeadingAmount, TakesTheWholeAmountAndNothingOfTheWordAfterIt)
{
    const struct {
        const char *text;
        std::optional<double> value;
        qsizetype length;
    } cases[] = {
        {"1 1/2 Zitronen", 1.5, 5}, {"3 / 4 Tasse", 0.75, 5}, {"1 ½ Zitrone", 1.5, 3},
        {"½", 0.5, 1},              {"1,5", 1.5, 3},          {"12 Eier", 12, 2},
        {"2-3 Zwiebeln", {}, 0},    {"1/2-1 TL", {}, 0},      {"5-Korn-Brot", {}, 0},
        {"Salz", {}, 0},            {"1½kg", {}, 0},
    };
    for (const auto &c : cases) {
        const std::optional<TLeadingAmount> read = ReadLeadingAmount(QString::fromUtf8(c.text));
        ASSERT_EQ(read.has_value(), c.value.has_value()) << c.text;
        if (read) {
            EXPECT_DOUBLE_EQ(read->Value, *c.value) << c.text;
            EXPECT_EQ(read->Length, c.length) << c.text;
        }
    }
}

// A name whose first word is digits and the marks between them names no food;
// one that goes on in letters does.
TEST(LeadingAmount, TellsANameThatBeginsWithAnAmount)
{
    const struct {
        const char *name;
        bool amount;
    } cases[] = {
        {"2-3 Zwiebeln", true}, {"1/2 Zitronen", true}, {"½ Zitrone", true}, {"0,5 l Milch", true},
        {"2–3 Eier", true},     {"Zitronen", false},    {"5-Korn-Brot", false}, {"- Salz", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BeginsWithAmount(QString::fromUtf8(c.name)), c.amount) << c.name;
}
