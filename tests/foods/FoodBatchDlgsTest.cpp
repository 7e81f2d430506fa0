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
    ASSERT_EQ(dialog.CLFlags->count(), 4);
    EXPECT_EQ(dialog.CLFlags->item(2)->text(), QStringLiteral("vegan"));
    dialog.SetFlags({TFoodFlag::ffVegetarian, TFoodFlag::ffKosher});
    EXPECT_EQ(dialog.CLFlags->CheckedBits(), 0x0Au);
    dialog.CLFlags->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(dialog.GetFlags(), (TFoodFlags{TFoodFlag::ffPork, TFoodFlag::ffVegetarian, TFoodFlag::ffKosher}));
    child<QAction>(dialog, "actUncheckAll")->trigger();
    EXPECT_TRUE(dialog.GetFlags().isEmpty());

    EXPECT_EQ(dialog.RGAction->ItemIndex(), 0);
    dialog.RGAction->SetItemIndex(2);
    dialog.show();
    dialog.RGAction->Button(1)->click();
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(helpOpened, QStringList{QStringLiteral("Dlg_FoodFlags")});
    dialog.BtnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.RGAction->ItemIndex(), 1);
}

TEST_F(FoodBatchDlgsTest, PriceFactorStartsAtOneAndTakesNoMinus)
{
    TFoodCostDlg dialog(&opener);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Preise anpassen"));
    EXPECT_EQ(dialog.EditFactor->text(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(dialog.EditFactor->Value(), 1.0);
    dialog.show();
    const struct {
        const char *typed;
        const char *text;
        double value;
    } cases[] = {
        {"1,1", "1,1", 1.1},
        {"-2,5", "2,5", 2.5},
        {"0", "0", 0.0},
        {"1a,x25", "1,25", 1.25},
    };
    for (const auto &c : cases) {
        dialog.EditFactor->clear();
        QTest::keyClicks(dialog.EditFactor, QString::fromUtf8(c.typed));
        EXPECT_EQ(dialog.EditFactor->text(), QString::fromUtf8(c.text)) << c.typed;
        EXPECT_DOUBLE_EQ(dialog.EditFactor->Value(), c.value) << c.typed;
    }
    dialog.EditFactor->clear();
    QApplication::clipboard()->setText(QStringLiteral("-3"));
    dialog.EditFactor->Paste();
    EXPECT_EQ(dialog.EditFactor->text(), QString());
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(helpOpened, QStringList{QStringLiteral("Dlg_FoodCost")});
}

// A factor that would price a food at more than a hundredfold is a typing slip.
TEST_F(FoodBatchDlgsTest, PriceFactorBeyondAHundredfoldIsRefused)
{
    TFoodCostDlg dialog(&opener);
    ShowActive(dialog);
    ExpectTypedNumberRefused(prompts, dialog, ControlNamed<TEnhancedEdit>(dialog, "editFactor"), QStringLiteral("1000"),
                             QStringLiteral("Bitte eine Zahl zwischen 0 und 100 eingeben."),
                             ControlNamed<QPushButton>(dialog, "btnOK"));
}

TEST_F(FoodBatchDlgsTest, StockAmountIsWholeUpToAMillionWithOneUnitDown)
{
    TFoodStockDlg dialog(&opener);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Menge \u00E4ndern"));
    EXPECT_EQ(dialog.SEStock->maximum(), 1000000);
    EXPECT_EQ(dialog.StockUnit(), TStockUnit::Gram);
    dialog.SEStock->setValue(2000000);
    EXPECT_EQ(dialog.SEStock->value(), 1000000);
    dialog.show();

    const std::pair<QToolButton *, TStockUnit> buttons[] = {
        {dialog.SBStockPieces, TStockUnit::Pieces},
        {dialog.SBStockKilogram, TStockUnit::Kilogram},
        {dialog.SBStockGram, TStockUnit::Gram},
        {dialog.SBStockGram, TStockUnit::Gram},
    };
    for (const auto &[button, unit] : buttons) {
        button->click();
        EXPECT_EQ(dialog.StockUnit(), unit);
        const int down = int(dialog.SBStockGram->isChecked()) + int(dialog.SBStockKilogram->isChecked())
                         + int(dialog.SBStockPieces->isChecked());
        EXPECT_EQ(down, 1);
    }
    dialog.SetStockUnit(TStockUnit::Pieces);
    EXPECT_TRUE(dialog.SBStockPieces->isChecked());
    dialog.SetStockUnit(TStockUnit::Milligram);
    EXPECT_TRUE(dialog.SBStockGram->isChecked());
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(helpOpened, QStringList{QStringLiteral("Dlg_FoodStock")});
    dialog.BtnCancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
