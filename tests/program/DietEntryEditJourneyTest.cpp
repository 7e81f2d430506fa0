/*
 * Checks that a diet calendar entry keeps its row when the energy unit changes while that entry's
 * edit dialog is open. firstEntryRow walks the calendar model depth first and returns the first
 * real entry that a predicate accepts. The test finds an activity, selects it and sets up nested
 * handlers for the consumption dialog and its presets dialog. It then triggers the edit and finds
 * the row again by the entry's ID to check its text.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "controls/RadioGroup.h"
#include "diet/ConsumptionDlg.h"
#include "diet/ConsumptionPresetsDlg.h"
#include "diet/DietCalendarDlg.h"
#include "diet/DietCalendarModel.h"
#include "diet/DietCalendarRows.h"
#include "model/DietEntry.h"
#include "model/DietList.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeView>

namespace {

// The first row below parent whose entry matches, depth first.
QModelIndex firstEntryRow(const TDietCalendarModel &model, const TDietList &entries,
                          const std::function<bool(const TDietEntry &)> &matches, const QModelIndex &parent = {})
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        // A row is tested only when it stands for a real entry whose ID is found in the list. Any
        // other row is skipped, but its children are still searched.
        if (const TDietRow *data = model.RowOf(index); data && data->IsRealEntry())
            if (const TDietEntry *entry = entries.FindByID(data->Data.ID); entry && matches(*entry))
                return index;
        // The recursion returns the first valid match found below this row. When nothing matches
        // anywhere, the result is an invalid index.
        if (const QModelIndex found = firstEntryRow(model, entries, matches, index); found.isValid())
            return found;
    }
    return {};
}

// The diet calendar opened from the command line beside the sample database.
struct DietEntryEditJourney : ::testing::Test, TProgramScope {
    TDietCalendarDlg *calendar = nullptr;

    void SetUp() override
    {
        const QString database = copySample(QStringLiteral("journey-diet-edit"));
        start({database, QFileInfo(database).path() + QStringLiteral("/Beispiel.dlf")});
        waitForTheStartInfoToGo();
        ASSERT_TRUE(QTest::qWaitFor([this] { return (calendar = openWindow<TDietCalendarDlg>()) != nullptr; }));
    }
};

} // namespace

// The presets list reached from the entry's dialog switches the energy unit,
// which builds the calendar's rows anew while the entry is edited.
TEST_F(DietEntryEditJourney, AnEntryEditedWhileTheUnitChangesKeepsItsRow)
{
    // A negative energy marks an activity, as the assertion message below states.
    const QModelIndex row = firstEntryRow(calendar->Model(), data().DietList(),
                                          [](const TDietEntry &entry) { return entry.Energy() < 0; });
    ASSERT_TRUE(row.isValid()) << "the sample calendar holds an activity";
    // The ID is kept because switching the unit rebuilds the rows and may make this index stale.
    const TItemID id = calendar->Model().RowOf(row)->Data.ID;
    ControlNamed<QTreeView>(*calendar, "vTCalendar").setCurrentIndex(row);
    // Both the current index and a full-row selection are set before the edit command's enabled
    // state is checked.
    ControlNamed<QTreeView>(*calendar, "vTCalendar")
        .selectionModel()
        ->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_TRUE(ControlNamed<QAction>(*calendar, "sBEinEdit").isEnabled());
    const int unitBefore = Settings.CaloricScale;
    const QString edited = QStringLiteral("Radfahren am Abend");
    ModalTesting::whenShown<TConsumptionDlg>([unitBefore, edited](TConsumptionDlg &dialog) {
        ModalTesting::whenShown<TConsumptionPresetsDlg>([unitBefore](TConsumptionPresetsDlg &presets) {
            // With CaloricScale at 0 or 1, this clicks the other unit: 0 gives button 1, and 1
            // gives button 0.
            ControlNamed<TRadioGroup>(presets, "rgScaleUnit").Button(1 - unitBefore)->click();
            ControlNamed<QPushButton>(presets, "btnClose").click();
        });
        // The presets dialog is opened before the description is typed and OK is clicked, so the
        // rows are rebuilt while the entry is still being edited.
        ControlNamed<QToolButton>(dialog, "sbEditPresets").click();
        ControlNamed<QLineEdit>(dialog, "editDescription").setText(edited);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    ControlNamed<QAction>(*calendar, "sBEinEdit").trigger();
    EXPECT_NE(Settings.CaloricScale, unitBefore);
    const TDietEntry *entry = data().DietList().FindByID(id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Description(), edited);
    // The row is looked up again by ID rather than reusing the earlier index.
    const QModelIndex shown = firstEntryRow(calendar->Model(), data().DietList(),
                                            [id](const TDietEntry &candidate) { return SameID(candidate.ID(), id); });
    ASSERT_TRUE(shown.isValid());
    EXPECT_TRUE(shown.data().toString().contains(edited)) << shown.data().toString().toStdString();
}
