/*
 * Tests TMenuList, the meal plan: its file save and load, the older record layouts, load and save
 * failures, OnChange notices, the setters' modified mark, look-ups, date spans, sorting and
 * deletion. The fixture fixes the clock so entry identifiers, which come from the creation time,
 * are predictable, and it records Modified at each OnChange. planFile builds a file from a header,
 * an entry count and raw records, and oldRecord writes a record of the nameless layouts. Together
 * they let loads be fed bytes that no current save would produce.
 */
#include "model/FileHeader.h"
#include "model/MenuList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"

#include "FixedTime.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Writes the bytes as a new file of that name and returns its path.
QString planOnDisk(const QString &name, const QByteArray &bytes)
{
    return TestEnvironment::writeTempFile(QStringLiteral("menu"), name, bytes);
}

class MenuList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Entry identifiers are taken from Clock::now(), so a fixed time makes them predictable
        // within each test.
        Clock::setTimeSource([] { return FixedTime; });
        plan.SetOnChange({[this](TMenuList &list) { changes.push_back(list.Modified()); }});
    }
    // Resetting the source keeps the fixed time from carrying over into other tests.
    void TearDown() override { Clock::setTimeSource({}); }

    TMenuListItem *add(std::int32_t day, TMeal meal = TMeal::Lunch,
                       TRecipeType course = TRecipeType::rtMainCourse)
    {
        // No recipe is linked; these tests look only at dates, meals, courses and identifiers.
        return plan.Add(nullptr, day, meal, course);
    }
    std::vector<std::int32_t> dates() const
    {
        std::vector<std::int32_t> result;
        for (int i = 0; i < plan.Count(); ++i)
            result.push_back(plan.Items(i)->Date());
        return result;
    }

    TMenuList plan;
    // The modified state each OnChange reported.
    std::vector<bool> changes;
};

QByteArray planFile(const char *version, int count, const QByteArray &records)
{
    BinaryWriter writer;
    writer.writeBytes(MakeFileHeader(QString::fromLatin1(version), FileKind::MealPlan));
    // The count is written as given, not taken from the records, so a file can claim more records
    // than follow it.
    writer.writeInt32(count);
    writer.writeBytes(records);
    return writer.bytes();
}

// A record of the older layouts: no name, the course byte only when asked.
QByteArray oldRecord(bool withCourse, std::uint8_t course, std::int32_t date, double id, std::uint8_t meal,
                     double recipeID)
{
    BinaryWriter writer;
    // Without the course byte the record is 25 bytes: date 4, identifier 10, meal 1, recipe
    // identifier 10.
    if (withCourse)
        writer.writeUInt8(course);
    writer.writeInt32(date);
    writer.writeExtended(id);
    writer.writeUInt8(meal);
    writer.writeExtended(recipeID);
    return writer.bytes();
}

}

TEST_F(MenuList, ThreeEntriesRoundTripWithTheirIdentifiers)
{
    add(45000, TMeal::Breakfast, TRecipeType::rtDrink);
    add(45001, TMeal::Supper, TRecipeType::rtDessert);
    TMenuListItem *third = add(45002, TMeal::LateSupper, TRecipeType::rtSnack);
    // Each entry's identifier is the creation time plus the entries before it.
    EXPECT_DOUBLE_EQ(third->ID(), Clock::now() + 2);

    const QString path = TestEnvironment::makeTempFolder(QStringLiteral("menu-save")) + QStringLiteral("/plan.men");
    ASSERT_EQ(plan.SaveToFile(path), TFileResult::Success);
    EXPECT_FALSE(plan.Modified());
    // 21 header bytes, the 4-byte count, then three records of 282 bytes: 871 bytes in all.
    EXPECT_EQ(QFileInfo(path).size(), 21 + 4 + 3 * 282);

    TMenuList loaded;
    ASSERT_EQ(loaded.LoadFromFile(path), TFileResult::Success);
    EXPECT_FALSE(loaded.Modified());
    ASSERT_EQ(loaded.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TMenuListItem &a = *plan.Items(i);
        const TMenuListItem &b = *loaded.Items(i);
        EXPECT_EQ(a.ID(), b.ID());
        EXPECT_EQ(a.Date(), b.Date());
        EXPECT_EQ(a.Meal(), b.Meal());
        EXPECT_EQ(a.Course(), b.Course());
        // Each loaded entry points back to the list that read it.
        EXPECT_EQ(b.Owner(), &loaded);
    }
}

