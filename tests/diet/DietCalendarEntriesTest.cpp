/*
 * Tests how entries get into and out of the diet calendar: consumptions added from a day, month or
 * year row, an activity read from a copied activity table, intakes of free values, foods, recipes
 * and meal plans, editing of existing entries, deletion and preset changes. The fixture adds the
 * recipe Eintopf worth 2000 and gives helpers to add Anna's entries, fill a preset, find an
 * entry's row and list the entries added after a given count. Every dialog is driven from a
 * ModalTesting::whenShown handler set up before the window's action is triggered; the test then
 * inspects the diet list and the calendar rows.
 */
#include "ControlLookup.h"
#include "DietCalendarTest.h"
#include "IntakeDialogTest.h"
#include "MenuClicks.h"
#include "ModalTesting.h"

#include "controls/FileNameEdit.h"
#include "diet/ConsumptionDlg.h"
#include "diet/ConsumptionPresetsDlg.h"
#include "diet/DayRangeBox.h"
#include "diet/DietCalendarModel.h"
#include "diet/FeedDlg.h"
#include "diet/IntakeArithmetic.h"
#include "util/DateText.h"
#include "model/ConsumptionPreset.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/MenuList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <functional>

namespace {

// The confirmation shown before marked entries are deleted; the deletion test compares the prompts
// against it.
const QString DeleteQuestion =
    QStringLiteral("Sollen wirklich alle markierten Einträge aus dem Ernährungskalender gelöscht werden?");

struct DietCalendarEntriesTest : DietCalendarTest {
    // The recipe that intakes and the meal plan link to, set in SetUp.
    TRecipe *stew = nullptr;

    void SetUp() override
    {
        DietCalendarTest::SetUp();
        // Added after the base SetUp has filled the data; a caloric value of 2000 makes each stew
        // in the meal plan count 2000.
        stew = data.Recipes().Add();
        stew->SetName(QStringLiteral("Eintopf"));
        stew->SetCaloricValue(2000);
    }
    // An entry of Anna's.
    TDietEntry *addEntry(int day, const QString &description, int energy,
                         TDietEntryKind kind = TDietEntryKind::Activity)
    {
        // Kind defaults to Activity, which the edit tests use for consumptions with a plain value
        // and a negative energy.
        TDietEntry *entry = data.DietList().Add();
        entry->SetPersonName(QStringLiteral("Anna"));
        entry->SetDate(day);
        entry->SetDescription(description);
        entry->SetEnergy(energy);
        entry->SetKind(kind);
        return entry;
    }
    // Bürotag: 60 minutes at 100 kJ per kg and 480 minutes at 50 kJ per kg.
    static void addPreset(TDietCalendarDlg &window)
    {
        // The preset goes into the window's own preset list, so this needs an open window.
        TConsumptionPreset *preset = window.Presets().Add();
        preset->SetName(QStringLiteral("Bürotag"));
        // Two activities lasting 60 + 480 = 540 minutes; at 70 kg the preset is worth 70 × (100 +
        // 50) = 10500.
        for (const auto &[minutes, energy] : {std::pair{60, 100.0}, std::pair{480, 50.0}}) {
            TActivity *activity = preset->ActivityList().Add();
            activity->SetName(QStringLiteral("Arbeit"));
            activity->SetDuration(std::uint16_t(minutes));
            activity->SetEnergy(energy);
        }
    }
    static TDietRow *entryRow(TDietCalendarDlg &window, const TDietEntry &entry)
    {
        return window.Rows().FindEntryNode(entry);
    }
    // Returns the entries from index count onward; the base data starts with one entry, the pizza,
    // so entriesAfter(1) yields just what a test added.
    std::vector<const TDietEntry *> entriesAfter(int count) const
    {
        std::vector<const TDietEntry *> entries;
        for (int i = count; i < data.DietList().Count(); ++i)
            entries.push_back(data.DietList().Items(i));
        return entries;
    }
};

} // namespace

