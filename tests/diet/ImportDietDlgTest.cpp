/*
 * Tests the dialog that offers imported diet entries as a checkable tree, with person, year, month
 * and day rows and the entries below them, plus its selection count label and OK button. Each test
 * adds entries to the import list with offer and then builds the dialog with filled, so every
 * entry must be offered before that call. The tests walk the tree through the vTEntries control
 * and read checks back through CheckedEntryCount and CheckedEntryIDs. The label counts the checked
 * entries against every row of the tree, not just against the entries.
 */
#include "ControlLookup.h"
#include "DietCalendarTest.h"

#include "diet/DietCalendarRows.h"
#include "diet/ImportDietDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

struct ImportDietDlgTest : DietCalendarTest {
    // Appends an entry to the data's import list, which is the list the dialog reads. The returned
    // pointer lets a test set further fields, such as the amount, or compare IDs later.
    TDietEntry *offer(const QString &person, int day, const QString &description, int energy)
    {
        TDietEntry *entry = data.ImpDietList().Add();
        entry->SetPersonName(person);
        entry->SetDate(day);
        entry->SetDescription(description);
        entry->SetEnergy(energy);
        return entry;
    }
    // Builds the dialog on the fixture's data and fills its tree at once. Entries offered after
    // this call do not appear in that dialog.
    std::unique_ptr<TImportDietDlg> filled()
    {
        auto dialog = std::make_unique<TImportDietDlg>(data);
        dialog->FillTree();
        return dialog;
    }
    // Person, year, month, day: the first row of each level.
    static QTreeWidgetItem *firstDay(const TImportDietDlg &dialog, int person = 0)
    {
        // Takes child 0 at the year, month and day levels below the chosen person, giving that
        // person's first day row.
        return ControlNamed<QTreeWidget>(dialog, "vTEntries").topLevelItem(person)->child(0)->child(0)->child(0);
    }
};

TEST_F(ImportDietDlgTest, FiveEntriesOfOneDayCountAgainstAllNineRows)
{
    // One person, one year, one month and one day row plus five entries make nine rows. All five
    // entries start checked, so the label reads 5 of 9 and OK is enabled.
    for (int i = 0; i < 5; ++i)
        offer(QStringLiteral("Anna"), Day, QStringLiteral("Apfel %1").arg(i), 200);
    auto dialog = filled();

    EXPECT_EQ(ControlNamed<QLabel>(*dialog, "lblSelCount").text(), QStringLiteral("5 von 9 Datensätzen ausgewählt"));
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    EXPECT_EQ(dialog->CheckedEntryCount(), 5);
    EXPECT_EQ(firstDay(*dialog)->childCount(), 5);
    EXPECT_EQ(firstDay(*dialog)->text(0), QStringLiteral("05.03.2025"));
}

TEST_F(ImportDietDlgTest, NothingOfferedGivesNoRowsAndNoOK)
{
    auto dialog = filled();

    EXPECT_EQ(ControlNamed<QLabel>(*dialog, "lblSelCount").text(), QStringLiteral("0 von 0 Datensätzen ausgewählt"));
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    EXPECT_TRUE(dialog->CheckedEntryIDs().empty());
}

