/*
 * Drives TCalculator through key strings and checks the shown text and the numeric value after
 * each one, then the error state after a division by zero. The helper typed turns each character
 * into one calculator call, so a case is just a start value and a key string. The display uses ','
 * as the decimal separator.
 */
#include "controls/CalculatorDlg.h"

#include <gtest/gtest.h>

namespace {

// Types the keys into a calculator started on start: digits, ',', + - * /, '=' and 'C'.
TCalculator typed(double start, const char *keys)
{
    TCalculator calculator;
    calculator.SetValue(start);
    // Anything that is not a digit, ',', '=' or 'C' goes to Operator, so '+', '-', '*' and '/' all
    // arrive there.
    for (const char *key = keys; *key; ++key) {
        if (*key >= '0' && *key <= '9')
            calculator.Digit(*key - '0');
        else if (*key == ',')
            calculator.Comma();
        else if (*key == '=')
            calculator.Equals();
        else if (*key == 'C')
            calculator.Clear();
        else
            calculator.Operator(QChar::fromLatin1(*key));
    }
    return calculator;
}

} // namespace

TEST(Calculator, KeysGiveTheDisplayAndValue)
{
    // Traced from the table: in "5+-2=" the later '-' replaces the '+', giving 3. In "1,2,3" the
    // second comma is ignored. A digit typed after SetValue(418) starts a new number instead of
    // appending to 418.
    struct Case {
        double start;
        const char *keys;
        const char *display;
        double value;
    } const cases[] = {
        {0, "12+3=", "15", 15},
        {0, "1+2+3=", "6", 6},
        {0, "2,5*4=", "10", 10},
        {0, "10/4=", "2,5", 2.5},
        {0, "5+-2=", "3", 3},
        {418, "", "418", 418},
        {418, "7", "7", 7},
        {418, "+2=", "420", 420},
        {0, ",5", "0,5", 0.5},
        {0, "1,2,3", "1,23", 1.23},
        {0, "9-12=", "-3", -3},
        {0, "3+4C", "0", 0},
        {0, "7+", "7", 7},
    };
    for (const Case &c : cases) {
        const TCalculator calculator = typed(c.start, c.keys);
        EXPECT_EQ(calculator.Display(), QString::fromLatin1(c.display)) << c.keys;
        EXPECT_DOUBLE_EQ(calculator.Value(), c.value) << c.keys;
    }
}

TEST(Calculator, DivisionByZeroFailsUntilCleared)
{
    TCalculator calculator = typed(0, "7/0=");
    EXPECT_TRUE(calculator.Failed());
    EXPECT_EQ(calculator.Display(), QStringLiteral("Fehler"));
    // Once the calculator has failed, digits are ignored; only Clear brings it back.
    calculator.Digit(4);
    EXPECT_TRUE(calculator.Failed());
    calculator.Clear();
    calculator.Digit(4);
    EXPECT_FALSE(calculator.Failed());
    EXPECT_EQ(calculator.Value(), 4);
}