TEST_F(DietCalendarEntriesTest, AConsumptionOnAMonthRowCoversTheMonthsChosenDays)
{
    auto window = open();
    addPreset(*window);
    // A month row stands for all its days, so the dialog opens on 1 to 31 March.
    window->FocusNode(*window->Rows().FindDateNode(202503, DietRow::MonthImage));
    std::vector<int> days;
    int energy = 0;
    ModalTesting::whenShown<TConsumptionDlg>([&](TConsumptionDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Verbrauch hinzufügen"));
        EXPECT_EQ(dialog.StartDay(), marchDay(1));
        EXPECT_EQ(dialog.EndDay(), marchDay(31));
        // The person's weight reaches this dialog as 70000; the presets dialog below gets it as
        // 70.0.
        EXPECT_EQ(dialog.Weight(), 70000);
        // Clicking the weekends box leaves the 21 weekdays of March 2025: 31 days less the ten
        // weekend days 1, 2, 8, 9, 15, 16, 22, 23, 29 and 30.
        ControlNamed<QCheckBox>(dialog, "cbWeekends").click();
        ControlNamed<QRadioButton>(dialog, "rbPreset").click();
        // Days and Energy are read before OK, while the dialog is still open.
        days = dialog.Days();
        energy = dialog.Energy();
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    ControlNamed<QAction>(*window, "sBAddConsumption").trigger();
    ASSERT_EQ(days.size(), 21U) << "the weekdays of March 2025";
    // The preset's energy per kg summed over its activities, times 70: 70 × 150 = 10500.
    EXPECT_EQ(energy, 70 * (100 + 50));
    // One entry per chosen day, each a consumption of -10500 lasting 540 minutes, named after the
    // preset and booked to the window's person.
    const std::vector<const TDietEntry *> added = entriesAfter(1);
    ASSERT_EQ(added.size(), days.size());
    for (std::size_t i = 0; i < added.size(); ++i) {
        EXPECT_EQ(added[i]->Date(), days[i]);
        EXPECT_EQ(added[i]->Energy(), -energy);
        EXPECT_EQ(added[i]->Amount(), 540);
        EXPECT_EQ(added[i]->Kind(), TDietEntryKind::Activity);
        EXPECT_EQ(added[i]->Description(), QStringLiteral("Bürotag"));
        EXPECT_EQ(added[i]->PersonName(), QStringLiteral("Anna"));
    }
    const TDietRow *day = dayRow(*window, Day);
    // The day that got an entry is expanded so the new row can be seen.
    EXPECT_TRUE(ControlNamed<QTreeView>(*window, "vTCalendar").isExpanded(window->Model().IndexOf(*day)));
    // Day's balance is the 4187 pizza less the 10500 consumption less the day's energy need.
    EXPECT_EQ(day->Energy(), 4187 - energy - window->Rows().EnergyNeed(Day));
    EXPECT_NE(dayRow(*window, marchDay(31)), nullptr) << "days outside the range get rows of their own";
    EXPECT_TRUE(ControlNamed<QAction>(*window, "sBTabSave").isEnabled());

    // From the year row the dialog spans 1 January to 31 December; cancelling adds nothing.
    window->FocusNode(*window->Rows().FindDateNode(2025, DietRow::YearImage));
    ModalTesting::whenShown<TConsumptionDlg>([](TConsumptionDlg &dialog) {
        EXPECT_EQ(dialog.StartDay(), int(DateTimeValue::fromDate(QDate(2025, 1, 1))));
        EXPECT_EQ(dialog.EndDay(), int(DateTimeValue::fromDate(QDate(2025, 12, 31))));
        ControlNamed<QPushButton>(dialog, "btnCancel").click();
    });
    ControlNamed<QAction>(*window, "sBAddConsumption").trigger();
    EXPECT_EQ(entriesAfter(1).size(), days.size());
}

TEST_F(DietCalendarEntriesTest, AnActivityKeepsItsMinutesAndOpensOnThemAgain)
{
    // The activity table the dialogs read: Laufen is 3 kcal per kg and hour.
    const QString table = UserDataFolder() + QStringLiteral("kulinaro.cvf");
    // The user data folder may not exist yet; the copied table is removed at the end of the test.
    QDir().mkpath(UserDataFolder());
    ASSERT_TRUE(QFile::copy(TestEnvironment::dataFile(QStringLiteral("diet/consumption-table.cvf")), table));
    auto window = open();
    window->FocusNode(*dayRow(*window, Day));
    ModalTesting::whenShown<TConsumptionDlg>([](TConsumptionDlg &dialog) {
        ControlNamed<QRadioButton>(dialog, "rbActivity").click();
        ControlNamed<QComboBox>(dialog, "comboCategory").setCurrentText(QStringLiteral("Sport"));
        ControlNamed<QComboBox>(dialog, "comboActivity").setCurrentText(QStringLiteral("Laufen"));
        ControlNamed<QSpinBox>(dialog, "seTime").setValue(45);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    ControlNamed<QAction>(*window, "sBAddConsumption").trigger();
    ASSERT_EQ(data.DietList().Count(), 2);
    const TDietEntry *running = data.DietList().Items(1);
    EXPECT_EQ(running->Amount(), 45);
    // The rate of 3 kcal is turned into kJ by 4.1868 and applied to 45 minutes and 70000; the
    // entry stores the result negated as a consumption.
    EXPECT_EQ(running->Energy(), -ActivityDayEnergy(45, 70000, 3 * 4.1868));
    // Column 0 shows the duration as hours and minutes before the activity's name.
    EXPECT_EQ(DietCellText(*entryRow(*window, *running), 0, 0, QStringLiteral("kJ")),
              QStringLiteral("00:45 Std. Laufen"));

    // Editing the entry reopens the dialog on activity, Laufen and 45 minutes.
    window->FocusNode(*entryRow(*window, *running));
    ModalTesting::whenShown<TConsumptionDlg>([](TConsumptionDlg &dialog) {
        EXPECT_TRUE(ControlNamed<QRadioButton>(dialog, "rbActivity").isChecked());
        EXPECT_EQ(ControlNamed<QComboBox>(dialog, "comboActivity").currentText(), QStringLiteral("Laufen"));
        EXPECT_EQ(ControlNamed<QSpinBox>(dialog, "seTime").value(), 45);
        ControlNamed<QPushButton>(dialog, "btnCancel").click();
    });
    ControlNamed<QAction>(*window, "sBEinEdit").trigger();
    QFile::remove(table);
}

TEST_F(DietCalendarEntriesTest, IntakesForEachChosenDay)
{
    // A food worth 250, added before open() so the dialog can select it by ID.
    TFood *apple = data.Foods().Add();
    apple->SetName(QStringLiteral("Apfel"));
    apple->SetCaloricValue(250);
    auto window = open();
    window->FocusNode(*dayRow(*window, Day));
    ModalTesting::whenShown<TFeedDlg>([](TFeedDlg &dialog) {
        // The range box starts on the focused day; it is then set to Day to Day + 2 and its days
        // refreshed, giving three entries.
        EXPECT_EQ(ControlNamed<TDayRangeBox>(dialog, "dayRange").Chooser().StartDay(), Day);
        ControlNamed<TDayRangeBox>(dialog, "dayRange").Chooser().SetRange(Day, Day + 2, true);
        ControlNamed<TDayRangeBox>(dialog, "dayRange").UpdateDays(false);
        ControlNamed<QLineEdit>(dialog, "editDescription").setText(QStringLiteral("Kuchen"));
        ControlNamed<QSpinBox>(dialog, "seIndividualValue").setValue(500);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    // rxSpeedButton3 opens the intake dialog.
    ControlNamed<QAction>(*window, "rxSpeedButton3").trigger();
    std::vector<const TDietEntry *> added = entriesAfter(1);
    ASSERT_EQ(added.size(), 3U);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(added[std::size_t(i)]->Date(), Day + i);
        EXPECT_EQ(added[std::size_t(i)]->Energy(), 500);
        // A free value is stored with kind Activity, as in the edit test further down.
        EXPECT_EQ(added[std::size_t(i)]->Kind(), TDietEntryKind::Activity);
        EXPECT_EQ(added[std::size_t(i)]->Description(), QStringLiteral("Kuchen"));
    }

    // Food by weight: 150 at 250 gives 250 × 150 / 100 = 375, and AmountIsWeight becomes 1.
    ModalTesting::whenShown<TFeedDlg>([apple](TFeedDlg &dialog) {
        ControlNamed<QRadioButton>(dialog, "rbFood").click();
        dialog.SelectFoodByID(apple->ID());
        ControlNamed<QRadioButton>(dialog, "rbFoodWeight").click();
        ControlNamed<QSpinBox>(dialog, "seFoodWeight").setValue(150);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    ControlNamed<QAction>(*window, "rxSpeedButton3").trigger();
    // The earlier run left four entries, the pizza and three times Kuchen, so the new one is the
    // fifth.
    added = entriesAfter(4);
    ASSERT_EQ(added.size(), 1U);
    EXPECT_EQ(added[0]->Kind(), TDietEntryKind::Food);
    EXPECT_EQ(added[0]->LinkID(), apple->ID());
    EXPECT_EQ(added[0]->Amount(), 150);
    EXPECT_EQ(added[0]->AmountIsWeight(), 1);
    EXPECT_EQ(added[0]->Energy(), 375);
}

// A plain click on a day of the month calendar names that day under it, and OK
// books the intake there.
TEST_F(DietCalendarEntriesTest, AnIntakeGoesToTheDayClickedInTheCalendar)
{
    auto window = open();
    window->FocusNode(*dayRow(*window, Day));
    // Eight days after the focused day, so the booked date has to come from the click and not from
    // the focus.
    const int clicked = Day + 8;
    QString label;
    ModalTesting::whenShown<TFeedDlg>([clicked, &label](TFeedDlg &dialog) {
        auto &calendar = ControlNamed<TQZCalendar>(dialog, "calendar");
        // The click on the day's cell updates lblDate, which is read before OK.
        MenuClicks::ClickInWindow(dialog, calendar, cellOf(calendar, clicked));
        label = ControlNamed<QLabel>(dialog, "lblDate").text();
        ControlNamed<QLineEdit>(dialog, "editDescription").setText(QStringLiteral("Kuchen"));
        ControlNamed<QSpinBox>(dialog, "seIndividualValue").setValue(500);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    ControlNamed<QAction>(*window, "rxSpeedButton3").trigger();
    // The label shows the clicked day in the pattern ddd, dd.mm.yyyy.
    EXPECT_EQ(label, FormatDateTime(QStringLiteral("ddd, dd.mm.yyyy"), clicked));
    const std::vector<const TDietEntry *> added = entriesAfter(1);
    ASSERT_EQ(added.size(), 1U);
    EXPECT_EQ(added[0]->Date(), clicked);
}

// The main window stays usable while the dialog is open and can delete
// recipes and foods: the dialog keeps to its choice by identifier.
TEST_F(DietCalendarEntriesTest, AnIntakeKeepsToItsRecipeOrFoodWhileTheListsChange)
{
    TRecipe *porridge = data.Recipes().Add();
    porridge->SetName(QStringLiteral("Brei"));
    porridge->SetCaloricValue(1000);
    TRecipe *cake = data.Recipes().Add();
    cake->SetName(QStringLiteral("Kuchen"));
    cake->SetCaloricValue(3000);
    TFood *apple = data.Foods().Add();
    apple->SetName(QStringLiteral("Apfel"));
    apple->SetCaloricValue(250);
    // The identifier is kept instead of the pointer, since porridge itself is deleted in the
    // second intake.
    const TItemID porridgeID = porridge->ID();
    auto window = open();
    window->FocusNode(*dayRow(*window, Day));
    // Runs one intake with the given choices and returns the single entry it added, or null when
    // the number of new entries is not one.
    const auto addIntake = [this, &window](const std::function<void(TFeedDlg &)> &choose) {
        const int before = data.DietList().Count();
        ModalTesting::whenShown<TFeedDlg>([choose](TFeedDlg &dialog) {
            choose(dialog);
            ControlNamed<QPushButton>(dialog, "btnOK").click();
        });
        ControlNamed<QAction>(*window, "rxSpeedButton3").trigger();
        const std::vector<const TDietEntry *> added = entriesAfter(before);
        return added.size() == 1 ? added[0] : nullptr;
    };

    // A recipe before the chosen one goes: the rest move up the list.
    const TDietEntry *entry = addIntake([this, porridgeID](TFeedDlg &dialog) {
        ControlNamed<QRadioButton>(dialog, "rbRecipe").click();
        dialog.SelectRecipeByID(porridgeID);
        // Stew, which sits before porridge in the recipe list, is deleted while porridge is
        // chosen; the entry still links porridge, and 2 portions of 1000 give 2000.
        data.Recipes().Delete(data.Recipes().IndexOfID(stew->ID()));
        ControlNamed<QSpinBox>(dialog, "seRecipePortions").setValue(2);
    });
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->LinkID(), porridgeID);
    EXPECT_EQ(entry->Energy(), 2000);

    // The chosen recipe or food itself goes: the entry keeps what was shown and links nothing.
    entry = addIntake([this, porridgeID](TFeedDlg &dialog) {
        ControlNamed<QRadioButton>(dialog, "rbRecipe").click();
        dialog.SelectRecipeByID(porridgeID);
        // Deleting the chosen recipe clears the dialog's recipe, yet the entry is still booked
        // with the name and energy that were shown.
        data.Recipes().Delete(data.Recipes().IndexOfID(porridgeID));
        EXPECT_EQ(dialog.Recipe(), nullptr);
    });
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Kind(), TDietEntryKind::Recipe);
    EXPECT_EQ(entry->LinkID(), NoID);
    EXPECT_EQ(entry->Description(), QStringLiteral("Brei"));
    EXPECT_EQ(entry->Energy(), 1000);

    entry = addIntake([this, apple](TFeedDlg &dialog) {
        ControlNamed<QRadioButton>(dialog, "rbFood").click();
        dialog.SelectFoodByID(apple->ID());
        // The same holds for a deleted food: the entry keeps Apfel and 250 but links nothing.
        data.Foods().Delete(data.Foods().IndexOfID(apple->ID()));
        EXPECT_EQ(dialog.Food(), nullptr);
    });
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Kind(), TDietEntryKind::Food);
    EXPECT_EQ(entry->LinkID(), NoID);
    EXPECT_EQ(entry->Description(), QStringLiteral("Apfel"));
    EXPECT_EQ(entry->Energy(), 250);
}

TEST_F(DietCalendarEntriesTest, AMealPlanIsLaidFromTheChosenDayUnlessItsFileIsGone)
{
    const QString file = TestEnvironment::makeTempFolder(QStringLiteral("diet-plan")) + QStringLiteral("/Woche.men");
    // Stew is planned on three days in a row, 2 to 4 June, and the plan is saved to a file.
    for (const int day : {2, 3, 4})
        data.MenuList().Add(stew, int(DateTimeValue::fromDate(QDate(2025, 6, day))), TMeal::Lunch,
                            TRecipeType::rtMainCourse);
    ASSERT_EQ(data.MenuList().SaveToFile(file), TFileResult::Success);
    auto window = open();
    // Without a selection the day is today, 10 March.
    ControlNamed<QTreeView>(*window, "vTCalendar").selectionModel()->clear();
    // Chooses the meal-plan option and puts the file name, in quotes, into the file field.
    const auto choosePlan = [file](TFeedDlg &dialog) {
        ControlNamed<QRadioButton>(dialog, "rbMenu").click();
        ControlNamed<TFileNameEdit>(dialog, "feMenu").SetText(QLatin1Char('"') + file + QLatin1Char('"'));
    };
    ModalTesting::whenShown<TFeedDlg>([choosePlan](TFeedDlg &dialog) {
        choosePlan(dialog);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    ControlNamed<QAction>(*window, "rxSpeedButton3").trigger();
    const std::vector<const TDietEntry *> added = entriesAfter(1);
    ASSERT_EQ(added.size(), 3U);
    for (int i = 0; i < 3; ++i) {
        // The plan's first day lands on 10 March and the others keep their spacing, so 2 to 4 June
        // become 10 to 12 March; each entry links stew at 2000 with an amount of 0.
        EXPECT_EQ(added[std::size_t(i)]->Date(), marchDay(10 + i));
        EXPECT_EQ(added[std::size_t(i)]->Kind(), TDietEntryKind::Recipe);
        EXPECT_EQ(added[std::size_t(i)]->Amount(), 0);
        EXPECT_EQ(added[std::size_t(i)]->Energy(), 2000);
        EXPECT_EQ(added[std::size_t(i)]->LinkID(), stew->ID());
    }

    ModalTesting::whenShown<TFeedDlg>([choosePlan, file](TFeedDlg &dialog) {
        choosePlan(dialog);
        // The file vanishes after it was chosen but before OK, so OK reports it missing and adds
        // nothing: the list keeps its four entries.
        QFile::remove(file);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    ControlNamed<QAction>(*window, "rxSpeedButton3").trigger();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Die Datei \"%1\" existiert nicht.").arg(file)});
    EXPECT_EQ(data.DietList().Count(), 4);
}

TEST_F(DietCalendarEntriesTest, EditingAConsumptionFindsItsPresetOrKeepsItsValue)
{
    // Two consumptions on Day, one named like the preset and one not.
    TDietEntry *office = addEntry(Day, QStringLiteral("Bürotag"), -5000);
    TDietEntry *garden = addEntry(Day, QStringLiteral("Gartenarbeit"), -800);
    auto window = open();
    addPreset(*window);

    // The preset is found, and the entry confirmed as shown keeps its own energy.
    window->FocusNode(*entryRow(*window, *office));
    ModalTesting::whenShown<TConsumptionDlg>([](TConsumptionDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Verbrauch bearbeiten"));
        EXPECT_TRUE(ControlNamed<QRadioButton>(dialog, "rbPreset").isChecked());
        EXPECT_EQ(ControlNamed<QComboBox>(dialog, "comboPreset").currentText(), QStringLiteral("Bürotag"));
        // The dialog shows the entry's own energy as a positive 5000, not a value worked out from
        // the preset.
        EXPECT_EQ(dialog.Energy(), 5000);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    ControlNamed<QAction>(*window, "sBEinEdit").trigger();
    // OK without changes keeps energy and amount and leaves saving off.
    EXPECT_EQ(office->Energy(), -5000);
    EXPECT_EQ(office->Amount(), 0);
    EXPECT_FALSE(ControlNamed<QAction>(*window, "sBTabSave").isEnabled());

    // The window is activated and the tree focused so the Return key below reaches the tree.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ControlNamed<QTreeView>(*window, "vTCalendar").setFocus();
    window->FocusNode(*entryRow(*window, *garden));
    ModalTesting::whenShown<TConsumptionDlg>([](TConsumptionDlg &dialog) {
        // An entry whose name matches no preset opens on its individual value.
        EXPECT_TRUE(ControlNamed<QRadioButton>(dialog, "rbIndividualValue").isChecked());
        EXPECT_EQ(ControlNamed<QSpinBox>(dialog, "seIndividualValue").value(), 800);
        ControlNamed<QSpinBox>(dialog, "seIndividualValue").setValue(900);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    // Return on an entry row opens the edit dialog like the edit action.
    QTest::keyClick(&ControlNamed<QTreeView>(*window, "vTCalendar"), Qt::Key_Return);
    // The 900 entered comes back negated as a consumption, and the change turns saving on.
    EXPECT_EQ(garden->Energy(), -900);
    EXPECT_EQ(garden->Amount(), 0);
    EXPECT_TRUE(ControlNamed<QAction>(*window, "sBTabSave").isEnabled());
    // Day now holds 4187 - 5000 - 900 less its energy need.
    EXPECT_EQ(dayRow(*window, Day)->Energy(), 4187 - 5000 - 900 - window->Rows().EnergyNeed(Day));
}

TEST_F(DietCalendarEntriesTest, ARecipeIntakeSwitchedToAValueLosesItsRecipe)
{
    // A two-portion stew intake linked to the stew recipe.
    TDietEntry *meal = addEntry(Day, QStringLiteral("Eintopf"), 4000, TDietEntryKind::Recipe);
    meal->SetLinkID(stew->ID());
    meal->SetAmount(2);
    auto window = open();
    window->FocusNode(*entryRow(*window, *meal));
    ModalTesting::whenShown<TFeedDlg>([this](TFeedDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Verzehr bearbeiten"));
        EXPECT_TRUE(ControlNamed<QRadioButton>(dialog, "rbRecipe").isChecked());
        EXPECT_EQ(dialog.Recipe(), stew);
        EXPECT_EQ(ControlNamed<QSpinBox>(dialog, "seRecipePortions").value(), 2);
        ControlNamed<QRadioButton>(dialog, "rbIndividualValue").click();
        ControlNamed<QLineEdit>(dialog, "editDescription").setText(QStringLiteral("Eintopf"));
        ControlNamed<QSpinBox>(dialog, "seIndividualValue").setValue(3000);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    ControlNamed<QAction>(*window, "sBEinEdit").trigger();
    // Switching to a free value drops link and amount and stores kind Activity, shown with the
    // free-intake image.
    EXPECT_EQ(meal->Kind(), TDietEntryKind::Activity);
    EXPECT_EQ(meal->Amount(), 0);
    EXPECT_EQ(meal->LinkID(), NoID);
    EXPECT_EQ(meal->Energy(), 3000);
    const TDietRow *row = entryRow(*window, *meal);
    EXPECT_EQ(DietCellText(*row, 0, 0, QStringLiteral("kJ")), QStringLiteral("Eintopf"));
    EXPECT_EQ(DietRowImage(*row), DietRow::FreeIntakeImage);
}

TEST_F(DietCalendarEntriesTest, DeletingAsksAndTheKeyLikeTheButtonTakesOnlyEntries)
{
    TDietEntry *walk = addEntry(Day + 1, QStringLiteral("Spaziergang"), -300);
    auto window = open();
    const TDietEntry *pizza = data.DietList().Items(0);
    window->FocusNode(*entryRow(*window, *pizza));
    // Cancel on the question keeps both entries.
    prompts.Answer(TModalResult::mrCancel);
    ControlNamed<QAction>(*window, "sBEinDelete").trigger();
    EXPECT_EQ(messages(), QStringList{DeleteQuestion});
    EXPECT_EQ(data.DietList().Count(), 2);

    prompts.Answer(TModalResult::mrOk);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ControlNamed<QTreeView>(*window, "vTCalendar").setFocus();
    // With OK queued, the Delete key removes the focused pizza, leaving only the walk on Day + 1.
    QTest::keyClick(&ControlNamed<QTreeView>(*window, "vTCalendar"), Qt::Key_Delete);
    ASSERT_EQ(data.DietList().Count(), 1);
    EXPECT_EQ(data.DietList().Items(0), walk);
    EXPECT_EQ(dayRow(*window, Day)->Children.size(), 1U) << "the basal rate stays";
    EXPECT_FALSE(dayRow(*window, Day)->Checked) << "a day without entries stops counting";

    // A date row alone is no entry to delete, neither by button nor by key.
    prompts.Clear();
    window->FocusNode(*dayRow(*window, Day + 1));
    EXPECT_FALSE(ControlNamed<QAction>(*window, "sBEinDelete").isEnabled());
    QTest::keyClick(&ControlNamed<QTreeView>(*window, "vTCalendar"), Qt::Key_Delete);
    EXPECT_TRUE(prompts.Asked().isEmpty());
    EXPECT_EQ(data.DietList().Count(), 1);
    EXPECT_NE(dayRow(*window, Day + 1), nullptr);
    // Saving is still on from the deletion before.
    EXPECT_TRUE(ControlNamed<QAction>(*window, "sBTabSave").isEnabled());
}

TEST_F(DietCalendarEntriesTest, ChangedPresetsMakeTheCalendarModified)
{
    auto window = open();
    // Two presets in the window's list; opening and closing the presets dialog without changes
    // leaves saving off.
    addPreset(*window);
    addPreset(*window);
    ModalTesting::whenShown<TConsumptionPresetsDlg>([](TConsumptionPresetsDlg &dialog) {
        // The presets dialog gets the person's weight as 70.0.
        EXPECT_EQ(dialog.Weight(), 70.0);
        ControlNamed<QPushButton>(dialog, "btnClose").click();
    });
    ControlNamed<QAction>(*window, "sBTabPresets").trigger();
    EXPECT_FALSE(ControlNamed<QAction>(*window, "sBTabSave").isEnabled()) << "nothing changed";

    // The consumption dialog's own way to the presets counts as well, even when it is cancelled.
    ModalTesting::whenShown<TConsumptionDlg>([](TConsumptionDlg &dialog) {
        // This nested handler runs when the consumption dialog opens the presets through
        // sbEditPresets, and deletes the first preset.
        ModalTesting::whenShown<TConsumptionPresetsDlg>([](TConsumptionPresetsDlg &presets) {
            ControlNamed<QListWidget>(presets, "lbPresets").setCurrentRow(0);
            presets.Delete();
            ControlNamed<QPushButton>(presets, "btnClose").click();
        });
        ControlNamed<QToolButton>(dialog, "sbEditPresets").click();
        ControlNamed<QPushButton>(dialog, "btnCancel").click();
    });
    ControlNamed<QAction>(*window, "sBAddConsumption").trigger();
    // One preset is left, and saving is on although the consumption dialog was cancelled.
    EXPECT_EQ(window->Presets().Count(), 1);
    EXPECT_TRUE(ControlNamed<QAction>(*window, "sBTabSave").isEnabled());
}
