#include "ConsumptionDialogTest.h"
#include "ModalTesting.h"

#include "diet/ActivityDlg.h"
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
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts.append(combo.itemText(i));
    return texts;
}

void choose(QComboBox &combo, const QString &text)
{
    combo.setCurrentIndex(combo.findText(text));
}

} // namespace

TEST_F(ActivityDlgTest, WithoutTheTableOnlyTheIndividualActivityIsOffered)
{
    TActivityDlg dialog(data, nullptr, QStringLiteral("/nonexistent/kulinaro.cvf"));
    dialog.show();
    EXPECT_EQ(items(*dialog.ComboCategory), QStringList{TActivityDlg::Individual});
    EXPECT_EQ(items(*dialog.ComboActivity), QStringList{TActivityDlg::Individual});
    EXPECT_TRUE(dialog.EditDescription->isVisible());
    EXPECT_TRUE(dialog.SEIndividualValue->isEnabled());
    EXPECT_FALSE(dialog.BtnOK->isEnabled());

    dialog.SEIndividualValue->setValue(3.0);
    EXPECT_FALSE(dialog.BtnOK->isEnabled()) << "no duration yet";
    dialog.SETime->setValue(90);
    dialog.SEWeight->setValue(80);
    EXPECT_EQ(dialog.LblConsumption->text(), QStringLiteral("4,5"));
    EXPECT_EQ(dialog.LblCalcConsumption->text(), QStringLiteral("360,0"));
    EXPECT_EQ(dialog.LblScaleUnitTotal->text(), QStringLiteral("kJ/kg"));
    EXPECT_TRUE(dialog.BtnOK->isEnabled());

    dialog.EditDescription->setText(QStringLiteral("Radeln"));
    TActivity stored;
    dialog.StoreActivity(stored);
    EXPECT_EQ(stored.Category(), QString());
    EXPECT_EQ(stored.Name(), QStringLiteral("Radeln"));
    EXPECT_EQ(stored.Duration(), 90);
    EXPECT_DOUBLE_EQ(stored.Energy(), 4.5);
}

TEST_F(ActivityDlgTest, TableCategoriesAndActivitiesAreSortedAndShowTheirRate)
{
    data.SetEnergyUnit(TCaloricScale::csCalories);
    TActivityDlg dialog(data, nullptr, table());
    dialog.show();
    EXPECT_EQ(items(*dialog.ComboCategory),
              (QStringList{TActivityDlg::Individual, QStringLiteral("Ruhe"), QStringLiteral("Sport")}));
    choose(*dialog.ComboCategory, QStringLiteral("Sport"));
    EXPECT_EQ(items(*dialog.ComboActivity),
              (QStringList{QStringLiteral("Gehen"), QStringLiteral("Laufen"), QStringLiteral("Schwimmen")}));
    EXPECT_FALSE(dialog.EditDescription->isVisible());
    EXPECT_FALSE(dialog.SEIndividualValue->isEnabled());

    // 12,5604 kJ per hour and kg.
    choose(*dialog.ComboActivity, QStringLiteral("Laufen"));
    EXPECT_EQ(dialog.SEIndividualValue->text(), QStringLiteral("3,0"));
    EXPECT_EQ(dialog.LblScaleUnitHour->text(), QStringLiteral("kCal/h/kg"));

    // Back in kJ the table's rate shows in kJ; the energy stays the same.
    dialog.SETime->setValue(60);
    data.SetEnergyUnit(TCaloricScale::csJoule);
    EXPECT_EQ(dialog.SEIndividualValue->text(), QStringLiteral("12,6"));
    EXPECT_DOUBLE_EQ(dialog.ActivityEnergy(), 12.5604);
}

TEST_F(ActivityDlgTest, ATableRateCountsInFullWhateverTheUnitShown)
{
    // 0,95 kcal shows as "1,0" in kcal and as "4,0" in kJ; neither rounding may reach the energy.
    for (const TCaloricScale scale : {TCaloricScale::csCalories, TCaloricScale::csJoule}) {
        data.SetEnergyUnit(scale);
        TActivityDlg dialog(data, nullptr, table());
        choose(*dialog.ComboCategory, QStringLiteral("Ruhe"));
        dialog.SETime->setValue(60);
        EXPECT_DOUBLE_EQ(dialog.ActivityEnergy(), KCalToKJ(0.95)) << int(scale);
    }
}

TEST_F(ActivityDlgTest, ATypedValueStaysAsTypedAndCountsInTheNewUnit)
{
    TActivityDlg dialog(data, nullptr, table());
    dialog.SEIndividualValue->setValue(3.0);
    dialog.SETime->setValue(60);
    EXPECT_DOUBLE_EQ(dialog.ActivityEnergy(), 3.0);
    dialog.MenuScaleUnit->MItemUnitCalories->trigger();
    EXPECT_EQ(Settings.CaloricScale, 1);
    EXPECT_EQ(EnergyUnitText, QStringLiteral("kCal"));
    EXPECT_EQ(dialog.SEIndividualValue->text(), QStringLiteral("3,0"));
    EXPECT_DOUBLE_EQ(dialog.ActivityEnergy(), 12.5604);
    EXPECT_EQ(dialog.LblConsumption->text(), QStringLiteral("3,0"));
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
        EXPECT_EQ(dialog.SEIndividualValue->text().toStdString(), c.ShownRate);
        EXPECT_EQ(dialog.SETime->value(), c.Minutes);
        EXPECT_EQ(dialog.EditDescription->isVisible(), *c.Category == 0);
        EXPECT_EQ(dialog.ComboActivity->currentText(),
                  *c.Category ? QString::fromUtf8(c.Name) : TActivityDlg::Individual);
        ASSERT_TRUE(dialog.BtnOK->isEnabled());
        dialog.StoreActivity(*activity);
        EXPECT_EQ(activity->Category(), QString::fromUtf8(c.Category));
        EXPECT_EQ(activity->Name(), QString::fromUtf8(c.Name));
        EXPECT_DOUBLE_EQ(activity->Energy(), c.Energy);
    }
}

