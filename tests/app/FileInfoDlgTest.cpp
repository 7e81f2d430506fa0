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
    void SetUp() override { Settings = TSettings(); }
};

void writeInfoFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST_F(FileInfoDlgTest, UnsavedDatabaseShowsTheProgramVersionAndTheCountsInMemory)
{
    for (int i = 0; i < 3; ++i)
        data.Recipes().Add()->SetName(QStringLiteral("Rezept %1").arg(i));
    data.Foods().Add()->SetName(QStringLiteral("Apfel"));
    TFileInfoDlg dialog(data, nullptr);
    dialog.show();
    const TFileInfoPanel &recipes = *dialog.PanelRecFile;
    EXPECT_EQ(recipes.LblCreated->text(), QStringLiteral("Datei wurde noch nicht gespeichert"));
    EXPECT_EQ(recipes.LblVersion->text(), QStringLiteral("4.9.1"));
    EXPECT_EQ(recipes.LblCount->text(), QStringLiteral("3"));
    EXPECT_EQ(recipes.LblGroups->text(), QStringLiteral("0"));
    EXPECT_TRUE(recipes.LblSize->text().isEmpty());
    EXPECT_TRUE(dialog.PanelFoodFile->isVisible());
    EXPECT_EQ(dialog.PanelFoodFile->geometry().top(), recipes.geometry().bottom() + 9);
    EXPECT_TRUE(dialog.BtnClose->hasFocus() || !dialog.isActiveWindow());
}

TEST_F(FileInfoDlgTest, SavedFilesShowSizeVersionAndAForeignHeader)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("dateiinfo"));
    Settings.Current_FileName = folder + QStringLiteral("/Familie.rez");
    data.Recipes().Add()->SetName(QStringLiteral("Suppe"));
    ASSERT_EQ(data.SaveDatabase(Settings.Current_FileName, data.Recipes(), true, false, false), TFileResult::Success);
    writeInfoFile(folder + QStringLiteral("/Familie.leb"), QByteArray(1234, 'x'));
    TFileInfoDlg dialog(data, nullptr);
    dialog.show();
    const TFileInfoPanel &recipes = *dialog.PanelRecFile;
    EXPECT_EQ(recipes.LblFileName->Caption(), Settings.Current_FileName);
    EXPECT_EQ(recipes.LblVersion->text(), QStringLiteral("4.9.1"));
    EXPECT_TRUE(recipes.LblSize->text().endsWith(QStringLiteral(" Byte")));
    EXPECT_FALSE(recipes.LblModified->text().isEmpty());
    EXPECT_FALSE(recipes.LblAccessed->text().isEmpty());
    const TFileInfoPanel &foods = *dialog.PanelFoodFile;
    EXPECT_EQ(foods.LblFileName->Caption(), folder + QStringLiteral("/Familie.leb"));
    EXPECT_EQ(foods.LblSize->text(), QStringLiteral("1.234 Byte"));
    EXPECT_EQ(foods.LblVersion->text(), QStringLiteral("Keine Versionsinformationen."));

    QFile::remove(folder + QStringLiteral("/Familie.leb"));
    TFileInfoDlg again(data, nullptr);
    again.show();
    EXPECT_EQ(again.PanelFoodFile->LblCreated->text(), QStringLiteral("Datei existiert nicht"));
    EXPECT_EQ(again.PanelFoodFile->LblCount->text(), QStringLiteral("0"));
}

TEST_F(FileInfoDlgTest, FoodPanelAloneSitsAtTheTop)
{
    TFileInfoDlg both(data, nullptr);
    both.show();
    TFileInfoDlg foodsOnly(data, nullptr);
    foodsOnly.PanelRecFile->hide();
    foodsOnly.show();
    EXPECT_EQ(foodsOnly.PanelFoodFile->y(), both.PanelRecFile->y());
    const QRect button = foodsOnly.BtnClose->geometry();
    EXPECT_GT(button.top(), foodsOnly.PanelFoodFile->geometry().bottom());
    EXPECT_EQ(foodsOnly.height(), button.y() + button.height() + 4);
    EXPECT_LT(foodsOnly.height(), both.height());
}

TEST(FileInfoTimes, LastChangeIsTheLaterOfCreationAndWrite)
{
    EXPECT_EQ(LastChangeTime(45000.5, 45001.0), 45001.0);
    EXPECT_EQ(LastChangeTime(45002.0, 45001.0), 45002.0) << "a copied file was written before it was made";
    EXPECT_EQ(LastChangeTime(-50000.0, 45001.0), 45001.0) << "no creation time kept";
}

TEST_F(FileInfoDlgTest, ConverterTruncatesBothWaysWithoutLooping)
{
    TScaleCalcDlg dialog(nullptr);
    dialog.show();
    EXPECT_EQ(dialog.EditJoule->Value(), 0);
    EXPECT_EQ(dialog.EditCalories->Value(), 0);
    dialog.EditCalories->setText(QStringLiteral("100"));
    EXPECT_EQ(dialog.EditJoule->Value(), 418);
    EXPECT_EQ(dialog.EditCalories->Value(), 100) << "the kilojoules do not write back";
    dialog.EditJoule->clear();
    QTest::keyClicks(dialog.EditJoule, QStringLiteral("418"));
    EXPECT_EQ(dialog.EditCalories->Value(), 99);
    EXPECT_EQ(dialog.EditJoule->Value(), 418);
    dialog.EditCalories->setText(QStringLiteral("250"));
    EXPECT_EQ(dialog.EditJoule->text(), QStringLiteral("1.046"));
    EXPECT_EQ(dialog.EditJoule->Value(), 1046) << "the thousands point reads back";
}

TEST_F(FileInfoDlgTest, CalculatorResultLandsInTheEditAndConverts)
{
    TScaleCalcDlg dialog(nullptr);
    dialog.show();
    dialog.EditCalories->setText(QStringLiteral("20"));
    ModalTesting::whenShown<TCalculatorDlg>([](TCalculatorDlg &calculator) {
        EXPECT_EQ(calculator.EditDisplay->text(), QStringLiteral("20"));
        QTest::keyClicks(&calculator, QStringLiteral("*5"));
        calculator.BtnOK->click();
    });
    dialog.SBCalcCalories->click();
    EXPECT_EQ(dialog.EditCalories->Value(), 100);
    EXPECT_EQ(dialog.EditJoule->Value(), 418);

    ModalTesting::whenShown<TCalculatorDlg>([](TCalculatorDlg &calculator) {
        QTest::keyClicks(&calculator, QStringLiteral("9"));
        calculator.BtnCancel->click();
    });
    dialog.SBCalcJoule->click();
    EXPECT_EQ(dialog.EditJoule->Value(), 418) << "Abbruch leaves the value";
}
