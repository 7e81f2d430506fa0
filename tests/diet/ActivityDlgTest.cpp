/*
 * Drives the activity dialog and the consumption preset editor through their named child controls
 * on the ConsumptionDialogTest fixture, which supplies the settings data, a prompt recorder, an
 * activity table and addActivity for filling a preset. Shown numbers use German formatting, such
 * as "4,5" and "2.870,0". Energies are checked in kJ even when the dialog shows kcal. A rate is
 * energy per hour and kg, multiplied by the duration to give a per-kg energy and by the weight to
 * give a total. The preset editor opens the activity dialog modally, so the tests queue its
 * behaviour with ModalTesting::whenShown before the key that opens it.
 */
#include "ConsumptionDialogTest.h"
#include "ControlLookup.h"
#include "ModalTesting.h"

#include "diet/ActivityDlg.h"
#include "diet/ConsumptionDlg.h"
#include "diet/ConsumptionControls.h"
#include "diet/ConsumptionPresetDlg.h"
#include "model/PersonEnergy.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {

using ActivityDlgTest = ConsumptionDialogTest;
using ConsumptionPresetDlgTest = ConsumptionDialogTest;

QStringList items(const QComboBox &combo)
{
    // Collects every entry's text in order, so a test can compare whole lists, order included.
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts.append(combo.itemText(i));
    return texts;
}

void choose(QComboBox &combo, const QString &text)
{
    // If the text is missing, findText gives -1 and the combo is left with nothing selected.
    combo.setCurrentIndex(combo.findText(text));
}

} // namespace

TEST_F(ActivityDlgTest, WithoutTheTableOnlyTheIndividualActivityIsOffered)
{
    // With a table path that does not exist, only the individual entry is offered in both combos.
    TActivityDlg dialog(data, nullptr, QStringLiteral("/nonexistent/kulinaro.cvf"));
    dialog.show();
    EXPECT_EQ(items(ControlNamed<QComboBox>(dialog, "comboCategory")), QStringList{TActivityDlg::Individual});
    EXPECT_EQ(items(ControlNamed<QComboBox>(dialog, "comboActivity")), QStringList{TActivityDlg::Individual});
    EXPECT_TRUE(ControlNamed<QLineEdit>(dialog, "editDescription").isVisible());
    EXPECT_TRUE(ControlNamed<QDoubleSpinBox>(dialog, "seIndividualValue").isEnabled());
    EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());

    // A rate alone is not enough: OK stays off until a duration is set as well.
    ControlNamed<QDoubleSpinBox>(dialog, "seIndividualValue").setValue(3.0);
    EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled()) << "no duration yet";
    ControlNamed<QSpinBox>(dialog, "seTime").setValue(90);
    ControlNamed<QDoubleSpinBox>(dialog, "seWeight").setValue(80);
    // A rate of 3,0 for 90 minutes gives 3,0 * 1,5 = 4,5 per kg, and 4,5 * 80 kg = 360,0.
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblConsumption").text(), QStringLiteral("4,5"));
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblCalcConsumption").text(), QStringLiteral("360,0"));
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblScaleUnitTotal").text(), QStringLiteral("kJ/kg"));
    EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());

    ControlNamed<QLineEdit>(dialog, "editDescription").setText(QStringLiteral("Radeln"));
    TActivity stored;
    // An individual activity is stored with an empty category and the typed description as its
    // name.
    dialog.StoreActivity(stored);
    EXPECT_EQ(stored.Category(), QString());
    EXPECT_EQ(stored.Name(), QStringLiteral("Radeln"));
    EXPECT_EQ(stored.Duration(), 90);
    EXPECT_DOUBLE_EQ(stored.Energy(), 4.5);
}