TEST_F(MenuList, RecordBytesOfTheCurrentLayout)
{
    TMenuListItem *item = add(45000, TMeal::Supper, TRecipeType::rtDessert);
    BinaryWriter writer;
    item->WriteToStream(writer);
    const QByteArray bytes = writer.bytes();
    // 282 bytes: course 1 (1 for rtDessert here), date 4, identifier 10, meal 1, a 256-byte short
    // string for the name (length byte plus 255), then the 10-byte recipe identifier at 272.
    ASSERT_EQ(bytes.size(), TMenuListItem::RecordSize);
    EXPECT_EQ(bytes[0], char(1));
    BinaryReader reader(bytes);
    reader.skip(1);
    EXPECT_EQ(reader.readInt32(), 45000);
    EXPECT_EQ(reader.readExtended(), item->ID());
    // The meal byte, 4 for Supper.
    EXPECT_EQ(reader.readUInt8(), 4);
    EXPECT_EQ(reader.readShortString(255), QString());
    EXPECT_EQ(reader.pos(), 272);
    // No recipe was given, so its identifier is written as 0.
    EXPECT_EQ(reader.readExtended(), 0.0);
}

TEST_F(MenuList, OlderLayoutsRead)
{
    struct Case {
        const char *version;
        bool withCourse;
        std::uint8_t storedCourse;
        std::uint8_t expectedCourse;
    };
    // In 2.00 and 2.30 files a stored course of 9 reads as 0, while 6 there and 9 in a 3.00 file
    // are kept.
    const Case cases[] = {
        {"1.30", false, 0, 0},
        {"2.00", true, 9, 0},
        {"2.30", true, 9, 0},
        {"2.30", true, 6, 6},
        {"3.00", true, 9, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        // The same record goes in twice, so both entries claim identifier 44000.5.
        const QByteArray record = oldRecord(c.withCourse, c.storedCourse, 44000, 44000.5, 2, 43000.25);
        EXPECT_EQ(record.size(), c.withCourse ? 26 : 25);
        TMenuList list;
        ASSERT_EQ(list.LoadFromFile(planOnDisk(QStringLiteral("old.men"), planFile(c.version, 2, record + record))),
                  TFileResult::Success);
        ASSERT_EQ(list.Count(), 2);
        const TMenuListItem &item = *list.Items(1);
        EXPECT_EQ(std::uint8_t(item.Course()), c.expectedCourse);
        EXPECT_EQ(item.Date(), 44000);
        // The first of two records sharing an identifier keeps it, the second gets its own.
        EXPECT_EQ(list.Items(0)->ID(), 44000.5);
        EXPECT_FALSE(SameID(item.ID(), 44000.5));
        // Meal byte 2 reads as Brunch.
        EXPECT_EQ(item.Meal(), TMeal::Brunch);
        EXPECT_EQ(item.RecipeName(), QString());
        EXPECT_EQ(item.RecipeID(), 43000.25);
    }
}

TEST_F(MenuList, LoadResults)
{
    const QByteArray record = oldRecord(true, 1, 44000, 44000.5, 3, 0);
    struct Case {
        const char *name;
        QByteArray bytes;
        TFileResult result;
        int count;
    };
    const Case cases[] = {
        {"count above the records", planFile("3.00", 5, record + record), TFileResult::Success, 2},
        {"record cut short", planFile("3.00", 3, record + record + record.left(10)), TFileResult::SectionUnreadable, 2},
        {"count cut short", planFile("3.00", 0, {}).left(23), TFileResult::SectionUnreadable, 0},
        {"header cut short", planFile("3.00", 0, {}).left(20), TFileResult::ReadError, 0},
        {"other file kind", MakeFileHeader(QStringLiteral("4.9.1"), FileKind::ShoppingList), TFileResult::WrongKind, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TMenuList list;
        EXPECT_EQ(list.LoadFromFile(planOnDisk(QStringLiteral("bad.men"), c.bytes)), c.result);
        EXPECT_EQ(list.Count(), c.count);
    }
    TMenuList list;
    // A path that cannot be opened reports Missing.
    EXPECT_EQ(list.LoadFromFile(QStringLiteral("/nonexistent/plan.men")), TFileResult::Missing);
}

TEST_F(MenuList, FailedSaveKeepsThePlanModified)
{
    add(45000);
    // The folder does not exist, so the file cannot be created and the plan stays modified for a
    // later save.
    EXPECT_EQ(plan.SaveToFile(QStringLiteral("/nonexistent/folder/plan.men")), TFileResult::CannotCreate);
    EXPECT_TRUE(plan.Modified());
}

TEST_F(MenuList, ChangeEventReportsTransitionsOnly)
{
    plan.Clear();
    // Clearing an empty, unmodified plan is no change of state, so nothing is reported.
    EXPECT_TRUE(changes.empty());

    TMenuListItem *item = add(45000);
    add(45001);
    item->SetDate(45005);
    item->SetMeal(TMeal::Supper);
    // Four edits give a single report, because only the step from unmodified to modified is
    // signalled.
    EXPECT_EQ(changes, std::vector<bool>{true});

    plan.Clear();
    // Clear drops the entries and reports the return to unmodified.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(plan.Count(), 0);
}

TEST_F(MenuList, SettersMarkThePlanOnlyOnAChange)
{
    TMenuListItem *item = add(45000, TMeal::Lunch, TRecipeType::rtDessert);
    plan.SetModified(false);
    // Each setter given the value the entry already holds leaves the plan unmodified.
    item->SetDate(45000);
    item->SetMeal(TMeal::Lunch);
    item->SetCourse(TRecipeType::rtDessert);
    item->SetRecipe(nullptr);
    EXPECT_FALSE(plan.Modified());
    item->SetCourse(TRecipeType::rtStarter);
    EXPECT_TRUE(plan.Modified());
}

TEST_F(MenuList, LoadingReportsTheChangesOfClearAndAdd)
{
    const QByteArray record = oldRecord(true, 1, 44000, 44000.5, 3, 0);
    const QString path = planOnDisk(QStringLiteral("two.men"), planFile("3.00", 2, record + record));
    add(45000);
    ASSERT_EQ(plan.LoadFromFile(path), TFileResult::Success);
    // The add reports modified. Loading then clears (unmodified), adds the read entries (modified)
    // and ends unmodified again.
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));
}