TEST_F(ActivityDlgTest, AnActivityOfAVanishedCategoryCannotBeConfirmedUntilChosen)
{
    TConsumptionPreset preset;
    const TActivity *activity = addActivity(preset, QStringLiteral("Tanz"), QStringLiteral("Walzer"), 60, 20.0);
    TActivityDlg dialog(data, nullptr, table());
    dialog.ShowActivity(*activity);
    EXPECT_EQ(dialog.ComboCategory->currentIndex(), -1);
    EXPECT_EQ(dialog.ComboActivity->count(), 0);
    EXPECT_EQ(dialog.ActivityEnergy(), 0.0);
    EXPECT_FALSE(dialog.BtnOK->isEnabled());
    choose(*dialog.ComboCategory, QStringLiteral("Sport"));
    EXPECT_TRUE(dialog.BtnOK->isEnabled());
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
    EXPECT_EQ(editor.LBActivities->count(), 3);
    EXPECT_EQ(editor.LblTime->text(), QStringLiteral("24,0"));
    EXPECT_EQ(editor.LblConsumption->text(), QStringLiteral("41,0"));
    EXPECT_EQ(editor.LblCalcConsumption->text(), QStringLiteral("2.870,0"));
    EXPECT_NE(editor.LblTime->palette().color(QPalette::Window), QColor(255, 221, 221));
    EXPECT_TRUE(editor.BtnOK->isEnabled());

    last->SetDuration(361);
    editor.UpdateTotals();
    EXPECT_EQ(editor.LblTime->palette().color(QPalette::Window), QColor(255, 221, 221));
    EXPECT_FALSE(editor.BtnOK->isEnabled());

    last->SetDuration(360);
    editor.UpdateTotals();
    editor.EditName->clear();
    EXPECT_FALSE(editor.BtnOK->isEnabled());
    EXPECT_EQ(editor.Preset().Name(), QString());
}

TEST_F(ConsumptionPresetDlgTest, AddingAndEditingGoThroughTheActivityDialog)
{
    TConsumptionPresetDlg editor(data);
    editor.SetWeight(80);
    editor.show();
    EXPECT_FALSE(editor.SBEdit->isEnabled());
    EXPECT_FALSE(editor.SBClear->isEnabled());

    ModalTesting::whenShown<TActivityDlg>([](TActivityDlg &dialog) {
        EXPECT_EQ(dialog.Weight(), 80.0);
        dialog.EditDescription->setText(QStringLiteral("Radeln"));
        dialog.SEIndividualValue->setValue(3.0);
        dialog.SETime->setValue(90);
        dialog.SEWeight->setValue(75);
        dialog.BtnOK->click();
    });
    QTest::keyClick(editor.LBActivities, Qt::Key_Insert);
    ASSERT_EQ(editor.Preset().ActivityCount(), 1);
    EXPECT_DOUBLE_EQ(editor.Preset().Activities(0)->Energy(), 4.5);
    EXPECT_EQ(editor.LBActivities->currentRow(), 0);
    EXPECT_TRUE(editor.SBEdit->isEnabled());
    EXPECT_EQ(editor.Weight(), 75.0);
    EXPECT_EQ(editor.LblTime->text(), QStringLiteral("1,5"));
    EXPECT_EQ(editor.LblCalcConsumption->text(), QStringLiteral("337,5"));

    ModalTesting::whenShown<TActivityDlg>([](TActivityDlg &dialog) {
        EXPECT_EQ(dialog.EditDescription->text(), QStringLiteral("Radeln"));
        dialog.SETime->setValue(120);
        dialog.BtnOK->click();
    });
    QTest::keyClick(editor.LBActivities, Qt::Key_Return, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(editor.Preset().Activities(0)->Energy(), 6.0);
    EXPECT_EQ(editor.LblTime->text(), QStringLiteral("2,0"));

    QTest::keyClick(editor.LBActivities, Qt::Key_Delete);
    EXPECT_EQ(editor.Preset().ActivityCount(), 0);
    EXPECT_EQ(editor.LBActivities->count(), 0);
    EXPECT_FALSE(editor.SBDelete->isEnabled());
    EXPECT_TRUE(prompts.Asked().isEmpty());
}

TEST_F(ConsumptionPresetDlgTest, TheUnitMenuSwitchesTheProgramsEnergyUnit)
{
    TConsumptionPresetDlg editor(data);
    addActivity(editor.Preset(), QString(), QStringLiteral("Sitzen"), 600, 40.5);
    editor.SetWeight(70);
    editor.show();
    editor.MenuScaleUnit->MItemUnitCalories->trigger();
    EXPECT_EQ(Settings.CaloricScale, 1);
    EXPECT_EQ(editor.LblScaleUnit->text(), QStringLiteral("kCal/kg"));
    EXPECT_EQ(editor.LblScaleUnitCalc->text(), QStringLiteral("kCal"));
    EXPECT_EQ(editor.LblConsumption->text(), QStringLiteral("9,7"));
    EXPECT_EQ(editor.LblCalcConsumption->text(), QStringLiteral("677,1"));
}
