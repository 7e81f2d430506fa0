#include "WindowTyping.h"

#include "controls/RangeSpinBox.h"
#include "util/PromptService.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

// Keys typed into the number box as a person types them: the text is the
// meant number or refused, never digits glued into another number.
TEST(RangeSpinBox, TypedTextsGiveTheMeantNumberOrAreRefused)
{
    struct Case {
        const char *typed;
        double whole;   // NaN: the whole-number box refuses the text
        double decimal; // NaN: the decimal box refuses the text
    };
    const double refused = std::nan("");
    const Case cases[] = {
        {"12", 12, 12},       {"1 1/2", refused, 1.5}, {"1½", refused, 1.5}, {"3/4", refused, 0.75},
        {"1,5", refused, 1.5}, {"2-3", refused, refused}, {"1 2", refused, refused}, {"abc", refused, refused},
    };
    TScriptedPromptService prompts;
    const TScopedPromptService scoped(prompts);
    for (const Case &c : cases) {
        QWidget window;
        auto *whole = new TRangeSpinBox(TNumberRange{0, 1000}, &window);
        auto *decimal = new TRangeDoubleSpinBox(TNumberRange{0, 1000}, &window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(whole);
        layout->addWidget(decimal);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        const auto typeInto = [](QAbstractSpinBox &box, const char *text) {
            box.setFocus();
            box.selectAll();
            TypeThroughWindow(box, QString::fromUtf8(text));
        };
        typeInto(*whole, c.typed);
        typeInto(*decimal, c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(whole->text(), typed) << c.typed;
        EXPECT_EQ(decimal->text(), typed) << c.typed;
        EXPECT_EQ(whole->CheckTypedValue(), !std::isnan(c.whole)) << c.typed;
        EXPECT_EQ(decimal->CheckTypedValue(), !std::isnan(c.decimal)) << c.typed;
        if (!std::isnan(c.whole)) {
            EXPECT_EQ(whole->value(), int(c.whole)) << c.typed;
        }
        if (!std::isnan(c.decimal)) {
            EXPECT_DOUBLE_EQ(decimal->value(), c.decimal) << c.typed;
        }
        EXPECT_NE(whole->value(), 112) << c.typed;
        EXPECT_NE(whole->value(), 23) << c.typed;
    }
}

// Leaving a decimal box shows the number typed with at least its shown
// decimals, never rounded into another number.
TEST(RangeSpinBox, LeavingADecimalBoxKeepsTheNumberTyped)
{
    struct Case {
        int shownDecimals; // < 0: as made
        const char *typed;
        double kept;
        const char *shown;
    };
    const Case cases[] = {
        {-1, "0,003", 0.003, "0,003"}, {-1, "1,5", 1.5, "1,50"}, {-1, "2", 2, "2,00"},
        {1, "0,003", 0.003, "0,003"},  {1, "1,5", 1.5, "1,5"},   {1, "2", 2, "2,0"},
    };
    for (const Case &c : cases) {
        QWidget window;
        auto *decimal = new TRangeDoubleSpinBox(TNumberRange{0, 1000}, &window);
        auto *next = new QLineEdit(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(decimal);
        layout->addWidget(next);
        if (c.shownDecimals >= 0)
            decimal->SetShownDecimals(c.shownDecimals);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        decimal->setFocus();
        decimal->selectAll();
        TypeThroughWindow(*decimal, QString::fromUtf8(c.typed));
        KeyThroughWindow(*decimal, Qt::Key_Tab);
        ASSERT_TRUE(next->hasFocus()) << c.typed;
        EXPECT_EQ(decimal->text(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_DOUBLE_EQ(decimal->value(), c.kept) << c.typed;
    }
}