TEST_F(MenuList, FindAllTakesEveryEntryOfDayAndCourseInPlanOrder)
{
    TMenuListItem *lunchDessert = add(45000, TMeal::Lunch, TRecipeType::rtDessert);
    TMenuListItem *supperDessert = add(45000, TMeal::Supper, TRecipeType::rtDessert);
    add(45000, TMeal::Supper, TRecipeType::rtMainCourse);
    add(45001, TMeal::Supper, TRecipeType::rtDessert);
    TMenuListItem *secondSupperDessert = add(45000, TMeal::Supper, TRecipeType::rtDessert);

    using Entries = std::vector<TMenuListItem *>;
    // TMeal::None matches any meal and the .75 fraction of the date is ignored, so all three
    // day-45000 desserts come back in plan order.
    EXPECT_EQ(plan.FindAll(TMeal::None, TRecipeType::rtDessert, 45000.75),
              (Entries{lunchDessert, supperDessert, secondSupperDessert}));
    EXPECT_EQ(plan.FindAll(TMeal::Supper, TRecipeType::rtDessert, 45000.0), (Entries{supperDessert, secondSupperDessert}));
    EXPECT_EQ(plan.FindAll(TMeal::Lunch, TRecipeType::rtDessert, 45000.0), Entries{lunchDessert});
    EXPECT_TRUE(plan.FindAll(TMeal::Breakfast, TRecipeType::rtDessert, 45000.0).empty());
    // A date far beyond every entry matches nothing.
    EXPECT_TRUE(plan.FindAll(TMeal::None, TRecipeType::rtDessert, 1e300).empty());
}