// A table longer than any real one is refused with its reason; the dialogs
// offer what they offer without a table.
TEST_F(ActivityDlgTest, BothActivityDialogsSayWhyAnOverlongTableIsNotRead)
{
    // One header line plus MaxTableActivities + 1 activity lines makes the table exceed the limit
    // by exactly one.
    const QString overlong = TestEnvironment::writeTempFile(
        QStringLiteral("activities"), QStringLiteral("lang.cvf"),
        "Kategorie\n" + QByteArray("Sport;Laufen;8\n").repeated(TActivityList::MaxTableActivities + 1));
    const QString reason = QStringLiteral("Die Tabelle der Tätigkeiten enthält mehr als 10.000 Einträge und wird "
                                          "nicht eingelesen.");
    {
        TActivityDlg dialog(data, nullptr, overlong);
        EXPECT_EQ(items(ControlNamed<QComboBox>(dialog, "comboCategory")), QStringList{TActivityDlg::Individual});
    }
    TPresetList presets;
    {
        // Building the consumption dialog is enough, because it reads the table in its
        // constructor, so the prompt is counted without showing it.
        TConsumptionDlg dialog(data, presets, nullptr, overlong);
    }
    // Each dialog refuses the table once, with the same reason, which gives two prompts in all.
    ASSERT_EQ(prompts.Asked().size(), 2);
    for (const auto &asked : prompts.Asked())
        EXPECT_EQ(asked.Text, reason);
}

TEST_F(ActivityDlgTest, TableCategoriesAndActivitiesAreSortedAndShowTheirRate)
{
    // In kcal the table's rate for Laufen shows as "3,0". In kJ the same rate shows as 12,5604
    // rounded to "12,6".
    data.SetEnergyUnit(TCaloricScale::csCalories);
    TActivityDlg dialog(data, nullptr, table());
    dialog.show();
    // Table categories come after the individual entry and are sorted by name, and so are a
    // category's activities.
    EXPECT_EQ(items(ControlNamed<QComboBox>(dialog, "comboCategory")),
              (QStringList{TActivityDlg::Individual, QStringLiteral("Ruhe"), QStringLiteral("Sport")}));
    choose(ControlNamed<QComboBox>(dialog, "comboCategory"), QStringLiteral("Sport"));
    EXPECT_EQ(items(ControlNamed<QComboBox>(dialog, "comboActivity")),
              (QStringList{QStringLiteral("Gehen"), QStringLiteral("Laufen"), QStringLiteral("Schwimmen")}));
    // Choosing a table category hides the description and locks the rate, which then comes from
    // the table.
    EXPECT_FALSE(ControlNamed<QLineEdit>(dialog, "editDescription").isVisible());
    EXPECT_FALSE(ControlNamed<QDoubleSpinBox>(dialog, "seIndividualValue").isEnabled());

    // 12,5604 kJ per hour and kg.
    choose(ControlNamed<QComboBox>(dialog, "comboActivity"), QStringLiteral("Laufen"));
    EXPECT_EQ(ControlNamed<QDoubleSpinBox>(dialog, "seIndividualValue").text(), QStringLiteral("3,0"));
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblScaleUnitHour").text(), QStringLiteral("kCal/h/kg"));

    // Back in kJ the table's rate shows in kJ; the energy stays the same.
    ControlNamed<QSpinBox>(dialog, "seTime").setValue(60);
    data.SetEnergyUnit(TCaloricScale::csJoule);
    EXPECT_EQ(ControlNamed<QDoubleSpinBox>(dialog, "seIndividualValue").text(), QStringLiteral("12,6"));
    // 60 minutes at 3 kcal per hour and kg give 3 * 4,1868 = 12,5604 kJ, taken from the table's
    // rate rather than from the rounded "12,6".
    EXPECT_DOUBLE_EQ(dialog.ActivityEnergy(), 12.5604);
}

TEST_F(ActivityDlgTest, ATableRateCountsInFullWhateverTheUnitShown)
{
    // 0,95 kcal shows as "1,0" in kcal and as "4,0" in kJ; neither rounding may reach the energy.
    for (const TCaloricScale scale : {TCaloricScale::csCalories, TCaloricScale::csJoule}) {
        data.SetEnergyUnit(scale);
        // Only the category is chosen, so the energy comes from the activity the dialog picks for
        // it.
        TActivityDlg dialog(data, nullptr, table());
        choose(ControlNamed<QComboBox>(dialog, "comboCategory"), QStringLiteral("Ruhe"));
        ControlNamed<QSpinBox>(dialog, "seTime").setValue(60);
        // One hour at 0,95 kcal must equal KCalToKJ(0,95) exactly, in whichever unit the dialog
        // shows.
        EXPECT_DOUBLE_EQ(dialog.ActivityEnergy(), KCalToKJ(0.95)) << int(scale);
    }
}

