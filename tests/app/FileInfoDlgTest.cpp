/*
 * Drives the file information dialog and the energy converter dialog through their named child
 * controls and checks what they show. Each fixture test starts from default settings and fills the
 * data that TAppTestScope provides. The file panels are checked for an unsaved database, a saved
 * recipe file next to a food file without a version header, a missing food file, and the layout
 * when one panel is hidden. The converter tests type into one edit and read both. They script the
 * modal calculator with ModalTesting::whenShown before the click that opens it, so the handler is
 * in place when the dialog runs.
 */
#include "ControlLookup.h"
#include "AppTestScope.h"
#include "ModalTesting.h"
#include "TestEnvironment.h"

#include "app/FileInfoDlg.h"
#include "app/ScaleCalcDlg.h"
#include "controls/CalculatorDlg.h"
#include "controls/EnhancedEdit.h"
#include "controls/QZLabel.h"
#include "model/FoodList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "util/Settings.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct FileInfoDlgTest : ::testing::Test, TAppTestScope {
    // Settings is reset before each test so a current file name set by one test does not carry
    // into the next.
    void SetUp() override { Settings = TSettings(); }
};

// Creates or truncates the file and writes the bytes; ASSERT_TRUE in a void helper only returns
// from the helper, so the calling test goes on after a failed open.
void writeInfoFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST_F(FileInfoDlgTest, UnsavedDatabaseShowsTheProgramVersionAndTheCountsInMemory)
{
    // Three recipes and one food are never saved, so the counts come from memory, groups read 0
    // because none was added, and size stays empty because there is no file.
    for (int i = 0; i < 3; ++i)
        data.Recipes().Add()->SetName(QStringLiteral("Rezept %1").arg(i));
    data.Foods().Add()->SetName(QStringLiteral("Apfel"));
    TFileInfoDlg dialog(data, nullptr);
    dialog.show();
    const TFileInfoPanel &recipes = ControlNamed<TFileInfoPanel>(dialog, "panelRecFile");
    EXPECT_EQ(ControlNamed<QLabel>(recipes, "lblCreated").text(), QStringLiteral("Datei wurde noch nicht gespeichert"));
    EXPECT_EQ(ControlNamed<QLabel>(recipes, "lblVersion").text(), QStringLiteral("4.9.1"));
    EXPECT_EQ(ControlNamed<QLabel>(recipes, "lblCount").text(), QStringLiteral("3"));
    EXPECT_EQ(ControlNamed<QLabel>(recipes, "lblGroups").text(), QStringLiteral("0"));
    EXPECT_TRUE(ControlNamed<QLabel>(recipes, "lblSize").text().isEmpty());
    EXPECT_TRUE(ControlNamed<TFileInfoPanel>(dialog, "panelFoodFile").isVisible());
    // The food panel is placed 9 pixels below the bottom edge of the recipe panel.
    EXPECT_EQ(ControlNamed<TFileInfoPanel>(dialog, "panelFoodFile").geometry().top(), recipes.geometry().bottom() + 9);
    // Focus is only demanded when the dialog actually became the active window, which a test run
    // need not grant.
    EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnClose").hasFocus() || !dialog.isActiveWindow());
}

TEST_F(FileInfoDlgTest, SavedFilesShowSizeVersionAndAForeignHeader)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("dateiinfo"));
    // The food panel is expected to show the path with the same base name and the extension .leb,
    // as the check on its file name below shows.
    Settings.Current_FileName = folder + QStringLiteral("/Familie.rez");
    data.Recipes().Add()->SetName(QStringLiteral("Suppe"));
    ASSERT_EQ(data.SaveDatabase(Settings.Current_FileName, data.Recipes(), true, false, false), TFileResult::Success);
    // 1234 bytes of 'x' carry no version header, so the food panel reports no version information,
    // and the size is shown with a point as thousands separator, "1.234 Byte".
    writeInfoFile(folder + QStringLiteral("/Familie.leb"), QByteArray(1234, 'x'));
    TFileInfoDlg dialog(data, nullptr);
    dialog.show();
    const TFileInfoPanel &recipes = ControlNamed<TFileInfoPanel>(dialog, "panelRecFile");
    EXPECT_EQ(ControlNamed<TQZLabel>(recipes, "lblFileName").Caption(), Settings.Current_FileName);
    EXPECT_EQ(ControlNamed<QLabel>(recipes, "lblVersion").text(), QStringLiteral("4.9.1"));
    EXPECT_TRUE(ControlNamed<QLabel>(recipes, "lblSize").text().endsWith(QStringLiteral(" Byte")));
    EXPECT_FALSE(ControlNamed<QLabel>(recipes, "lblModified").text().isEmpty());
    EXPECT_FALSE(ControlNamed<QLabel>(recipes, "lblAccessed").text().isEmpty());
    const TFileInfoPanel &foods = ControlNamed<TFileInfoPanel>(dialog, "panelFoodFile");
    EXPECT_EQ(ControlNamed<TQZLabel>(foods, "lblFileName").Caption(), folder + QStringLiteral("/Familie.leb"));
    EXPECT_EQ(ControlNamed<QLabel>(foods, "lblSize").text(), QStringLiteral("1.234 Byte"));
    EXPECT_EQ(ControlNamed<QLabel>(foods, "lblVersion").text(), QStringLiteral("Keine Versionsinformationen."));

    // With the food file removed, a fresh dialog reports that it does not exist and shows a count
    // of 0.
    QFile::remove(folder + QStringLiteral("/Familie.leb"));
    TFileInfoDlg again(data, nullptr);
    again.show();
    EXPECT_EQ(ControlNamed<QLabel>(ControlNamed<TFileInfoPanel>(again, "panelFoodFile"), "lblCreated").text(),
              QStringLiteral("Datei existiert nicht"));
    EXPECT_EQ(ControlNamed<QLabel>(ControlNamed<TFileInfoPanel>(again, "panelFoodFile"), "lblCount").text(),
              QStringLiteral("0"));
}