TEST_F(ImportDietDlgTest, ACheckGoesDownToEveryRowBelowButNeverUp)
{
    offer(QStringLiteral("Anna"), Day, QStringLiteral("Apfel"), 200);
    offer(QStringLiteral("Anna"), Day + 1, QStringLiteral("Brot"), 800);
    // marchDay(31) + 1 is the day after March 31, so this entry gets a second month row. That
    // gives 1 person, 1 year, 2 months, 3 days and 3 entries, the 10 rows counted below.
    TDietEntry *april = offer(QStringLiteral("Anna"), marchDay(31) + 1, QStringLiteral("Suppe"), 500);
    auto dialog = filled();
    QTreeWidgetItem *year = ControlNamed<QTreeWidget>(*dialog, "vTEntries").topLevelItem(0)->child(0);
    ASSERT_EQ(year->childCount(), 2);
    QTreeWidgetItem *march = year->child(0);
    EXPECT_EQ(march->text(0), QStringLiteral("März"));

    // Unchecking the month carries down to its days and their entries, so only the April entry
    // stays checked.
    march->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(march->child(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(march->child(1)->child(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(dialog->CheckedEntryIDs(), std::vector<TItemID>{april->ID()});

    // Checking one March day also checks its entry but does not carry up to the month. That leaves
    // 2 checked entries, Apfel and Suppe.
    march->child(0)->child(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(march->checkState(0), Qt::Unchecked);
    EXPECT_EQ(dialog->CheckedEntryCount(), 2);
    EXPECT_EQ(ControlNamed<QLabel>(*dialog, "lblSelCount").text(), QStringLiteral("2 von 10 Datensätzen ausgewählt"));

    // Unchecking the year unchecks every entry, so OK turns off. Checking the single April entry
    // on its own turns OK on again.
    year->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    year->child(1)->child(0)->child(0)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
}

TEST_F(ImportDietDlgTest, TwoPersonsOnOneDayGetRowsOfTheirOwn)
{
    // emil is offered first but is shown second. Two branches of five rows each give the 10 rows
    // counted in the label.
    offer(QStringLiteral("emil"), Day, QStringLiteral("Apfel"), 200);
    offer(QStringLiteral("Anna"), Day, QStringLiteral("Brot"), 800);
    auto dialog = filled();

    ASSERT_EQ(ControlNamed<QTreeWidget>(*dialog, "vTEntries").topLevelItemCount(), 2);
    EXPECT_EQ(ControlNamed<QTreeWidget>(*dialog, "vTEntries").topLevelItem(0)->text(0), QStringLiteral("Anna"));
    EXPECT_EQ(ControlNamed<QTreeWidget>(*dialog, "vTEntries").topLevelItem(1)->text(0), QStringLiteral("emil"));
    for (int person = 0; person < 2; ++person)
        EXPECT_EQ(firstDay(*dialog, person)->childCount(), 1);
    EXPECT_EQ(ControlNamed<QLabel>(*dialog, "lblSelCount").text(), QStringLiteral("2 von 10 Datensätzen ausgewählt"));
}

TEST_F(ImportDietDlgTest, DaysAreColouredByTheSumOfTheirEntries)
{
    // The days sum to 200, -300 and 300 - 300 = 0. These give Surplus, Deficit and White, while
    // the month row has its own colour whatever its days hold.
    offer(QStringLiteral("Anna"), Day, QStringLiteral("Apfel"), 200);
    offer(QStringLiteral("Anna"), Day + 1, QStringLiteral("Laufen"), -300);
    offer(QStringLiteral("Anna"), Day + 2, QStringLiteral("Brot"), 300);
    offer(QStringLiteral("Anna"), Day + 2, QStringLiteral("Radfahren"), -300);
    auto dialog = filled();
    QTreeWidgetItem *march = ControlNamed<QTreeWidget>(*dialog, "vTEntries").topLevelItem(0)->child(0)->child(0);
    ASSERT_EQ(march->childCount(), 3);

    EXPECT_EQ(march->child(0)->background(0).color(), DietRow::Surplus);
    EXPECT_EQ(march->child(1)->background(0).color(), DietRow::Deficit);
    EXPECT_EQ(march->child(2)->background(0).color(), DietRow::White);
    EXPECT_EQ(march->background(0).color(), DietRow::MonthColor);
}

TEST_F(ImportDietDlgTest, EntriesShowTheirEnergyInTheColumnOfItsSign)
{
    // A negative energy goes into column 1 and a positive one into column 2, grouped with a dot.
    // The amount 90 on Laufen shows as 01:30 Std., the amount 2 on Brot as a plain 2.
    offer(QStringLiteral("Anna"), Day, QStringLiteral("Laufen"), -1500)->SetAmount(90);
    offer(QStringLiteral("Anna"), Day, QStringLiteral("Brot"), 2500)->SetAmount(2);
    auto dialog = filled();
    QTreeWidgetItem *day = firstDay(*dialog);

    // Sorted by energy.
    EXPECT_EQ(day->child(0)->text(0), QStringLiteral("01:30 Std. Laufen"));
    EXPECT_EQ(day->child(0)->text(1), QStringLiteral("-1.500 kJ"));
    EXPECT_EQ(day->child(0)->text(2), QString());
    EXPECT_EQ(day->child(1)->text(0), QStringLiteral("2 Brot"));
    EXPECT_EQ(day->child(1)->text(2), QStringLiteral("2.500 kJ"));
}

TEST_F(ImportDietDlgTest, CheckCommandsChangeEntryRowsOnly)
{
    struct Case {
        TImportDietDlg::TCheckCommand Command;
        std::vector<bool> Expected; // the three entries after the command
    };
    // Selected checks the selected entry and unchecks the rest, and Unselected does the reverse.
    // Invert flips each entry on its own, so checked, unchecked, checked becomes unchecked,
    // checked, unchecked.
    const Case cases[] = {
        {TImportDietDlg::TCheckCommand::All, {true, true, true}},
        {TImportDietDlg::TCheckCommand::None, {false, false, false}},
        {TImportDietDlg::TCheckCommand::Selected, {true, false, false}},
        {TImportDietDlg::TCheckCommand::Unselected, {false, true, true}},
        {TImportDietDlg::TCheckCommand::Invert, {false, true, false}},
    };
    // The three entries carry 100, 200 and 300.
    for (int i = 0; i < 3; ++i)
        offer(QStringLiteral("Anna"), Day, QStringLiteral("Eintrag %1").arg(i), 100 * (i + 1));
    for (const Case &test : cases) {
        auto dialog = filled();
        QTreeWidgetItem *day = firstDay(*dialog);
        // This sets up the start state: entry 0 is selected and checked, entry 1 unchecked, entry
        // 2 checked, and the day row unchecked. Unchecking the day carries down to all three
        // entries, and the two re-checks afterwards do not carry up.
        day->child(0)->setSelected(true);
        day->child(1)->setCheckState(0, Qt::Unchecked);
        day->setCheckState(0, Qt::Unchecked);
        day->child(0)->setCheckState(0, Qt::Checked);
        day->child(2)->setCheckState(0, Qt::Checked);

        dialog->ApplyCheck(test.Command);

        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(day->child(i)->checkState(0) == Qt::Checked, test.Expected[std::size_t(i)])
                << int(test.Command) << " entry " << i;
        EXPECT_EQ(day->checkState(0), Qt::Unchecked) << int(test.Command);
        // In every case the day row keeps its unchecked state, and OK follows whether any entry is
        // checked.
        EXPECT_EQ(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled(), dialog->CheckedEntryCount() > 0);
    }
}

TEST_F(ImportDietDlgTest, TheSelectionStaysOnTheLevelOfTheRowsSelectedLast)
{
    offer(QStringLiteral("Anna"), Day, QStringLiteral("Apfel"), 200);
    offer(QStringLiteral("Anna"), Day, QStringLiteral("Brot"), 800);
    auto dialog = filled();
    QTreeWidgetItem *day = firstDay(*dialog);
    day->setSelected(true);

    // Selecting the two entries drops the selection of the day row above them, so the selection
    // never spans two levels. Selected then checks exactly those two entries.
    day->child(0)->setSelected(true);
    day->child(1)->setSelected(true);

    EXPECT_FALSE(day->isSelected());
    EXPECT_TRUE(day->child(0)->isSelected());
    EXPECT_TRUE(day->child(1)->isSelected());
    dialog->ApplyCheck(TImportDietDlg::TCheckCommand::None);
    dialog->ApplyCheck(TImportDietDlg::TCheckCommand::Selected);
    EXPECT_EQ(dialog->CheckedEntryCount(), 2);
}

} // namespace
