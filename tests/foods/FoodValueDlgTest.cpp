/*
 * Exercises the nutrient dialog on top of FoodDialogFixture, whose opener, helpOpened and prompts
 * members record what the dialog opens and asks. The tests check the portion and weight labels,
 * which buttons editing and view-only modes show, copy and paste through the system clipboard in
 * the settings-text form, and clearing. They also cover the calculate button routed through
 * RecipeSlots, units and placement kept in the user settings file, modal use, and Abbruch after a
 * refused typed value. Each test clears the clipboard before it runs and empties TestSlots after
 * it, so neither clipboard text nor a filled slot reaches the next test.
 */
#include "ControlLookup.h"
#include "FoodDialogFixture.h"
#include "ModalTesting.h"
#include "TestSlots.h"

#include "controls/HelpRouter.h"
#include "foods/FoodValueDlg.h"
#include "foods/FoodValueGrid.h"
#include "foods/FoodValuesText.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/slots/RecipeSlots.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct FoodValueDlgTest : FoodDialogFixture {
    void SetUp() override
    {
        FoodDialogFixture::SetUp();
        // Paste tests put their own text on the clipboard, and the copy test must not pass on text
        // left by another test.
        QApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        FoodDialogFixture::TearDown();
        // CalculateRunsTheRecipeEditorsCalculation fills the recalculation slot; emptying it here
        // keeps CalculateWithoutRecipeEditorChangesNothing on the empty slot.
        TestSlots().Empty();
    }
};

} // namespace

TEST_F(FoodValueDlgTest, LabelsShowPortionsAndWeight)
{
    TFoodValueDlg dialog(&opener);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("N\u00E4hrwerte"));
    // Zero portions shows "-", and a weight of zero or below shows "unbekannt". Whole grams use
    // "." as the thousands separator, as 1234.4 gives "1.234". Halves go to the even number, as
    // 2.5 gives "2" and 3.5 gives "4". A weight under one gram keeps one decimal with a comma, as
    // 0.4 gives "0,4".
    const struct {
        std::uint16_t portions;
        const char *portionsText;
        double weight;
        const char *weightText;
    } cases[] = {
        {0, "-", 0, "unbekannt"},
        {4, "4", 1234.4, "1.234 Gramm"},
        {12, "12", -5, "unbekannt"},
        {1, "1", 2.5, "2 Gramm"},
        {65535, "65535", 3.5, "4 Gramm"},
        {2, "2", 1234567.6, "1.234.568 Gramm"},
        {3, "3", 0.4, "0,4 Gramm"},
    };
    // One dialog serves every case, so each setter must overwrite the previous label text rather
    // than only fill an empty one.
    for (const auto &c : cases) {
        dialog.SetNumPortions(c.portions);
        dialog.SetWeightPerPortion(c.weight);
        EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblNumPortions").text(), QString::fromUtf8(c.portionsText));
        EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblWeightPerPortion").text(), QString::fromUtf8(c.weightText))
            << c.weight;
        EXPECT_EQ(dialog.NumPortions(), c.portions);
    }
}

TEST_F(FoodValueDlgTest, EditingShowsTheEditCommandsAndHelp)
{
    TFoodValueDlg dialog(&opener);
    dialog.Values().SetFat(2500);
    // The test makes the calculate button visible itself, so the loop checks that editing mode
    // leaves it shown; the view-only test does the same and expects it hidden.
    ControlNamed<QPushButton>(dialog, "btnCalculate").show();
    dialog.show();
    for (const char *name : {"btnOK", "btnCancel", "btnClear", "sbCopy", "sbPaste", "btnHelp", "btnCalculate"})
        EXPECT_TRUE(shown(dialog, name)) << name;
    EXPECT_FALSE(shown(dialog, "btnClose"));
    EXPECT_TRUE(child<QPushButton>(dialog, "btnOK")->isDefault());
    // Row 1 is fat: 2500 mg shows as "2,5" because the row's default unit is grams.
    EXPECT_EQ(dialog.GridValues().Model().index(1, 1).data().toString(), QStringLiteral("2,5"));
    EXPECT_EQ(dialog.GridValues().contextMenuPolicy(), Qt::ActionsContextMenu);
    // The editor is looked up by object name and polled, since it may open only after show()
    // returns.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const auto *editor = dialog.GridValues().findChild<QLineEdit *>(QStringLiteral("valueEditor"));
        return editor && editor->isVisible();
    })) << "the value editor is open from the start";
    // F1 goes to the dialog and must open exactly the help topic Dlg_FoodValues.
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(helpOpened, QStringList{QStringLiteral("Dlg_FoodValues")});
    dialog.reject();
}

