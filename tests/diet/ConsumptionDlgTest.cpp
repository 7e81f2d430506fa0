/*
 * Drives the consumption entry dialog through its named controls: a preset, an activity from the
 * table or an individual value, the weight that scales the first two, when OK is enabled, editing
 * a stored entry, and choosing days on the calendar. The fixture adds one preset of two activities
 * to the shared dialog fixture. Each test builds a dialog over the fixture's data, presets and
 * activity table and sets range or weight before showing it.
 */
#include "ControlLookup.h"
#include "IntakeDialogTest.h"

#include "diet/ConsumptionDlg.h"
#include "diet/DayRangeBox.h"
#include "diet/IntakeArithmetic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Bürotag's two activities sum to 150 per kg, so the expected preset energy is 150 times the
// weight.
struct ConsumptionDlgTest : ConsumptionDialogTest {
    TPresetList presets;

    void SetUp() override
    {
        ConsumptionDialogTest::SetUp();
        auto *preset = presets.Add();
        preset->SetName(QStringLiteral("Bürotag"));
        addActivity(*preset, QStringLiteral("Sport"), QStringLiteral("Laufen"), 60, 100);
        addActivity(*preset, QStringLiteral("Ruhe"), QStringLiteral("Schlafen"), 480, 50);
    }
};

} // namespace

TEST_F(ConsumptionDlgTest, PresetsAndActivitiesScaleWithTheWeight)
{
    TConsumptionDlg dlg(data, presets, nullptr, table());
    dlg.SetRange(juneDay(2), juneDay(2));
    dlg.SetWeight(70500);
    dlg.show();
    ControlNamed<QRadioButton>(dlg, "rbPreset").click();
    // 150 × 70,5 kg = 10575 kJ; the weight goes in as 70500 for 70,5 kg.
    EXPECT_EQ(dlg.Energy(), 10575);
    EXPECT_EQ(ControlNamed<QLabel>(dlg, "lblConsumption").text(), QStringLiteral("10.575"));
    EXPECT_EQ(dlg.Description(), QStringLiteral("Bürotag"));
    EXPECT_TRUE(ControlNamed<QPushButton>(dlg, "btnOK").isEnabled());

    // Laufen: 3 kcal per kg and hour.
    ControlNamed<QRadioButton>(dlg, "rbActivity").click();
    ControlNamed<QComboBox>(dlg, "comboCategory").setCurrentText(QStringLiteral("Sport"));
    ControlNamed<QComboBox>(dlg, "comboActivity").setCurrentText(QStringLiteral("Laufen"));
    ControlNamed<QSpinBox>(dlg, "seTime").setValue(30);
    // 3 kcal is 12,5604 kJ per kg and hour; half an hour at 70,5 kg gives 12,5604 × 0,5 × 70,5 ≈
    // 442,75, shown as 443.
    EXPECT_EQ(dlg.Energy(), 443);
    EXPECT_EQ(dlg.Description(), QStringLiteral("Laufen"));

    dlg.SetWeight(0);
    // Without a weight both activity and preset energies drop to 0, OK is disabled and the weight
    // label gets the warning background.
    EXPECT_EQ(dlg.Energy(), 0);
    EXPECT_FALSE(ControlNamed<QPushButton>(dlg, "btnOK").isEnabled());
    EXPECT_EQ(ControlNamed<QLabel>(dlg, "lblWeight").palette().color(QPalette::Window), QColor(255, 221, 221));
    ControlNamed<QRadioButton>(dlg, "rbPreset").click();
    EXPECT_EQ(dlg.Energy(), 0);
}

TEST_F(ConsumptionDlgTest, OkNeedsADescriptionAndADay)
{
    TConsumptionDlg dlg(data, presets, nullptr, table());
    // 14 and 15 June 2025 are a Saturday and a Sunday, so this range holds only weekend days.
    dlg.SetRange(juneDay(14), juneDay(15));
    dlg.show();
    ControlNamed<QSpinBox>(dlg, "seIndividualValue").setValue(500);
    // An individual value alone is not enough; OK also waits for a description.
    EXPECT_FALSE(ControlNamed<QPushButton>(dlg, "btnOK").isEnabled());
    ControlNamed<QLineEdit>(dlg, "editDescription").setText(QStringLiteral("Gartenarbeit"));
    EXPECT_TRUE(ControlNamed<QPushButton>(dlg, "btnOK").isEnabled());
    // A weekend without weekends has no day.
    ControlNamed<QCheckBox>(dlg, "cbWeekends").click();
    EXPECT_TRUE(dlg.Days().empty());
    EXPECT_FALSE(ControlNamed<QPushButton>(dlg, "btnOK").isEnabled());
}

