/*
 * Tests the row tree that TDietCalendarRows builds for one person, with no window involved. Each
 * test fills a diet list through add() and calls Rebuild for a date range. It then reads year,
 * month, day and entry rows through DietCellText, DietRowImage, colours, the Hidden and Checked
 * flags, and energy sums. Every day row gets a basal-rate child worth minus need. UpdateVisibility
 * only has rows to act on after Rebuild has run. The tests also cover adding single entry rows
 * with RecalcNode, sorting, and full calculation.
 */
#include "diet/DietCalendarRows.h"

#include "model/DietEntry.h"
#include "model/DietList.h"
#include "model/Person.h"
#include "platform/DateTimeValue.h"

#include <gtest/gtest.h>

namespace {

// The int day value of 5 March 2025. It is both ends of most ranges and the default entry date.
const int Day = int(DateTimeValue::fromDate(QDate(2025, 3, 5)));
const QString KJ = QStringLiteral("kJ");

struct DietRowsTest : ::testing::Test {
    TPerson anna;
    TDietList entries;
    TDietCalendarRows rows;
    // Anna's energy need on Day, taken in SetUp. Day and basal rows show its negative.
    int need = 0;

    void SetUp() override
    {
        anna.SetName(QStringLiteral("Anna"));
        anna.SetGender(TGender::Female);
        anna.SetHeight(168);
        anna.SetBirthday(int(DateTimeValue::fromDate(QDate(1985, 6, 1))));
        // The weight is dated 30 days before Day, so EnergyNeed(Day) has a weight to work from.
        anna.SetWeight(Day - 30, 64000);
        // The person must be set before EnergyNeed is asked, because the need depends on her data.
        rows.SetPerson(&anna);
        need = rows.EnergyNeed(Day);
    }
    // Appends an entry to the list only. Rows change only through a later Rebuild or AddEntryNode.
    // The person name must match exactly, so "anna" entries stay out of Anna's rows.
    TDietEntry &add(const QString &text, int energy, TDietEntryKind kind = TDietEntryKind::Food, int amount = 0,
                    int day = Day, const QString &person = QStringLiteral("Anna"))
    {
        TDietEntry &entry = *entries.Add();
        entry.SetDate(day);
        entry.SetPersonName(person);
        entry.SetDescription(text);
        entry.SetEnergy(energy);
        entry.SetKind(kind);
        entry.SetAmount(amount);
        return entry;
    }
    // Dereferences at once, so this needs a Rebuild whose range includes Day.
    TDietRow &day() { return *rows.FindDateNode(Day, DietRow::DayImage); }
    // Column 3 of the day row is the day's balance in kJ: entries plus the negative basal rate.
    QString saldo() { return DietCellText(day(), 3, 0, KJ); }
};

} // namespace

// Even with no entries, Rebuild makes year, month and day rows plus a basal child.
TEST_F(DietRowsTest, OneDayWithoutEntriesHoldsItsBasalRateAndHidesWithoutValue)
{
    ASSERT_GT(need, 0);
    rows.Rebuild(entries, Day, Day);
    ASSERT_EQ(rows.Years().size(), 1u);
    const TDietRow &year = *rows.Years().front();
    EXPECT_EQ(year.Data.Texts[0], QStringLiteral("2025"));
    ASSERT_EQ(year.Children.size(), 1u);
    const TDietRow &month = *year.Children.front();
    EXPECT_EQ(month.Data.Texts[0], QStringLiteral("März"));
    ASSERT_EQ(month.Children.size(), 1u);
    const TDietRow &dayRow = *month.Children.front();
    EXPECT_EQ(dayRow.Data.Texts[0], QStringLiteral("05.03.2025"));
    ASSERT_EQ(dayRow.Children.size(), 1u);
    const TDietRow &basal = *dayRow.Children.front();
    EXPECT_EQ(DietCellText(basal, 0, 0, KJ), QStringLiteral("Grundumsatz"));
    EXPECT_EQ(DietCellText(basal, 1, 0, KJ), SignedEnergyText(-need, 0, KJ));
    // Pins the number format: the sign is kept and thousands are grouped by a dot.
    EXPECT_EQ(SignedEnergyText(-7000, 0, KJ), QStringLiteral("-7.000 kJ"));
    EXPECT_EQ(DietRowImage(basal), DietRow::BasalImage);

    // With false nothing hides. With true, this basal-only day hides and its month and year hide
    // with it.
    rows.UpdateVisibility(entries, false);
    EXPECT_FALSE(year.Hidden);
    rows.UpdateVisibility(entries, true);
    EXPECT_TRUE(dayRow.Hidden);
    EXPECT_TRUE(month.Hidden);
    EXPECT_TRUE(year.Hidden);
}

TEST_F(DietRowsTest, DaySumsColourTheDayAndDecideItsVisibility)
{
    const struct {
        int intake;
        QString saldo;
        QColor color;
        bool hiddenWithoutValue;
    } cases[] = {
        {need + 2000, QStringLiteral("0 kJ"), DietRow::White, false},
        {need + 2500, QStringLiteral("+500 kJ"), DietRow::Surplus, false},
        {need + 1000, QStringLiteral("-1.000 kJ"), DietRow::Deficit, false},
        // Entries that cancel out leave only the basal rate.
        {2000, SignedEnergyText(-need, 0, KJ), DietRow::Deficit, true},
    };
    // Worked balance, intake plus -2000 for running minus need. need+2000 gives 0 and White.
    // need+2500 gives +500 and Surplus. need+1000 gives -1000 and Deficit. 2000 gives -need and
    // Deficit.
    for (const auto &c : cases) {
        entries.Clear();
        add(QStringLiteral("Essen"), c.intake);
        add(QStringLiteral("Laufen"), -2000, TDietEntryKind::Activity, 60);
        rows.Rebuild(entries, Day, Day);
        EXPECT_EQ(saldo(), c.saldo) << c.intake;
        EXPECT_EQ(day().Data.Color, c.color) << c.intake;
        rows.UpdateVisibility(entries, true);
        // Only the last case hides, because there the entries cancel and only the basal rate is
        // left.
        EXPECT_EQ(day().Hidden, c.hiddenWithoutValue) << c.intake;
    }
}