TEST_F(ActivityDlgTest, ATypedValueStaysAsTypedAndCountsInTheNewUnit)
{
    TActivityDlg dialog(data, nullptr, table());
    // A typed rate of 3,0 in kJ over 60 minutes gives 3,0 kJ per kg.
    ControlNamed<QDoubleSpinBox>(dialog, "seIndividualValue").setValue(3.0);
    ControlNamed<QSpinBox>(dialog, "seTime").setValue(60);
    EXPECT_DOUBLE_EQ(dialog.ActivityEnergy(), 3.0);
    // Switching the unit through the dialog's menu changes the program-wide settings and unit
    // text, not only this dialog.
    ControlNamed<QAction>(dialog, "mItemUnitCalories").trigger();
    EXPECT_EQ(Settings.CaloricScale, 1);
    EXPECT_EQ(EnergyUnitText, QStringLiteral("kCal"));
    EXPECT_EQ(ControlNamed<QDoubleSpinBox>(dialog, "seIndividualValue").text(), QStringLiteral("3,0"));
    // The typed "3,0" is kept, now read as kcal, so the energy becomes 3 * 4,1868 = 12,5604 kJ.
    EXPECT_DOUBLE_EQ(dialog.ActivityEnergy(), 12.5604);
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblConsumption").text(), QStringLiteral("3,0"));
}

