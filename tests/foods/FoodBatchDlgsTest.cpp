/*
 * Checks three small batch dialogs, for food properties, a price factor and a stock amount, each
 * opened on the fixture's opener. The tests read the title, set values through controls or
 * setters, and compare what the getters return. They also check the help topic F1 records through
 * the fixture's help router and the refusal that OK gives for out-of-range typing.
 */
#include "ControlLookup.h"
#include "FoodDialogFixture.h"
#include "RangeTyping.h"

#include "controls/CheckListBox.h"
#include "controls/EnhancedEdit.h"
#include "controls/RadioGroup.h"
#include "foods/FoodCostDlg.h"
#include "foods/FoodFlagsDlg.h"
#include "foods/FoodStockDlg.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {

using FoodBatchDlgsTest = FoodDialogFixture;

} // namespace

TEST_F(FoodBatchDlgsTest, PropertiesTickByBitAndClearFromThePopup)
{
    TFoodFlagsDlg dialog(&opener);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Eigenschaften \u00E4ndern"));
    ASSERT_EQ(ControlNamed<TCheckListBox>(dialog, "clFlags").count(), 4);
    EXPECT_EQ(ControlNamed<TCheckListBox>(dialog, "clFlags").item(2)->text(), QStringLiteral("vegan"));
    // Setting the vegetarian and kosher flags shows as checked bits 0x0A, so list items and flags
    // correspond bit by bit.
    dialog.SetFlags({TFoodFlag::ffVegetarian, TFoodFlag::ffKosher});
    EXPECT_EQ(ControlNamed<TCheckListBox>(dialog, "clFlags").CheckedBits(), 0x0Au);
    // Checking item 0 adds pork to the flags read back, so GetFlags reads the list's current
    // checks rather than a stored copy.
    ControlNamed<TCheckListBox>(dialog, "clFlags").item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(dialog.GetFlags(), (TFoodFlags{TFoodFlag::ffPork, TFoodFlag::ffVegetarian, TFoodFlag::ffKosher}));
    // The popup action clears every check, leaving an empty flag set.
    child<QAction>(dialog, "actUncheckAll")->trigger();
    EXPECT_TRUE(dialog.GetFlags().isEmpty());

    // The action starts at index 0. After it is set to 2 and button 1 is clicked, OK keeps 1.
    EXPECT_EQ(ControlNamed<TRadioGroup>(dialog, "rgAction").ItemIndex(), 0);
    ControlNamed<TRadioGroup>(dialog, "rgAction").SetItemIndex(2);
    dialog.show();
    ControlNamed<TRadioGroup>(dialog, "rgAction").Button(1)->click();
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(helpOpened, QStringList{QStringLiteral("Dlg_FoodFlags")});
    ControlNamed<QPushButton>(dialog, "btnOK").click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ControlNamed<TRadioGroup>(dialog, "rgAction").ItemIndex(), 1);
}

TEST_F(FoodBatchDlgsTest, PriceFactorStartsAtOneAndKeepsWhatIsTyped)
{
    TFoodCostDlg dialog(&opener);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Preise anpassen"));
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(dialog, "editFactor").text(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(ControlNamed<TEnhancedEdit>(dialog, "editFactor").Value(), 1.0);
    dialog.show();
    // Each case clears the edit, types key by key, then checks the text shown and the value read.
    // A comma is the decimal sign, "1/2" reads as 0.5, and text that is no number reads as 0.
    const struct {
        const char *typed;
        const char *text;
        double value;
    } cases[] = {
        // Every character stays as typed: nothing is dropped into another number.
        {"1,1", "1,1", 1.1},
        {"1/2", "1/2", 0.5},
        {"0", "0", 0.0},
        {"1a,x25", "1a,x25", 0.0},
    };
    for (const auto &c : cases) {
        ControlNamed<TEnhancedEdit>(dialog, "editFactor").clear();
        QTest::keyClicks(&ControlNamed<TEnhancedEdit>(dialog, "editFactor"), QString::fromUtf8(c.typed));
        EXPECT_EQ(ControlNamed<TEnhancedEdit>(dialog, "editFactor").text(), QString::fromUtf8(c.text)) << c.typed;
        EXPECT_DOUBLE_EQ(ControlNamed<TEnhancedEdit>(dialog, "editFactor").Value(), c.value) << c.typed;
    }
    ControlNamed<TEnhancedEdit>(dialog, "editFactor").clear();
    // A pasted minus sign is kept in the text.
    QApplication::clipboard()->setText(QStringLiteral("-3"));
    ControlNamed<TEnhancedEdit>(dialog, "editFactor").Paste();
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(dialog, "editFactor").text(), QStringLiteral("-3"));
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(helpOpened, QStringList{QStringLiteral("Dlg_FoodCost")});
}

