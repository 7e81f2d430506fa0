#include "IntakeDialogTest.h"

#include "controls/FileNameEdit.h"
#include "diet/DayRangeBox.h"
#include "diet/FeedDlg.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/MenuList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

struct FeedDlgTest : ConsumptionDialogTest {
    TRecipe *stew = nullptr;
    TFood *apple = nullptr;

    void SetUp() override
    {
        ConsumptionDialogTest::SetUp();
        stew = data.Recipes().Add();
        stew->SetName(QStringLiteral("Eintopf"));
        stew->SetCaloricValue(2000);
        stew->SetWeightPerPortion(400);
        // Without energy a recipe is no choice.
        data.Recipes().Add()->SetName(QStringLiteral("Wasser"));
        apple = data.Foods().Add();
        apple->SetName(QStringLiteral("Apfel"));
        apple->SetCaloricValue(250);
        apple->SetWeightPerUnit(60);
    }
};

} // namespace

TEST_F(FeedDlgTest, RecipesAndFoodsByCountOrWeight)
{
    TFeedDlg dlg(data);
    dlg.SetDay(juneDay(2));
    dlg.show();
    EXPECT_EQ(dlg.ComboRecipe->count(), 1);
    dlg.RBRecipe->click();
    dlg.SelectRecipeByID(stew->ID());
    EXPECT_EQ(dlg.Recipe(), stew);
    EXPECT_EQ(dlg.SERecipePortions->value(), 1);
    EXPECT_EQ(dlg.Energy(), 2000);
    EXPECT_TRUE(dlg.BtnOK->isEnabled());
    dlg.RBRecipeWeight->click();
    dlg.SERecipeWeight->setValue(600);
    EXPECT_EQ(dlg.Energy(), 3000);

    dlg.RBFood->click();
    EXPECT_EQ(dlg.Recipe(), nullptr);
    dlg.SelectFoodByID(apple->ID());
    dlg.SEFoodUnits->setValue(2);
    EXPECT_EQ(dlg.Energy(), 300);
    EXPECT_EQ(dlg.Description(), QStringLiteral("Apfel"));
    dlg.RBFoodWeight->click();
    dlg.SEFoodWeight->setValue(150);
    EXPECT_EQ(dlg.Energy(), 375);
    EXPECT_EQ(dlg.LblFeed->text(), QStringLiteral("375"));
}

TEST_F(FeedDlgTest, AMealPlanOnlyForOneDay)
{
    const QString file = TestEnvironment::makeTempFolder(QStringLiteral("feed-plan")) + QStringLiteral("/Woche.men");
    TMenuList &plan = data.MenuList();
    plan.Add(stew, juneDay(2), TMeal::Lunch, TRecipeType::rtMainCourse);
    plan.Add(stew, juneDay(4), TMeal::Lunch, TRecipeType::rtMainCourse);
    ASSERT_EQ(plan.SaveToFile(file), TFileResult::Success);

    TFeedDlg dlg(data);
    dlg.SetDay(juneDay(10));
    dlg.show();
    dlg.RBMenu->click();
    dlg.FEMenu->SetText(QLatin1Char('"') + file + QLatin1Char('"'));
    EXPECT_EQ(dlg.Energy(), -1);
    EXPECT_EQ(dlg.LblMenuDuration->text(), QStringLiteral("(Dauer: 3 Tage)"));
    EXPECT_EQ(dlg.Description(), QStringLiteral("Woche"));
    EXPECT_FALSE(dlg.LblFeed->isVisible());
    EXPECT_TRUE(dlg.BtnOK->isEnabled());

    // A range of days takes the plan away.
    QTest::mouseClick(dlg.Range->Calendar, Qt::LeftButton, Qt::ShiftModifier, cellOf(*dlg.Range->Calendar, juneDay(12)));
    EXPECT_FALSE(dlg.RBMenu->isEnabled());
    EXPECT_TRUE(dlg.RBIndividualValue->isChecked());
    EXPECT_EQ(dlg.Energy(), 0);
}

TEST_F(FeedDlgTest, EditingAnEntryKeepsItsEnergyAndNeedsNoPlan)
{
    data.SetEnergyUnit(TCaloricScale::csCalories);
    TFeedDlg dlg(data);
    dlg.ShowEntry(juneDay(3), 0, QStringLiteral("Kuchen"), 2093, NoID, 0, 0);
    dlg.show();
    EXPECT_EQ(dlg.SEIndividualValue->value(), 500);
    EXPECT_EQ(dlg.Energy(), 2093);
    EXPECT_EQ(dlg.Description(), QStringLiteral("Kuchen"));
    EXPECT_FALSE(dlg.RBMenu->isEnabled());

    TFeedDlg food(data);
    food.ShowEntry(juneDay(3), 1, QString(), 375, apple->ID(), 150, 1);
    food.show();
    EXPECT_TRUE(food.RBFoodWeight->isChecked());
    EXPECT_EQ(food.Food(), apple);
    EXPECT_EQ(food.Energy(), 375);
}
