/*
 * Tests the dialog that adds or edits one planned menu: which courses each meal offers under
 * Settings.Courses, when OK is enabled, how recipes are listed and picked, and how
 * PlanSlots().AskMenuEntry runs the dialog for a fixed recipe. Each test drives the dialog through
 * its named controls, and the course masks are set before any dialog is built.
 */
#include "ControlLookup.h"
#include "MealPlanTestSupport.h"
#include "ModalTesting.h"

#include "controls/QZDateEdit.h"
#include "plans/DateEditDlg.h"
#include "plans/MealPlanWindows.h"
#include "plans/MenuEditDlg.h"
#include "platform/Clock.h"
#include "util/slots/PlanSlots.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

struct MenuEditDlgTest : MealPlanTest {
    void SetUp() override
    {
        MealPlanTest::SetUp();
        // Mittagessen and Abendessen offer the main course and the starter.
        Settings.Courses[2] = 5;
        Settings.Courses[3] = 5;
    }
    // Collects the entries of a combo box in their shown order, so a test can compare the whole
    // offered list at once.
    static QStringList items(const QComboBox &box)
    {
        QStringList texts;
        for (int i = 0; i < box.count(); ++i)
            texts << box.itemText(i);
        return texts;
    }
};

} // namespace

TEST_F(MenuEditDlgTest, OffersTheCoursesOfTheMealsMask)
{
    TMenuEditDlg dialog(data.Recipes(), nullptr);
    EXPECT_EQ(ControlNamed<QComboBox>(dialog, "comboType").currentText(), QStringLiteral("Abendessen"));
    // Meal index 2 is Mittagessen (TMeal::Lunch), one of the two meals widened in SetUp.
    ControlNamed<QComboBox>(dialog, "comboType").setCurrentIndex(2);
    EXPECT_EQ(items(ControlNamed<QComboBox>(dialog, "comboCourse")),
              (QStringList{QStringLiteral("Hauptspeise"), QStringLiteral("Vorspeise")}));
    ControlNamed<QComboBox>(dialog, "comboCourse").setCurrentIndex(1);
    EXPECT_EQ(dialog.GetCourse(), TRecipeType::rtStarter);
    // The starter's numeric value is checked as well, so renumbering the enum fails here.
    EXPECT_EQ(int(dialog.GetCourse()), 2);

    // Index 0 keeps the mask from the default settings, which offers only the main course.
    ControlNamed<QComboBox>(dialog, "comboType").setCurrentIndex(0);
    EXPECT_EQ(items(ControlNamed<QComboBox>(dialog, "comboCourse")), QStringList{QStringLiteral("Hauptspeise")})
        << "the default mask";
}

TEST_F(MenuEditDlgTest, MealWithoutCoursesKeepsOkDisabled)
{
    // An empty mask for the meal at index 4 leaves the course list empty, and OK then turns off
    // even though a recipe is set.
    Settings.Courses[4] = 0;
    const TRecipe *recipe = addRecipe(QStringLiteral("Suppe"));
    TMenuEditDlg dialog(data.Recipes(), nullptr);
    dialog.SetRecipe(recipe);
    EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
    ControlNamed<QComboBox>(dialog, "comboType").setCurrentIndex(4);
    EXPECT_EQ(ControlNamed<QComboBox>(dialog, "comboCourse").count(), 0);
    EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
}

TEST_F(MenuEditDlgTest, NewMealSelectsThePreferredCourseAgain)
{
    TMenuEditDlg dialog(data.Recipes(), nullptr);
    ControlNamed<QComboBox>(dialog, "comboType").setCurrentIndex(2);
    // SetCourse selects the course and also records it as the preferred one.
    dialog.SetCourse(TRecipeType::rtStarter);
    EXPECT_EQ(ControlNamed<QComboBox>(dialog, "comboCourse").currentText(), QStringLiteral("Vorspeise"));
    ControlNamed<QComboBox>(dialog, "comboCourse").setCurrentIndex(0);
    // Index 3 offers the starter too, so changing the meal selects the preferred starter again
    // instead of keeping the main course just picked by hand.
    ControlNamed<QComboBox>(dialog, "comboType").setCurrentIndex(3);
    EXPECT_EQ(ControlNamed<QComboBox>(dialog, "comboCourse").currentText(), QStringLiteral("Vorspeise"))
        << "the hand-picked course is not kept";
    // This meal does not offer dessert, so the first offered course is shown, while
    // PreferredCourse still reports dessert.
    dialog.SetCourse(TRecipeType::rtDessert);
    EXPECT_EQ(ControlNamed<QComboBox>(dialog, "comboCourse").currentText(), QStringLiteral("Hauptspeise"))
        << "not offered: the first course";
    EXPECT_EQ(dialog.PreferredCourse(), TRecipeType::rtDessert);
}