TEST_F(FoodValueDlgTest, ViewOnlyShowsOnlyTheCloseButton)
{
    TFoodValueDlg dialog(&opener);
    dialog.Values().SetFat(2500);
    ControlNamed<QPushButton>(dialog, "btnCalculate").show();
    dialog.SetViewOnly(true);
    dialog.show();
    for (const char *name : {"btnOK", "btnCancel", "btnClear", "sbCopy", "sbPaste", "btnHelp", "btnCalculate"})
        EXPECT_FALSE(shown(dialog, name)) << name;
    auto *close = child<QPushButton>(dialog, "btnClose");
    ASSERT_TRUE(close->isVisible());
    EXPECT_EQ(close->text(), QStringLiteral("S&chlie\u00DFen"));
    EXPECT_TRUE(close->isDefault());
    EXPECT_TRUE(QTest::qWaitFor([&] { return close->hasFocus(); }));
    // In view-only mode the grid offers no context menu, whereas editing mode uses the action
    // menu.
    EXPECT_EQ(dialog.GridValues().contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_TRUE(dialog.GridValues().ViewOnly());
    QTest::keyClick(&dialog, Qt::Key_F1);
    // No help topic opens because btnHelp is hidden in view-only mode.
    EXPECT_TRUE(helpOpened.isEmpty());

    // Escape still closes a view-only dialog, and it counts as rejected.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(FoodValueDlgTest, OkAndCancelButtons)
{
    const std::pair<const char *, QDialog::DialogCode> buttons[] = {{"btnOK", QDialog::Accepted},
                                                                   {"btnCancel", QDialog::Rejected}};
    for (const auto &[name, result] : buttons) {
        // Each button gets a fresh dialog so the first result cannot carry over into the second
        // check.
        TFoodValueDlg dialog(&opener);
        dialog.show();
        child<QPushButton>(dialog, name)->click();
        EXPECT_EQ(dialog.result(), result) << name;
    }
}

TEST_F(FoodValueDlgTest, CopyPutsTheSettingsTextOnTheClipboard)
{
    TFoodValueDlg dialog(&opener);
    dialog.Values().SetFat(2500);
    dialog.show();
    child<QToolButton>(dialog, "sbCopy")->click();
    // The clipboard holds exactly the settings text of the current values, beginning with a header
    // line that ends in CRLF.
    EXPECT_EQ(QApplication::clipboard()->text(), FoodValuesToText(dialog.Values()));
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("; Kulinaro Naehrwerte\r\n")));
}

// A value no row holds per portion (above 9.999 g, below 0) is not filled in.
TEST_F(FoodValueDlgTest, PasteTakesSettingsTextAndRefillsTheGrid)
{
    TFoodValueDlg dialog(&opener);
    dialog.Values().SetProtein(3000);
    dialog.Values().SetCarbohydrate(7000);
    dialog.show();
    // "fat" is lower case and uses a decimal comma, yet it is still read. 10000000 mg is 10,000 g,
    // above the per-portion limit, so carbohydrate keeps 7000. Sugar at -5 is refused and stays 0,
    // and protein, absent from the text, keeps 3000.
    QApplication::clipboard()->setText(QStringLiteral("; Kulinaro Naehrwerte\r\n\r\n[FoodValues]\r\nfat=2500,5\r\n"
                                                      "Carbohydrate=10000000\r\nSugar=-5\r\n"));
    child<QToolButton>(dialog, "sbPaste")->click();
    EXPECT_DOUBLE_EQ(dialog.Values().Fat(), 2500.5);
    EXPECT_DOUBLE_EQ(dialog.Values().Protein(), 3000);
    EXPECT_DOUBLE_EQ(dialog.Values().Carbohydrate(), 7000);
    EXPECT_DOUBLE_EQ(dialog.Values().Sugar(), 0);
    // 2500.5 mg in grams rounds to "2,5" once the grid is refilled after the paste.
    EXPECT_EQ(dialog.GridValues().Model().index(1, 1).data().toString(), QStringLiteral("2,5"));
    // A paste with some refused values raises no message.
    EXPECT_TRUE(prompts.Asked().isEmpty());
}

TEST_F(FoodValueDlgTest, PasteWithoutNutrientsSaysSo)
{
    TFoodValueDlg dialog(&opener);
    dialog.Values().SetProtein(3000);
    dialog.show();
    // Text without the nutrient section counts as containing no nutrients at all.
    QApplication::clipboard()->setText(QStringLiteral("Einkaufsliste\r\nMilch\r\n"));
    child<QToolButton>(dialog, "sbPaste")->click();
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().Kind, TMsgKind::Error);
    EXPECT_EQ(prompts.Asked().first().Text, QStringLiteral("Die Zwischenablage enth\u00E4lt keine N\u00E4hrwerte"));
    EXPECT_DOUBLE_EQ(dialog.Values().Protein(), 3000);
    // Nothing from the clipboard is applied: protein keeps 3000 and fat stays 0.
    EXPECT_DOUBLE_EQ(dialog.Values().Fat(), 0);
}

TEST_F(FoodValueDlgTest, ClearEmptiesEveryValue)
{
    TFoodValueDlg dialog(&opener);
    dialog.Values().SetProtein(3000);
    dialog.Values().SetZinc(4);
    dialog.show();
    child<QPushButton>(dialog, "btnClear")->click();
    EXPECT_FALSE(dialog.Values().HasAnyValue());
    // Row 2 is refilled after clearing and shows zero with one decimal.
    EXPECT_EQ(dialog.GridValues().Model().index(2, 1).data().toString(), QStringLiteral("0,0"));
}