TEST_F(DietRowsTest, DaysWithOnlyTheBasalRateCountOnlyWithFullCalculation)
{
    // Two days, neither of them with entries yet.
    rows.Rebuild(entries, Day, Day + 1);
    const TDietRow &month = *rows.Years().front()->Children.front();
    // A basal-only day is not Checked, shows no balance, and adds nothing to its month.
    EXPECT_FALSE(day().Checked);
    EXPECT_EQ(saldo(), QString());
    EXPECT_EQ(month.Energy(), 0);

    // A real entry makes the day count.
    TDietRow *entry = rows.AddEntryNode(add(QStringLiteral("Joggen"), -900, TDietEntryKind::Activity, 45), false);
    EXPECT_TRUE(day().Checked);
    // RecalcNode on the day row carries the new sum up. Month and year become -900 - need.
    rows.RecalcNode(*entry->Parent);
    EXPECT_EQ(month.Energy(), -900 - need);
    EXPECT_EQ(rows.Years().front()->Energy(), -900 - need);

    // With full calculation, the basal-only 6th counts too, so its need is also subtracted.
    rows.SetFullCalculation(true);
    rows.Rebuild(entries, Day, Day + 1);
    EXPECT_EQ(rows.Years().front()->Children.front()->Energy(), -900 - need - rows.EnergyNeed(Day + 1));
    // Only one year exists here, so the total equals that year's energy.
    EXPECT_EQ(rows.Total(), rows.Years().front()->Energy());
}

TEST_F(DietRowsTest, EntryRowsShowAmountsImagesAndTheChosenUnit)
{
    // Activity amounts are minutes: 90 shows as "01:30 Std.".
    add(QStringLiteral("Joggen"), -500, TDietEntryKind::Activity, 90);
    add(QStringLiteral("Pizza"), 3000, TDietEntryKind::Recipe, 2);
    add(QStringLiteral("Apfel"), 4187, TDietEntryKind::Food, 150).SetAmountIsWeight(1);
    // Amount 0 adds no prefix. Positive activity energy gets the free-intake image.
    add(QStringLiteral("Saft"), 200, TDietEntryKind::Activity);
    // A different-case name keeps "Fremdes" out of Anna's rows.
    add(QStringLiteral("Fremdes"), 100, TDietEntryKind::Food, 0, Day, QStringLiteral("anna"));
    rows.Rebuild(entries, Day, Day);
    QStringList texts;
    for (const auto &child : day().Children)
        texts << DietCellText(*child, 0, 0, KJ);
    // Sorted by energy: basal rate and consumption first.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Grundumsatz"), QStringLiteral("01:30 Std. Joggen"),
                                  QStringLiteral("Saft"), QStringLiteral("2 Port. Pizza"),
                                  QStringLiteral("150 g Apfel")}));
    // Ascending energy: basal (-need), -500, 200, 3000, 4187. That puts juice at 2 and apple at 4.
    const TDietRow &juice = *day().Children[2];
    EXPECT_EQ(DietRowImage(juice), DietRow::FreeIntakeImage);
    const TDietRow &apple = *day().Children[4];
    EXPECT_EQ(DietCellText(apple, 2, 0, KJ), QStringLiteral("4.187 kJ"));
    // Unit column 1 gives 4187 kJ as 1.000 kCal. Entry rows leave column 1 empty.
    EXPECT_EQ(DietCellText(apple, 2, 1, QStringLiteral("kCal")), QStringLiteral("1.000 kCal"));
    EXPECT_EQ(DietCellText(apple, 1, 0, KJ), QString());
    // The display unit leaves the stored energy unchanged.
    EXPECT_EQ(entries.Items(2)->Energy(), 4187);

    // Descending order followed by Sort puts the largest energy, the apple, first.
    rows.SetDescending(true);
    rows.Sort();
    EXPECT_EQ(DietCellText(*day().Children.front(), 0, 0, KJ), QStringLiteral("150 g Apfel"));
}

TEST_F(DietRowsTest, CutEntriesAndEmptyRangesShowNothing)
{
    TDietEntry &cut = add(QStringLiteral("Kuchen"), 1500);
    rows.Rebuild(entries, Day, Day);
    // A cut entry keeps its row, but the row hides even when the flag is false.
    cut.SetVisible(false);
    rows.UpdateVisibility(entries, false);
    ASSERT_NE(rows.FindEntryNode(cut), nullptr);
    EXPECT_TRUE(rows.FindEntryNode(cut)->Hidden);

    // An end before the start, a missing start, or no person each give an empty tree.
    rows.Rebuild(entries, Day, Day - 1);
    EXPECT_TRUE(rows.Years().empty());
    rows.Rebuild(entries, std::nullopt, Day);
    EXPECT_TRUE(rows.Years().empty());
    rows.SetPerson(nullptr);
    rows.Rebuild(entries, Day, Day);
    EXPECT_TRUE(rows.Years().empty());
}