TEST_F(ActivityDlgTest, EditingShowsTheActivitysOwnRateAndKeepsItsEnergy)
{
    struct Case {
        const char *Category;
        const char *Name;
        int Minutes;
        double Energy;
        const char *ShownRate;
    };
    // Shown rates are in kJ per hour and kg. 7 kcal gives 29,31, shown as "29,3". 4,5 over 90
    // minutes gives 3,0. 1,1 over 7 minutes gives 1,1 * 60 / 7 = 9,43, shown as "9,4".
    const Case cases[] = {
        // Not the first activity of its category: 7 kcal per hour.
        {"Sport", "Schwimmen", 45, KCalToKJ(7.0) * 45 / 60, "29,3"},
        {"", "Radeln", 90, 4.5, "3,0"},
        {"", "Treppensteigen", 7, 1.1, "9,4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TConsumptionPreset preset;
        TActivity *activity = addActivity(preset, QString::fromUtf8(c.Category), QString::fromUtf8(c.Name),
                                          c.Minutes, c.Energy);
        TActivityDlg dialog(data, nullptr, table());
        dialog.show();
        dialog.ShowActivity(*activity);
        EXPECT_EQ(ControlNamed<QDoubleSpinBox>(dialog, "seIndividualValue").text().toStdString(), c.ShownRate);
        EXPECT_EQ(ControlNamed<QSpinBox>(dialog, "seTime").value(), c.Minutes);
        // Only an activity without a category shows the description field and the individual
        // entry.
        EXPECT_EQ(ControlNamed<QLineEdit>(dialog, "editDescription").isVisible(), *c.Category == 0);
        EXPECT_EQ(ControlNamed<QComboBox>(dialog, "comboActivity").currentText(),
                  *c.Category ? QString::fromUtf8(c.Name) : TActivityDlg::Individual);
        ASSERT_TRUE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
        dialog.StoreActivity(*activity);
        EXPECT_EQ(activity->Category(), QString::fromUtf8(c.Category));
        EXPECT_EQ(activity->Name(), QString::fromUtf8(c.Name));
        // Storing again must give back the exact energy, not one rebuilt from the rounded rate
        // shown.
        EXPECT_DOUBLE_EQ(activity->Energy(), c.Energy);
    }
}

TEST_F(ActivityDlgTest, AnActivityOfAVanishedCategoryCannotBeConfirmedUntilChosen)
{
    TConsumptionPreset preset;
    const TActivity *activity = addActivity(preset, QStringLiteral("Tanz"), QStringLiteral("Walzer"), 60, 20.0);
    TActivityDlg dialog(data, nullptr, table());
    dialog.ShowActivity(*activity);
    // A category missing from the table leaves both combos empty and the energy at 0, so nothing
    // can be confirmed until a real category is picked.
    EXPECT_EQ(ControlNamed<QComboBox>(dialog, "comboCategory").currentIndex(), -1);
    EXPECT_EQ(ControlNamed<QComboBox>(dialog, "comboActivity").count(), 0);
    EXPECT_EQ(dialog.ActivityEnergy(), 0.0);
    EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
    choose(ControlNamed<QComboBox>(dialog, "comboCategory"), QStringLiteral("Sport"));
    EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
}

TEST_F(ConsumptionPresetDlgTest, ADayOfActivitiesCanBeConfirmedOneMinuteMoreCannot)
{
    TConsumptionPresetDlg editor(data);
    editor.Preset().SetName(QStringLiteral("Bürotag"));
    addActivity(editor.Preset(), QString(), QStringLiteral("Schlafen"), 480, 16.0);
    addActivity(editor.Preset(), QString(), QStringLiteral("Arbeiten"), 600, 25.0);
    TActivity *last = addActivity(editor.Preset(), QString(), QStringLiteral("Freizeit"), 360, 0.0);
    editor.SetWeight(70);
    editor.show();
    EXPECT_EQ(ControlNamed<QListWidget>(editor, "lbActivities").count(), 3);
    // 480 + 600 + 360 minutes make 1440, which is 24,0 hours. 16 + 25 + 0 makes 41,0 per kg, and
    // 41 * 70 kg = 2.870,0.
    EXPECT_EQ(ControlNamed<QLabel>(editor, "lblTime").text(), QStringLiteral("24,0"));
    EXPECT_EQ(ControlNamed<QLabel>(editor, "lblConsumption").text(), QStringLiteral("41,0"));
    EXPECT_EQ(ControlNamed<QLabel>(editor, "lblCalcConsumption").text(), QStringLiteral("2.870,0"));
    // This pink background marks a total beyond one day, and at exactly 24 hours it must not show.
    EXPECT_NE(ControlNamed<QLabel>(editor, "lblTime").palette().color(QPalette::Window), QColor(255, 221, 221));
    EXPECT_TRUE(ControlNamed<QPushButton>(editor, "btnOK").isEnabled());

    last->SetDuration(361);
    // Changing an activity directly does not refresh the editor, so the totals are recomputed by
    // hand.
    editor.UpdateTotals();
    EXPECT_EQ(ControlNamed<QLabel>(editor, "lblTime").palette().color(QPalette::Window), QColor(255, 221, 221));
    EXPECT_FALSE(ControlNamed<QPushButton>(editor, "btnOK").isEnabled());

    last->SetDuration(360);
    editor.UpdateTotals();
    // Clearing the name edit empties the preset's name at once and disables OK.
    ControlNamed<QLineEdit>(editor, "editName").clear();
    EXPECT_FALSE(ControlNamed<QPushButton>(editor, "btnOK").isEnabled());
    EXPECT_EQ(editor.Preset().Name(), QString());
}

TEST_F(ConsumptionPresetDlgTest, AddingAndEditingGoThroughTheActivityDialog)
{
    TConsumptionPresetDlg editor(data);
    editor.SetWeight(80);
    editor.show();
    EXPECT_FALSE(ControlNamed<QToolButton>(editor, "sbEdit").isEnabled());
    EXPECT_FALSE(ControlNamed<QToolButton>(editor, "sbClear").isEnabled());

    // The handler is queued before the Insert key, because the dialog runs modally and the key
    // only returns once the dialog has closed.
    ModalTesting::whenShown<TActivityDlg>([](TActivityDlg &dialog) {
        // The dialog starts with the editor's weight of 80, and the 75 set inside it comes back to
        // the editor.
        EXPECT_EQ(dialog.Weight(), 80.0);
        ControlNamed<QLineEdit>(dialog, "editDescription").setText(QStringLiteral("Radeln"));
        ControlNamed<QDoubleSpinBox>(dialog, "seIndividualValue").setValue(3.0);
        ControlNamed<QSpinBox>(dialog, "seTime").setValue(90);
        ControlNamed<QDoubleSpinBox>(dialog, "seWeight").setValue(75);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    QTest::keyClick(&ControlNamed<QListWidget>(editor, "lbActivities"), Qt::Key_Insert);
    ASSERT_EQ(editor.Preset().ActivityCount(), 1);
    EXPECT_DOUBLE_EQ(editor.Preset().Activities(0)->Energy(), 4.5);
    EXPECT_EQ(ControlNamed<QListWidget>(editor, "lbActivities").currentRow(), 0);
    EXPECT_TRUE(ControlNamed<QToolButton>(editor, "sbEdit").isEnabled());
    EXPECT_EQ(editor.Weight(), 75.0);
    EXPECT_EQ(ControlNamed<QLabel>(editor, "lblTime").text(), QStringLiteral("1,5"));
    // 4,5 kJ per kg * 75 kg = 337,5.
    EXPECT_EQ(ControlNamed<QLabel>(editor, "lblCalcConsumption").text(), QStringLiteral("337,5"));

    ModalTesting::whenShown<TActivityDlg>([](TActivityDlg &dialog) {
        EXPECT_EQ(ControlNamed<QLineEdit>(dialog, "editDescription").text(), QStringLiteral("Radeln"));
        ControlNamed<QSpinBox>(dialog, "seTime").setValue(120);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    // Alt+Return edits the current activity. At the same rate of 3,0 per hour, 120 minutes give
    // 6,0.
    QTest::keyClick(&ControlNamed<QListWidget>(editor, "lbActivities"), Qt::Key_Return, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(editor.Preset().Activities(0)->Energy(), 6.0);
    EXPECT_EQ(ControlNamed<QLabel>(editor, "lblTime").text(), QStringLiteral("2,0"));

    // Delete removes the activity without asking, which the empty prompt list confirms.
    QTest::keyClick(&ControlNamed<QListWidget>(editor, "lbActivities"), Qt::Key_Delete);
    EXPECT_EQ(editor.Preset().ActivityCount(), 0);
    EXPECT_EQ(ControlNamed<QListWidget>(editor, "lbActivities").count(), 0);
    EXPECT_FALSE(ControlNamed<QToolButton>(editor, "sbDelete").isEnabled());
    EXPECT_TRUE(prompts.Asked().isEmpty());
}

TEST_F(ConsumptionPresetDlgTest, TheUnitMenuSwitchesTheProgramsEnergyUnit)
{
    TConsumptionPresetDlg editor(data);
    addActivity(editor.Preset(), QString(), QStringLiteral("Sitzen"), 600, 40.5);
    editor.SetWeight(70);
    editor.show();
    ControlNamed<QAction>(editor, "mItemUnitCalories").trigger();
    EXPECT_EQ(Settings.CaloricScale, 1);
    EXPECT_EQ(ControlNamed<QLabel>(editor, "lblScaleUnit").text(), QStringLiteral("kCal/kg"));
    EXPECT_EQ(ControlNamed<QLabel>(editor, "lblScaleUnitCalc").text(), QStringLiteral("kCal"));
    // 40,5 kJ per kg is 40,5 / 4,1868 = 9,67 kcal, shown as "9,7". Times 70 kg that gives 677,13,
    // shown as "677,1".
    EXPECT_EQ(ControlNamed<QLabel>(editor, "lblConsumption").text(), QStringLiteral("9,7"));
    EXPECT_EQ(ControlNamed<QLabel>(editor, "lblCalcConsumption").text(), QStringLiteral("677,1"));
}