// A factor that would price a food at more than a hundredfold is a typing slip.
TEST_F(FoodBatchDlgsTest, PriceFactorBeyondAHundredfoldIsRefused)
{
    TFoodCostDlg dialog(&opener);
    ShowActive(dialog);
    // Typing 1000 and pressing OK must bring the message for the range 0 to 100.
    ExpectTypedNumberRefused(prompts, dialog, ControlNamed<TEnhancedEdit>(dialog, "editFactor"), QStringLiteral("1000"),
                             QStringLiteral("Bitte eine Zahl zwischen 0 und 100 eingeben."),
                             ControlNamed<QPushButton>(dialog, "btnOK"));
}

TEST_F(FoodBatchDlgsTest, StockAmountIsUpToAMillionWithOneUnitDown)
{
    TFoodStockDlg dialog(&opener);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Menge \u00E4ndern"));
    EXPECT_EQ(dialog.StockUnit(), TStockUnit::Gram);
    ShowActive(dialog);
    // 2000000 is twice the top of the range and must be refused with the 0 to 1.000.000 message.
    ExpectTypedNumberRefused(prompts, dialog, ControlNamed<QDoubleSpinBox>(dialog, "seStock"), QStringLiteral("2000000"),
                             QStringLiteral("Bitte eine Zahl zwischen 0 und 1.000.000 eingeben."),
                             ControlNamed<QPushButton>(dialog, "btnOK"));

    // Gram is listed twice, so the second click hits a button that is already down and must leave
    // it down.
    const std::pair<QToolButton *, TStockUnit> buttons[] = {
        {&ControlNamed<QToolButton>(dialog, "sbStockPieces"), TStockUnit::Pieces},
        {&ControlNamed<QToolButton>(dialog, "sbStockKilogram"), TStockUnit::Kilogram},
        {&ControlNamed<QToolButton>(dialog, "sbStockGram"), TStockUnit::Gram},
        {&ControlNamed<QToolButton>(dialog, "sbStockGram"), TStockUnit::Gram},
    };
    for (const auto &[button, unit] : buttons) {
        button->click();
        EXPECT_EQ(dialog.StockUnit(), unit);
        // The three buttons behave as one group: exactly one is down after every click.
        const int down = int(ControlNamed<QToolButton>(dialog, "sbStockGram").isChecked())
                       + int(ControlNamed<QToolButton>(dialog, "sbStockKilogram").isChecked())
                       + int(ControlNamed<QToolButton>(dialog, "sbStockPieces").isChecked());
        EXPECT_EQ(down, 1);
    }
    dialog.SetStockUnit(TStockUnit::Pieces);
    EXPECT_TRUE(ControlNamed<QToolButton>(dialog, "sbStockPieces").isChecked());
    // Milligram has no button of its own, so it puts the Gram button down.
    dialog.SetStockUnit(TStockUnit::Milligram);
    EXPECT_TRUE(ControlNamed<QToolButton>(dialog, "sbStockGram").isChecked());
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(helpOpened, QStringList{QStringLiteral("Dlg_FoodStock")});
    ControlNamed<QPushButton>(dialog, "btnCancel").click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