TEST_F(MenuList, DatesMealsAndSpan)
{
    // An empty plan reports -50000 for both ends and a span of 0.
    EXPECT_EQ(plan.FirstDate(), -50000);
    EXPECT_EQ(plan.LastDate(), -50000);
    EXPECT_EQ(plan.DaySpan(), 0);

    add(100, TMeal::Lunch);
    add(102, TMeal::Supper);
    add(101, TMeal::Lunch);
    EXPECT_EQ(plan.FirstDate(), 100);
    EXPECT_EQ(plan.LastDate(), 102);
    // The span counts both ends: 102 - 100 + 1 = 3, whatever order the entries were added in.
    EXPECT_EQ(plan.DaySpan(), 3);
    EXPECT_TRUE(plan.HasMeal(TMeal::Supper));
    EXPECT_FALSE(plan.HasMeal(TMeal::Breakfast));

    // A plan over more days than 16 bits count does not wrap to a short one.
    add(100 + 70000);
    // 70100 - 100 + 1 = 70001, beyond the 65535 that 16 bits hold.
    EXPECT_EQ(plan.DaySpan(), 70001);
}

TEST_F(MenuList, SortByDateIsStableAndKeepsTheModifiedMark)
{
    TMenuListItem *first = add(5, TMeal::Breakfast);
    add(3);
    const TItemID laterFive = add(5, TMeal::Supper)->ID();
    add(1);
    plan.SetModified(false);
    changes.clear();

    plan.SortByDate();
    EXPECT_EQ(dates(), (std::vector<std::int32_t>{1, 3, 5, 5}));
    // The sort is stable: the Breakfast entry of day 5 stays ahead of the Supper one added after
    // it.
    EXPECT_EQ(plan.Items(2)->Meal(), TMeal::Breakfast);
    EXPECT_EQ(plan.Items(3)->ID(), laterFive);
    // The entry objects stay at their positions and exchange contents.
    EXPECT_EQ(plan.Items(0), first);
    EXPECT_FALSE(plan.Modified());
    // Sorting neither marks the plan modified nor fires OnChange.
    EXPECT_TRUE(changes.empty());
}

TEST_F(MenuList, DeletingEntries)
{
    add(10);
    add(11);
    const TItemID middle = add(10)->ID();
    add(12);
    plan.SetModified(false);

    // Index 4 of four entries and -1 lie outside the list, and no entry has day 99, so nothing is
    // removed and the plan stays unmarked.
    plan.Delete(4);
    plan.Delete(-1);
    plan.DeleteDate(99);
    EXPECT_FALSE(plan.Modified());

    // Both entries of day 10 go, including the one added third.
    plan.DeleteDate(10);
    EXPECT_EQ(dates(), (std::vector<std::int32_t>{11, 12}));
    EXPECT_TRUE(plan.Modified());
    EXPECT_EQ(plan.FindByID(middle), nullptr);

    const TItemID id = plan.Items(1)->ID();
    EXPECT_EQ(plan.IndexOfID(id), 1);
    // An entry removes itself from the plan that owns it.
    plan.FindByID(id)->Delete();
    EXPECT_EQ(dates(), (std::vector<std::int32_t>{11}));

    TMenuListItem alone;
    // An entry with no owning list has nothing to leave, so the plan is untouched.
    alone.Delete();
    EXPECT_EQ(plan.Count(), 1);
}

TEST_F(MenuList, CopiesKeepOrDropTheIdentifier)
{
    TMenuListItem *source = add(45000, TMeal::Supper, TRecipeType::rtDrink);
    TMenuList other;
    TMenuListItem *copy = other.AddCopy(*source);
    // AddCopy keeps the source's identifier and marks the receiving plan modified.
    EXPECT_EQ(copy->ID(), source->ID());
    EXPECT_TRUE(other.Modified());

    // Moving the clock a day gives the new entry an identifier different from the source's.
    Clock::setTimeSource([] { return FixedTime.addDays(1); });
    TMenuListItem assigned;
    const TItemID own = assigned.ID();
    assigned.AssignFrom(*source);
    // AssignFrom copies meal and course but keeps the entry's own identifier.
    EXPECT_EQ(assigned.ID(), own);
    EXPECT_EQ(assigned.Course(), TRecipeType::rtDrink);
    EXPECT_EQ(assigned.Meal(), TMeal::Supper);
}
