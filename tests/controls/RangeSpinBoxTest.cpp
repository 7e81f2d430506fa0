#include "WindowTyping.h"

#include "controls/EnhancedEdit.h"
#include "controls/RangeSpinBox.h"
#include "util/PromptService.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

// A step on a slip (a key, PageUp, the wheel, an arrow) refuses it once, as
// leaving the box does, and steps nothing: a box an OK checks keeps the slip
// for mending, a box that follows its number as typed takes it back.
TEST(RangeSpinBox, AStepOnASlipRefusesItAndStepsNothing)
{
    enum class Way { Up, Down, PageUp, Wheel, Arrow };
    struct Case {
        bool whole;
        bool followsTyping;
        Way way;
    };
    const Case cases[] = {
        {true, false, Way::Up},       {false, false, Way::Down},  {true, false, Way::PageUp},
        {false, false, Way::Wheel},   {true, false, Way::Arrow},  {false, true, Way::Up},
        {true, true, Way::Wheel},     {false, true, Way::Arrow},  {true, true, Way::Down},
    };
    TScriptedPromptService prompts;
    const TScopedPromptService scoped(prompts);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.whole ? "whole" : "decimal") + (c.followsTyping ? ", following" : ", with OK")
                     + ", way " + std::to_string(int(c.way)));
        QWidget window;
        QAbstractSpinBox *box = c.whole ? static_cast<QAbstractSpinBox *>(new TRangeSpinBox(TNumberRange{0, 1000}))
                                        : new TRangeDoubleSpinBox(TNumberRange{0, 1000});
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        const auto held = [box] {
            if (auto *whole = dynamic_cast<TRangeSpinBox *>(box))
                return double(whole->KeptValue());
            return dynamic_cast<TRangeDoubleSpinBox *>(box)->KeptValue();
        };
        if (auto *whole = dynamic_cast<TRangeSpinBox *>(box)) {
            whole->setValue(50);
            if (c.followsTyping)
                whole->RefuseWhenLeft();
        } else {
            auto *decimal = dynamic_cast<TRangeDoubleSpinBox *>(box);
            decimal->setValue(50);
            if (c.followsTyping)
                decimal->RefuseWhenLeft();
        }
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        box->selectAll();
        TypeThroughWindow(*box, QStringLiteral("2-3"));
        // A refusal an earlier case left waiting is told before this one counts.
        QCoreApplication::processEvents();
        prompts.Clear();
        switch (c.way) {
        case Way::Up: KeyThroughWindow(*box, Qt::Key_Up); break;
        case Way::Down: KeyThroughWindow(*box, Qt::Key_Down); break;
        case Way::PageUp: KeyThroughWindow(*box, Qt::Key_PageUp); break;
        case Way::Wheel: {
            const QPointF centre = QRectF(box->rect()).center();
            QWheelEvent wheel(centre, box->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &wheel);
            break;
        }
        case Way::Arrow: {
            QStyleOptionSpinBox option;
            option.initFrom(box);
            option.subControls = QStyle::SC_All;
            option.frame = box->hasFrame();
            option.buttonSymbols = box->buttonSymbols();
            const QRect up = box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, box);
            QTest::mouseClick(box, Qt::LeftButton, {}, up.center());
            break;
        }
        }
        QCoreApplication::processEvents();
        ASSERT_EQ(prompts.Asked().size(), 1);
        EXPECT_EQ(prompts.Asked().first().Text, NumberRefusal(std::nan(""), TNumberRange{0, 1000}, c.whole));
        EXPECT_DOUBLE_EQ(held(), 50);
        const QString shown = !c.followsTyping ? QStringLiteral("2-3")
                              : c.whole        ? QStringLiteral("50")
                                               : QStringLiteral("50,00");
        EXPECT_EQ(box->text(), shown);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->findChild<QLineEdit *>()->selectedText(), shown);
    }
}
