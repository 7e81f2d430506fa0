/*
 * Tests the feed dialog, which turns a chosen recipe, food, meal plan file or typed value into an
 * energy and description for a diet entry. SetUp adds a stew with energy and a portion weight, a
 * water recipe with no energy, and an apple with a weight per unit. The tests then switch the
 * dialog's radio buttons and read Energy(), Description() and the controls.
 */
#include "ControlLookup.h"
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
        // A weight of stew is counted in portions: 600 over the portion weight of 400 is 1.5
        // portions of 2000, which gives the 3000 below.
        stew->SetWeightPerPortion(400);
        // Without energy a recipe is no choice.
        data.Recipes().Add()->SetName(QStringLiteral("Wasser"));
        apple = data.Foods().Add();
        apple->SetName(QStringLiteral("Apfel"));
        apple->SetCaloricValue(250);
        // The apple's 250 is counted per 100 of weight. Two units of 60 make 120, giving 300, and
        // a weight of 150 gives 375.
        apple->SetWeightPerUnit(60);
    }
};

} // namespace

TEST_F(FeedDlgTest, RecipesAndFoodsByCountOrWeight)
{
    TFeedDlg dlg(data);
    dlg.SetDay(juneDay(2));
    dlg.show();
    // Only the stew is offered, since the water recipe has no energy.
    EXPECT_EQ(ControlNamed<QComboBox>(dlg, "comboRecipe").count(), 1);
    ControlNamed<QRadioButton>(dlg, "rbRecipe").click();
    dlg.SelectRecipeByID(stew->ID());
    EXPECT_EQ(dlg.Recipe(), stew);
    EXPECT_EQ(ControlNamed<QSpinBox>(dlg, "seRecipePortions").value(), 1);
    EXPECT_EQ(dlg.Energy(), 2000);
    EXPECT_TRUE(ControlNamed<QPushButton>(dlg, "btnOK").isEnabled());
    ControlNamed<QRadioButton>(dlg, "rbRecipeWeight").click();
    ControlNamed<QSpinBox>(dlg, "seRecipeWeight").setValue(600);
    EXPECT_EQ(dlg.Energy(), 3000);

    ControlNamed<QRadioButton>(dlg, "rbFood").click();
    // Switching to food drops the recipe choice.
    EXPECT_EQ(dlg.Recipe(), nullptr);
    dlg.SelectFoodByID(apple->ID());
    ControlNamed<QSpinBox>(dlg, "seFoodUnits").setValue(2);
    EXPECT_EQ(dlg.Energy(), 300);
    EXPECT_EQ(dlg.Description(), QStringLiteral("Apfel"));
    ControlNamed<QRadioButton>(dlg, "rbFoodWeight").click();
    ControlNamed<QSpinBox>(dlg, "seFoodWeight").setValue(150);
    EXPECT_EQ(dlg.Energy(), 375);
    EXPECT_EQ(ControlNamed<QLabel>(dlg, "lblFeed").text(), QStringLiteral("375"));
}

TEST_F(FeedDlgTest, AMealPlanOnlyForOneDay)
{
    // The plan is saved to a file because the dialog reads it by file name, and the base name
    // Woche becomes the description.
    const QString file = TestEnvironment::makeTempFolder(QStringLiteral("feed-plan")) + QStringLiteral("/Woche.men");
    TMenuList &plan = data.MenuList();
    plan.Add(stew, juneDay(2), TMeal::Lunch, TRecipeType::rtMainCourse);
    plan.Add(stew, juneDay(4), TMeal::Lunch, TRecipeType::rtMainCourse);
    ASSERT_EQ(plan.SaveToFile(file), TFileResult::Success);

    TFeedDlg dlg(data);
    dlg.SetDay(juneDay(10));
    dlg.show();
    ControlNamed<QRadioButton>(dlg, "rbMenu").click();
    // The file name is set in quotes, and the edit still finds the file.
    ControlNamed<TFileNameEdit>(dlg, "feMenu").SetText(QLatin1Char('"') + file + QLatin1Char('"'));
    // With a plan, the dialog gives -1 as its energy and hides the energy label. The plan's days,
    // 2 to 4 June, give a duration of 3 days.
    EXPECT_EQ(dlg.Energy(), -1);
    EXPECT_EQ(ControlNamed<QLabel>(dlg, "lblMenuDuration").text(), QStringLiteral("(Dauer: 3 Tage)"));
    EXPECT_EQ(dlg.Description(), QStringLiteral("Woche"));
    EXPECT_FALSE(ControlNamed<QLabel>(dlg, "lblFeed").isVisible());
    EXPECT_TRUE(ControlNamed<QPushButton>(dlg, "btnOK").isEnabled());

    // A range of days takes the plan away.
    auto &calendar = ControlNamed<TQZCalendar>(dlg, "calendar");
    // Shift-clicking 12 June widens the single day 10 June into a range. A plan only applies to
    // one day, so its radio is disabled and the individual value takes over with an energy of 0.
    QTest::mouseClick(&calendar, Qt::LeftButton, Qt::ShiftModifier, cellOf(calendar, juneDay(12)));
    EXPECT_FALSE(ControlNamed<QRadioButton>(dlg, "rbMenu").isEnabled());
    EXPECT_TRUE(ControlNamed<QRadioButton>(dlg, "rbIndividualValue").isChecked());
    EXPECT_EQ(dlg.Energy(), 0);
}

TEST_F(FeedDlgTest, EditingAnEntryKeepsItsEnergyAndNeedsNoPlan)
{
    data.SetEnergyUnit(TCaloricScale::csCalories);
    TFeedDlg dlg(data);
    dlg.ShowEntry(juneDay(3), TDietEntryKind::Activity, QStringLiteral("Kuchen"), 2093, NoID, 0, 0);
    dlg.show();
    // Shown in calories, the stored 2093 reads as 500, while Energy() still returns the stored
    // 2093 rather than a value converted back.
    EXPECT_EQ(ControlNamed<QSpinBox>(dlg, "seIndividualValue").value(), 500);
    EXPECT_EQ(dlg.Energy(), 2093);
    EXPECT_EQ(dlg.Description(), QStringLiteral("Kuchen"));
    // An edited entry cannot be replaced by a meal plan.
    EXPECT_FALSE(ControlNamed<QRadioButton>(dlg, "rbMenu").isEnabled());

    TFeedDlg food(data);
    // A food entry with a weight of 150 reopens in the by-weight mode, with the apple chosen and
    // its 375 kept.
    food.ShowEntry(juneDay(3), TDietEntryKind::Food, QString(), 375, apple->ID(), 150, 1);
    food.show();
    EXPECT_TRUE(ControlNamed<QRadioButton>(food, "rbFoodWeight").isChecked());
    EXPECT_EQ(food.Food(), apple);
    EXPECT_EQ(food.Energy(), 375);
}