TEST_F(FoodValueDlgTest, CalculateRunsTheRecipeEditorsCalculation)
{
    int calculations = 0;
    TestSlots().Fill(RecipeSlots().RecalculateRecipeNutrients, [&](TFoodValues &values) {
        ++calculations;
        values.Clear();
        values.SetSugar(12000);
    });
    TFoodValueDlg dialog(&opener);
    dialog.Values().SetProtein(3000);
    ControlNamed<QPushButton>(dialog, "btnCalculate").show();
    dialog.show();
    ControlNamed<QPushButton>(dialog, "btnCalculate").click();
    EXPECT_EQ(calculations, 1);
    EXPECT_DOUBLE_EQ(dialog.Values().Sugar(), 12000);
    EXPECT_DOUBLE_EQ(dialog.Values().Protein(), 0);
    // Row 4 is sugar: 12000 mg shows as "12,0" g, which proves the grid is refilled after
    // calculating.
    EXPECT_EQ(dialog.GridValues().Model().index(4, 1).data().toString(), QStringLiteral("12,0"));
}

TEST_F(FoodValueDlgTest, CalculateWithoutRecipeEditorChangesNothing)
{
    // No slot is filled here, so the click has no calculation to run; the values must stay as they
    // are and no message may appear.
    TFoodValueDlg dialog(&opener);
    dialog.Values().SetProtein(3000);
    ControlNamed<QPushButton>(dialog, "btnCalculate").show();
    dialog.show();
    ControlNamed<QPushButton>(dialog, "btnCalculate").click();
    EXPECT_DOUBLE_EQ(dialog.Values().Protein(), 3000);
    EXPECT_TRUE(prompts.Asked().isEmpty());
}

TEST_F(FoodValueDlgTest, ClosingKeepsUnitsAndPlacement)
{
    {
        TFoodValueDlg dialog(&opener);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        TFoodValueGrid &grid = dialog.GridValues();
        const QRect cell = grid.visualRect(grid.Model().index(0, TFoodValueGridModel::UnitColumn));
        // A click on the unit cell of row 0 opens the unit list for that row.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(dialog.UnitRow(), 0);
        QListWidget *list = grid.UnitList();
        ASSERT_TRUE(list->isVisible());
        // Item 0 is milligrams, so row 0 moves away from its gram default.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        // The units and window size are written when the dialog closes at the end of this block,
        // before the file is read below.
        dialog.reject();
    }
    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(UserSettingsFile()));
    // Keys are row numbers and values are unit indexes: row 0 now holds milligrams (0), and row 1
    // keeps its gram default (1).
    EXPECT_EQ(ini.ReadString(QStringLiteral("FoodValueUnits"), QStringLiteral("0"), QString()), QStringLiteral("0"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("FoodValueUnits"), QStringLiteral("1"), QString()), QStringLiteral("1"));
    EXPECT_FALSE(ini.ReadString(QStringLiteral("FoodValueDlg"), QStringLiteral("Width"), QString()).isEmpty());

    TFoodValueDlg again(&opener);
    // A new dialog reads the saved unit back for row 0.
    EXPECT_EQ(again.GridValues().Model().RowUnit(0), TValueUnit::Milligram);
}

TEST_F(FoodValueDlgTest, ShownModallyTheCallerTakesTheValues)
{
    TFoodValueDlg dialog(&opener);
    dialog.Values().SetFat(1000);
    // The callback runs once exec() shows the dialog. Row 1 (fat) is in grams, so "3" is stored as
    // 3000 mg before accept() ends exec().
    ModalTesting::whenShown<TFoodValueDlg>([](TFoodValueDlg &shown) {
        shown.GridValues().Model().SetValueFromText(1, QStringLiteral("3"));
        shown.accept();
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.Values().Fat(), 3000);
}

// A slip told once as it was confirmed is dropped by Abbruch without a second word.
TEST_F(FoodValueDlgTest, AbbruchDropsATypedSlipWithoutTellingItAgain)
{
    TFoodValueDlg dialog(&opener);
    dialog.Values().SetCarbohydrate(5000);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto *editor = child<QLineEdit>(dialog, "valueEditor");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->hasFocus());
    editor->selectAll();
    // "2-3" is not a number, so confirming it is refused.
    QTest::keyClicks(editor, QStringLiteral("2-3"));
    // Return goes to the window handle so it passes through the dialog's key handling like a real
    // keystroke.
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.Asked().size(), 1);
    ASSERT_TRUE(dialog.isVisible());
    ASSERT_TRUE(editor->hasFocus());

    // A mouse click, unlike click(), moves the focus to the button and away from the editor
    // holding the slip.
    QTest::mouseClick(child<QPushButton>(dialog, "btnCancel"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    // The refused text was never stored, so carbohydrate keeps its 5000 mg.
    EXPECT_DOUBLE_EQ(dialog.Values().Carbohydrate(), 5000);
}