TEST_F(FileInfoDlgTest, FoodPanelAloneSitsAtTheTop)
{
    TFileInfoDlg both(data, nullptr);
    both.show();
    TFileInfoDlg foodsOnly(data, nullptr);
    // Hiding the recipe panel before show lets the layout move the food panel up into the recipe
    // panel's place in the full dialog.
    ControlNamed<TFileInfoPanel>(foodsOnly, "panelRecFile").hide();
    foodsOnly.show();
    EXPECT_EQ(ControlNamed<TFileInfoPanel>(foodsOnly, "panelFoodFile").y(),
              ControlNamed<TFileInfoPanel>(both, "panelRecFile").y());
    const QRect button = ControlNamed<QPushButton>(foodsOnly, "btnClose").geometry();
    EXPECT_GT(button.top(), ControlNamed<TFileInfoPanel>(foodsOnly, "panelFoodFile").geometry().bottom());
    // The dialog ends 4 pixels below the close button, so it is shorter with one panel hidden.
    EXPECT_EQ(foodsOnly.height(), button.y() + button.height() + 4);
    EXPECT_LT(foodsOnly.height(), both.height());
}

TEST(FileInfoTimes, LastChangeIsTheLaterOfCreationAndWrite)
{
    // Each case expects the larger value: a creation after the write wins, and a negative creation
    // value falls back to the write.
    EXPECT_EQ(LastChangeTime(45000.5, 45001.0), 45001.0);
    EXPECT_EQ(LastChangeTime(45002.0, 45001.0), 45002.0) << "a copied file was written before it was made";
    EXPECT_EQ(LastChangeTime(-50000.0, 45001.0), 45001.0) << "no creation time kept";
}

TEST_F(FileInfoDlgTest, ConverterTruncatesBothWaysWithoutLooping)
{
    TScaleCalcDlg dialog(nullptr);
    dialog.show();
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(dialog, "editJoule").Value(), 0);
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(dialog, "editCalories").Value(), 0);
    // setText alone converts: 100 gives 418 in the joule edit while the calorie edit keeps 100, so
    // the update does not feed back.
    ControlNamed<TEnhancedEdit>(dialog, "editCalories").setText(QStringLiteral("100"));
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(dialog, "editJoule").Value(), 418);
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(dialog, "editCalories").Value(), 100) << "the kilojoules do not write back";
    ControlNamed<TEnhancedEdit>(dialog, "editJoule").clear();
    // Typing 418 converts back to 99, not 100: both directions truncate, so a round trip can lose
    // one.
    QTest::keyClicks(&ControlNamed<TEnhancedEdit>(dialog, "editJoule"), QStringLiteral("418"));
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(dialog, "editCalories").Value(), 99);
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(dialog, "editJoule").Value(), 418);
    ControlNamed<TEnhancedEdit>(dialog, "editCalories").setText(QStringLiteral("250"));
    // 250 converts to 1046, shown as "1.046", and Value parses the point back as a thousands
    // separator.
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(dialog, "editJoule").text(), QStringLiteral("1.046"));
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(dialog, "editJoule").Value(), 1046) << "the thousands point reads back";
}

TEST_F(FileInfoDlgTest, CalculatorResultLandsInTheEditAndConverts)
{
    TScaleCalcDlg dialog(nullptr);
    dialog.show();
    ControlNamed<TEnhancedEdit>(dialog, "editCalories").setText(QStringLiteral("20"));
    // The calculator opens with the edit's current text "20"; "*5" then OK writes 100 back, which
    // then converts to 418.
    ModalTesting::whenShown<TCalculatorDlg>([](TCalculatorDlg &calculator) {
        EXPECT_EQ(ControlNamed<QLineEdit>(calculator, "editDisplay").text(), QStringLiteral("20"));
        QTest::keyClicks(&calculator, QStringLiteral("*5"));
        ControlNamed<QPushButton>(calculator, "btnOK").click();
    });
    ControlNamed<QToolButton>(dialog, "sbCalcCalories").click();
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(dialog, "editCalories").Value(), 100);
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(dialog, "editJoule").Value(), 418);

    // Typing 9 and then cancelling leaves the joule edit at 418.
    ModalTesting::whenShown<TCalculatorDlg>([](TCalculatorDlg &calculator) {
        QTest::keyClicks(&calculator, QStringLiteral("9"));
        ControlNamed<QPushButton>(calculator, "btnCancel").click();
    });
    ControlNamed<QToolButton>(dialog, "sbCalcJoule").click();
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(dialog, "editJoule").Value(), 418) << "Abbruch leaves the value";
}
