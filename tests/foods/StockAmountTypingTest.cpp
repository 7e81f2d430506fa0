#include "foods/StockAmountEdit.h"

#include "ControlLookup.h"
#include "WindowTyping.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// Stock amounts typed through the window as people write them: the stock keeps
// the amount they mean, also beyond the one decimal it shows ("¼" kg is not
// 0,3 kg), and shows it once the field is left. A text that is no amount (a
// unit after the number, a range) stays as typed for OK to refuse.
TEST(StockAmountTyping, TakesAmountsAsPeopleWriteThem)
{
    const struct {
        const char *typed;
        double value;
        const char *shown;
    } cases[] = {
        {"½", 0.5, "0,5"},     {"1½", 1.5, "1,5"}, {"1 1/2", 1.5, "1,5"}, {"1,5", 1.5, "1,5"},
        {"3/2", 1.5, "1,5"},   {"1.250", 1250, "1.250,0"}, {"¼", 0.25, "0,25"},
        // The digits before the slip count while typed; the text stays for OK to refuse.
        {"2 kg", 2, "2 kg"},   {"2-3", 2, "2-3"},
    };
    QWidget window;
    auto *stock = new TStockAmountEdit(&window);
    stock->SetStock(TStockUnit::Kilogram, 7);
    auto *next = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(stock);
    layout->addWidget(next);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto &box = ControlNamed<QDoubleSpinBox>(*stock, "seStock");
    for (const auto &c : cases) {
        stock->SetStock(TStockUnit::Kilogram, 7);
        box.setFocus(Qt::TabFocusReason);
        box.selectAll();
        TypeThroughWindow(window, QString::fromUtf8(c.typed));
        next->setFocus(Qt::TabFocusReason);
        EXPECT_DOUBLE_EQ(stock->Amount(), c.value) << c.typed;
        EXPECT_EQ(box.text(), QString::fromUtf8(c.shown)) << c.typed;
    }
}