TEST_F(ConsumptionDlgTest, AnEditedKcalEntryStoresItsKilojoulesAgain)
{
    data.SetEnergyUnit(TCaloricScale::csCalories);
    TConsumptionDlg dlg(data, presets, nullptr, table());
    // The entry is stored in kJ while the program shows kcal: 2093 / 4,1868 ≈ 499,9 is shown as
    // 500, yet Energy() returns the stored 2093 rather than 500 converted back.
    dlg.ShowEntry(juneDay(3), QStringLiteral("Radfahren"), 2093, 0);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Verbrauch bearbeiten"));
    EXPECT_EQ(ControlNamed<QSpinBox>(dlg, "seIndividualValue").value(), 500);
    EXPECT_EQ(dlg.Energy(), 2093);
    EXPECT_EQ(ControlNamed<QLabel>(dlg, "lblConsumption").text(), QStringLiteral("500"));
    // Editing keeps the entry on its day, so the calendar is disabled.
    EXPECT_FALSE(ControlNamed<TQZCalendar>(dlg, "calendar").isEnabled());
    // The range does not decide while an entry is edited.
    ControlNamed<QCheckBox>(dlg, "cbWeekends").click();
    EXPECT_TRUE(ControlNamed<QPushButton>(dlg, "btnOK").isEnabled());
}

TEST_F(ConsumptionDlgTest, ClicksOnTheCalendarChooseTheRange)
{
    TConsumptionDlg dlg(data, presets, nullptr, table());
    dlg.SetRange(juneDay(10), juneDay(12));
    dlg.show();
    TQZCalendar *calendar = &ControlNamed<TQZCalendar>(dlg, "calendar");
    // A shift-click before the start moves the start to 4 June while the end stays at 12, giving
    // all nine days from 4 to 12 June, weekend included.
    QTest::mouseClick(calendar, Qt::LeftButton, Qt::ShiftModifier, cellOf(*calendar, juneDay(4)));
    EXPECT_EQ(dlg.StartDay(), juneDay(4));
    EXPECT_EQ(dlg.EndDay(), juneDay(12));
    EXPECT_EQ(ControlNamed<QLabel>(dlg, "lblDate").text(), QStringLiteral("04.06.2025 - 12.06.2025 (9 Tage)"));
    // 5 June lies inside the new range and is marked on the calendar.
    EXPECT_EQ(calendar->Core().Mark(5), 1);

    // With a multi-day range a plain click only moves the calendar's date; the range keeps its
    // nine days.
    QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier, cellOf(*calendar, juneDay(20)));
    EXPECT_EQ(int(calendar->Date()), juneDay(20));
    EXPECT_EQ(dlg.Days().size(), 9U);

    // Ctrl-click replaces the range with the clicked day, and the label switches to the single-day
    // format with the weekday.
    QTest::mouseClick(calendar, Qt::LeftButton, Qt::ControlModifier, cellOf(*calendar, juneDay(18)));
    EXPECT_EQ(dlg.Days(), std::vector<int>{juneDay(18)});
    EXPECT_EQ(ControlNamed<QLabel>(dlg, "lblDate").text(), QStringLiteral("Mi, 18.06.2025"));

    // A single day goes with a plain click: the label names the day the entry gets.
    QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier, cellOf(*calendar, juneDay(20)));
    EXPECT_EQ(dlg.Days(), std::vector<int>{juneDay(20)});
    EXPECT_EQ(ControlNamed<QLabel>(dlg, "lblDate").text(), QStringLiteral("Fr, 20.06.2025"));
}

TEST_F(ConsumptionDlgTest, AnEditedActivityGetsItsMinutesBack)
{
    TConsumptionDlg dlg(data, presets, nullptr, table());
    dlg.SetWeight(70500);
    // Laufen for 30 minutes at 70,5 kg.
    dlg.ShowEntry(juneDay(3), QStringLiteral("Laufen"), 443, 0);
    dlg.show();
    // From energy and weight the dialog recognises Laufen at 30 minutes: 443 / (12,5604 × 70,5 /
    // 60) ≈ 30,0, so it opens in activity mode with category and activity selected.
    EXPECT_TRUE(ControlNamed<QRadioButton>(dlg, "rbActivity").isChecked());
    EXPECT_EQ(ControlNamed<QComboBox>(dlg, "comboCategory").currentText(), QStringLiteral("Sport"));
    EXPECT_EQ(ControlNamed<QComboBox>(dlg, "comboActivity").currentText(), QStringLiteral("Laufen"));
    EXPECT_EQ(ControlNamed<QSpinBox>(dlg, "seTime").value(), 30);
    EXPECT_EQ(dlg.Energy(), 443);
    EXPECT_TRUE(ControlNamed<QPushButton>(dlg, "btnOK").isEnabled());

    // Names compare exactly; without a weight the minutes cannot be found.
    TConsumptionDlg other(data, presets, nullptr, table());
    other.ShowEntry(juneDay(3), QStringLiteral("laufen"), 443, 0);
    other.show();
    // Lower-case "laufen" matches no activity and this dialog has no weight, so the entry falls
    // back to an individual value and keeps its energy.
    EXPECT_TRUE(ControlNamed<QRadioButton>(other, "rbIndividualValue").isChecked());
    EXPECT_EQ(other.Energy(), 443);
}
