/*
 * Drives the diet calendar window opened by the fixture's open() and checks what it shows and
 * keeps: the person chooser, the caption with its unsaved-changes star, the total and selection
 * panels, the ticks that decide which days count, the kJ/kCal switch, the settings written on
 * close, the report for an unreadable remembered file and the person editor. Widgets and actions
 * are reached by object name through ControlNamed. Dialog handlers are registered with
 * ModalTesting::whenShown before the action that opens the dialog is triggered.
 */
#include "ControlLookup.h"
#include "ViewClicks.h"
#include "DietCalendarTest.h"
#include "ModalTesting.h"

#include "diet/DBPersonDlg.h"
#include "diet/DietCalendarModel.h"
#include "diet/DietTotalPanel.h"
#include "model/FoodList.h"
#include "model/RecipeList.h"
#include "util/IniList.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace {

// Adds nothing to DietCalendarTest; as the TEST_F fixture its name groups these tests.
struct DietCalendarDlgTest : DietCalendarTest {};

} // namespace

TEST_F(DietCalendarDlgTest, OpensOnTheFirstPersonWithCaptionAndTotals)
{
    auto window = open();
    // While open, the window is registered in WindowServices as the diet calendar.
    EXPECT_EQ(WindowServices().DietCalendar, window.get());
    // The fixture's data holds five persons, and Anna, the first, is chosen on opening.
    ASSERT_EQ(ControlNamed<QComboBox>(*window, "comboPerson").count(), 5);
    EXPECT_EQ(ControlNamed<QComboBox>(*window, "comboPerson").currentText(), QStringLiteral("Anna"));
    ASSERT_NE(window->Person(), nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ernährungskalender - [unbenannt]"));
    // Turning saving on marks unsaved changes by appending " *" to the caption.
    window->SetSaveEnabled(true);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ernährungskalender - [unbenannt] *"));

    // The day's energy need is subtracted from what was eaten, so with the 4187 kJ pizza the
    // expected total is 4187 - need, and its sign picks the Deficit or Surplus colour below.
    const int need = window->Rows().EnergyNeed(Day);
    // Only the day with the pizza counts; the other holds just its basal rate.
    EXPECT_EQ(window->Total(), 4187 - need);
    EXPECT_EQ(ControlNamed<TDietTotalPanel>(*window, "panelTotal").Text(),
              QStringLiteral("Total: ") + SignedEnergyText(4187 - need, 0, QStringLiteral("kJ")));
    EXPECT_EQ(ControlNamed<TDietTotalPanel>(*window, "panelTotal").Color(),
              4187 - need < 0 ? DietRow::Deficit : DietRow::Surplus);

    // With the date row focused, the selection total equals that day's energy, and delete stays
    // off because a date row is no entry.
    window->FocusNode(*dayRow(*window, Day));
    EXPECT_EQ(window->SelectionTotal(), 4187 - need);
    EXPECT_TRUE(
        ControlNamed<TDietTotalPanel>(*window, "panelSelection").Text().startsWith(QStringLiteral("Auswahl: ")));
    EXPECT_FALSE(ControlNamed<QAction>(*window, "sBEinDelete").isEnabled());
    // The pizza is the day's last child, after the row that holds the basal rate.
    const TDietRow *pizza = dayRow(*window, Day)->Children.back().get();
    window->FocusNode(*pizza);
    EXPECT_TRUE(ControlNamed<QAction>(*window, "sBEinDelete").isEnabled());
    EXPECT_TRUE(ControlNamed<QAction>(*window, "sBEinEdit").isEnabled());
}

TEST_F(DietCalendarDlgTest, TickingADayRecalculatesMonthAndTotal)
{
    auto window = open();
    // The day after Day has no entries and so starts unticked.
    TDietRow *empty = dayRow(*window, Day + 1);
    ASSERT_FALSE(empty->Checked);
    const int before = window->Total();
    const QModelIndex index = window->Model().IndexOf(*empty);
    // Ticking through the check-state role makes that day count, subtracting its need: a total of
    // 4187 - need(Day) becomes 4187 - need(Day) - need(Day + 1).
    ASSERT_TRUE(window->Model().setData(index, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(window->Total(), before - window->Rows().EnergyNeed(Day + 1));
    // The month row above the day sums to the same figure as the window total.
    EXPECT_EQ(empty->Parent->Energy(), window->Total());
    // Column 3 of the ticked day shows its energy with sign and unit.
    EXPECT_EQ(window->Model().data(window->Model().index(index.row(), 3, index.parent())).toString(),
              SignedEnergyText(empty->Energy(), 0, QStringLiteral("kJ")));
}

TEST_F(DietCalendarDlgTest, EnergyUnitSwitchShowsKilocaloriesAndKeepsTheEntries)
{
    auto window = open();
    // Switching to kilocalories sets the scale in the settings, the unit text and the recipe and
    // food lists alike.
    ControlNamed<QAction>(*window, "mItemKalorien").trigger();
    EXPECT_EQ(Settings.CaloricScale, 1);
    EXPECT_EQ(EnergyUnitText, QStringLiteral("kCal"));
    EXPECT_EQ(data.Recipes().CaloricScale(), TCaloricScale::csCalories);
    EXPECT_EQ(data.Foods().CaloricScale(), TCaloricScale::csCalories);
    const TDietRow *pizza = dayRow(*window, Day)->Children.back().get();
    const QModelIndex index = window->Model().IndexOf(*pizza, 2);
    // Column 2 shows the pizza's 4187 kJ as 1.000 kCal, while the stored entry keeps 4187.
    EXPECT_EQ(window->Model().data(index).toString(), QStringLiteral("1.000 kCal"));
    EXPECT_EQ(data.DietList().Items(0)->Energy(), 4187);
    // Switching back shows the same stored value as 4.187 kJ again.
    ControlNamed<QAction>(*window, "mItemJoule").trigger();
    EXPECT_EQ(window->Model().data(window->Model().IndexOf(*dayRow(*window, Day)->Children.back(), 2)).toString(),
              QStringLiteral("4.187 kJ"));
}

TEST_F(DietCalendarDlgTest, SettingsSurviveCloseAndReopen)
{
    {
        auto window = open();
        // Chooses the third person, turns on full calculation and all values, and widens column 1
        // to 123 before close stores these settings.
        ControlNamed<QComboBox>(*window, "comboPerson").setCurrentIndex(2);
        ControlNamed<QAction>(*window, "mItemTabAllesBerechnen").setChecked(true);
        ControlNamed<QAction>(*window, "mItemAnsAlleWerte").setChecked(true);
        DragColumnBorder(ControlNamed<QTreeView>(*window, "vTCalendar"), 1, 123);
        window->close();
    }
    {
        auto window = open();
        EXPECT_EQ(ControlNamed<QComboBox>(*window, "comboPerson").currentIndex(), 2);
        EXPECT_TRUE(ControlNamed<QAction>(*window, "mItemTabAllesBerechnen").isChecked());
        EXPECT_TRUE(ControlNamed<QAction>(*window, "mItemAnsAlleWerte").isChecked());
        EXPECT_EQ(ControlNamed<QTreeView>(*window, "vTCalendar").header()->sectionSize(1), 123);
        // With full calculation the day without entries counts too.
        EXPECT_TRUE(dayRow(*window, Day + 1)->Checked);
    }
    // Writes a person index of 7, beyond the five persons, into the user settings file, so
    // reopening falls back to the first person.
    TIniList ini;
    (void)ini.LoadFromFile(UserSettingsFile());
    ini.WriteInteger(QStringLiteral("DietCalendarDlg"), QStringLiteral("PersonIndex"), 7);
    ASSERT_TRUE(ini.SaveToFile(UserSettingsFile()));
    auto window = open();
    EXPECT_EQ(ControlNamed<QComboBox>(*window, "comboPerson").currentIndex(), 0);
}

TEST_F(DietCalendarDlgTest, RememberedFileThatCannotBeReadIsReported)
{
    // The remembered file exists but holds no calendar, so reading it fails.
    const QString fileName = TestEnvironment::makeTempFolder(QStringLiteral("diet")) + QStringLiteral("/fehlt.dlf");
    Settings.Dietlist_FileName = fileName;
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keine Ernährungsdatei");
    file.close();
    auto window = open();
    // Opening reports the read error through the prompts and forgets the remembered file name.
    ASSERT_FALSE(prompts.Asked().isEmpty());
    EXPECT_EQ(prompts.Asked().first().Text, ReadErrorText(fileName));
    // A calendar that failed to open is unnamed.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ernährungskalender - [unbenannt]"));
    EXPECT_TRUE(Settings.Dietlist_FileName.isEmpty());
}

TEST_F(DietCalendarDlgTest, PersonDataEditsTheChosenPersonButNotItsName)
{
    auto window = open();
    const int needBefore = window->Rows().EnergyNeed(Day);
    // The handler runs while the person dialog is shown modally; the name field shows the chosen
    // person but cannot be edited.
    ModalTesting::whenShown<TDBPersonDlg>([](TDBPersonDlg &editor) {
        EXPECT_EQ(ControlNamed<QLineEdit>(editor, "editName").text(), QStringLiteral("Anna"));
        EXPECT_FALSE(ControlNamed<QLineEdit>(editor, "editName").isEnabled());
        ControlNamed<QDoubleSpinBox>(editor, "seHeight").setValue(1.80);
        ControlNamed<QPushButton>(editor, "btnOK").click();
    });
    ControlNamed<QAction>(*window, "sBEditPerson").trigger();
    // A height of 1.80 in the spin box is stored as 180.
    EXPECT_EQ(data.PersonList().FindByName(QStringLiteral("Anna"))->Height(), 180);
    EXPECT_NE(window->Rows().EnergyNeed(Day), needBefore) << "the calendar follows the new height";
}