TEST_F(MenuEditDlgTest, RecipesAreListedByNameAndFoundByRecipeOrIndex)
{
    addRecipe(QStringLiteral("Zwiebelkuchen"));
    TRecipe *apples = addRecipe(QStringLiteral("Äpfel im Schlafrock"));
    addRecipe(QStringLiteral("Bohnensalat"));
    TMenuEditDlg dialog(data.Recipes(), nullptr);
    // The combo box lists the recipes sorted by name, not in the order they were added.
    EXPECT_EQ(items(ControlNamed<QComboBox>(dialog, "comboRecipe")),
              (QStringList{QStringLiteral("Äpfel im Schlafrock"), QStringLiteral("Bohnensalat"),
                           QStringLiteral("Zwiebelkuchen")}));
    EXPECT_EQ(dialog.GetRecipe(), nullptr);
    dialog.SetRecipe(apples);
    EXPECT_EQ(dialog.GetRecipe(), apples);
    // SelectRecipeIndex counts in data.Recipes(), where Zwiebelkuchen was added first, not in the
    // sorted combo box.
    dialog.SelectRecipeIndex(0);
    EXPECT_EQ(dialog.GetRecipe()->Name(), QStringLiteral("Zwiebelkuchen"));
    // An index past the three recipes leaves no recipe selected.
    dialog.SelectRecipeIndex(7);
    EXPECT_EQ(dialog.GetRecipe(), nullptr);
}

TEST_F(MenuEditDlgTest, OkNeedsARealDateAndARecipe)
{
    const TRecipe *recipe = addRecipe(QStringLiteral("Suppe"));
    TMenuEditDlg dialog(data.Recipes(), nullptr);
    EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled()) << "no recipe yet";
    dialog.SetRecipe(recipe);
    EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
    ControlNamed<TQZDateEdit>(dialog, "deDate").SetDate(TQZDateEdit::NoDate);
    EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled()) << "an empty date would file the menu in 1763";
    ControlNamed<TQZDateEdit>(dialog, "deDate").SetDate(day(2025, 3, 5));
    EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());

    TDateEditDlg dateDialog(nullptr);
    ControlNamed<TQZDateEdit>(dateDialog, "deDate").SetDate(TQZDateEdit::NoDate);
    EXPECT_FALSE(ControlNamed<QPushButton>(dateDialog, "btnOK").isEnabled());
    // The clock is fixed only around the click on sbNow, so the button fills in a known day; an
    // empty source is set right afterwards so the fixed time reaches no later check.
    Clock::setTimeSource([] { return QDateTime(QDate(2025, 3, 5), QTime(12, 0)); });
    ControlNamed<QToolButton>(dateDialog, "sbNow").click();
    Clock::setTimeSource({});
    EXPECT_EQ(ControlNamed<TQZDateEdit>(dateDialog, "deDate").Date(), day(2025, 3, 5));
    EXPECT_TRUE(ControlNamed<QPushButton>(dateDialog, "btnOK").isEnabled());
}

TEST_F(MenuEditDlgTest, OtherWindowsAskForTheEntryOfAFixedRecipe)
{
    TRecipe *recipe = addRecipe(QStringLiteral("Suppe"));
    addRecipe(QStringLiteral("Kuchen"));
    TMealPlanWindows windows(data);
    // The handler runs when AskMenuEntry shows the dialog modally; with a fixed recipe the recipe
    // combo box is disabled, and the date and course come from the choice passed in.
    ModalTesting::whenShown<TMenuEditDlg>([&](TMenuEditDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Menü zum Speiseplan hinzufügen"));
        EXPECT_FALSE(ControlNamed<QComboBox>(dialog, "comboRecipe").isEnabled());
        EXPECT_EQ(dialog.GetRecipe(), recipe);
        EXPECT_EQ(ControlNamed<TQZDateEdit>(dialog, "deDate").Date(), day(2025, 3, 7));
        EXPECT_EQ(ControlNamed<QComboBox>(dialog, "comboCourse").currentText(), QStringLiteral("Vorspeise"));
        ControlNamed<QComboBox>(dialog, "comboType").setCurrentIndex(2);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    // The choice starts with no meal; OK writes back lunch, the meal picked at index 2, and keeps
    // the date and the course.
    TMenuEntryChoice choice{day(2025, 3, 7), TMeal::None, TRecipeType::rtStarter};
    ASSERT_TRUE(PlanSlots().AskMenuEntry(nullptr, recipe, choice));
    EXPECT_EQ(choice.Day, day(2025, 3, 7));
    EXPECT_EQ(choice.Meal, TMeal::Lunch);
    EXPECT_EQ(choice.Course, TRecipeType::rtStarter);

    // Cancel makes AskMenuEntry return false.
    ModalTesting::whenShown<TMenuEditDlg>(
        [](TMenuEditDlg &dialog) { ControlNamed<QPushButton>(dialog, "btnCancel").click(); });
    EXPECT_FALSE(PlanSlots().AskMenuEntry(nullptr, recipe, choice));
}
