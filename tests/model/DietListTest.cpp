/*
 * Tests the diet list on a fixed clock. It covers the block round trip of every stored field,
 * pre-4.02 records without amount fields, and counts that are too high, negative or cut short. It
 * also covers change notifications with update brackets, copies that get a new ID and the current
 * time, exact searches and deletion. The fixture counts OnChange calls in changes and restores the
 * real clock after each test.
 */
#include "model/DietList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"

#include "FixedTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class DietList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed clock makes the modification times known, so loads and copies can be compared
        // against them.
        Clock::setTimeSource([] { return FixedTime; });
        diet.SetOnChange({[this](TDietList &) { ++changes; }});
    }
    void TearDown() override { Clock::setTimeSource({}); }

    // Each call of this helper raises changes by exactly one, as ChangeEvents counts.
    TDietEntry *add(const char *person, std::int32_t day, const char *description, std::int32_t energy = 0)
    {
        TDietEntry *entry = diet.Add();
        entry->SetPersonName(QString::fromUtf8(person));
        entry->SetDate(day);
        entry->SetDescription(QString::fromUtf8(description));
        entry->SetEnergy(energy);
        return entry;
    }

    TDietList diet;
    int changes = 0;
};

QByteArray block(const TDietList &list)
{
    BinaryWriter writer;
    list.SaveToStream(writer);
    return writer.bytes();
}

// The current record without its amount fields: the layout before 4.02.
QByteArray oldRecord(const TDietEntry &entry)
{
    BinaryWriter writer;
    entry.WriteToStream(writer);
    QByteArray bytes = writer.bytes();
    // Removes the 5 bytes at offset 10, the amount fields, leaving OldRecordSize bytes.
    bytes.remove(10, 5);
    return bytes;
}

}

TEST_F(DietList, BlockRoundTripKeepsEveryStoredField)
{
    TDietEntry *entry = add("Anna", 45000, "Apfelstrudel", 1250);
    entry->SetAmount(250);
    entry->SetAmountIsWeight(1);
    entry->SetKind(TDietEntryKind::Recipe);
    entry->SetLinkID(44000.125);
    entry->SetVisible(false);
    add("Bernd", 45001, "Radfahren", -900);

    const QByteArray bytes = block(diet);
    // A block is a 4-byte count followed by one RecordSize record per entry.
    EXPECT_EQ(bytes.size(), 4 + 2 * TDietEntry::RecordSize);

    // The clock is moved three days on before loading. Equal Modified times then show that the
    // stored time is read back rather than stamped at load.
    Clock::setTimeSource([] { return FixedTime.addDays(3); });
    TDietList loaded;
    BinaryReader reader(bytes);
    ASSERT_TRUE(loaded.LoadFromStream(reader, QStringLiteral("4.9.1")));
    ASSERT_EQ(loaded.Count(), 2);
    const TDietEntry &copy = *loaded.Items(0);
    EXPECT_EQ(copy.ID(), entry->ID());
    EXPECT_EQ(copy.Amount(), 250);
    EXPECT_EQ(copy.AmountIsWeight(), 1);
    EXPECT_EQ(copy.Date(), 45000);
    EXPECT_EQ(copy.LinkID(), 44000.125);
    EXPECT_EQ(copy.PersonName(), QStringLiteral("Anna"));
    EXPECT_EQ(copy.Description(), QStringLiteral("Apfelstrudel"));
    EXPECT_EQ(copy.Kind(), TDietEntryKind::Recipe);
    EXPECT_EQ(copy.Energy(), 1250);
    // The stored change time is taken over; visibility is not stored.
    EXPECT_EQ(copy.Modified(), entry->Modified());
    EXPECT_TRUE(copy.Visible());
    EXPECT_EQ(loaded.Items(1)->Energy(), -900);
}

TEST_F(DietList, FilesBefore402HaveNoAmount)
{
    TDietEntry *entry = add("Anna", 45000, "Apfel", 220);
    entry->SetAmount(2);
    const QByteArray record = oldRecord(*entry);
    ASSERT_EQ(record.size(), TDietEntry::OldRecordSize);

    BinaryWriter writer;
    // The count and two old-layout records are written by hand. Version "4.01" selects the shorter
    // record, and atEnd shows each record used exactly OldRecordSize bytes.
    writer.writeInt32(2);
    writer.writeBytes(record + record);
    TDietList loaded;
    BinaryReader reader(writer.bytes());
    ASSERT_TRUE(loaded.LoadFromStream(reader, QStringLiteral("4.01")));
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Items(1)->Amount(), 0);
    EXPECT_EQ(loaded.Items(1)->Date(), 45000);
    EXPECT_EQ(loaded.Items(1)->Energy(), 220);
    EXPECT_TRUE(reader.atEnd());
}

TEST_F(DietList, ShortBlocks)
{
    add("Anna", 45000, "Apfel");
    add("Anna", 45001, "Birne");
    const QByteArray bytes = block(diet);

    struct Case {
        const char *name;
        QByteArray bytes;
        bool result;
        int count;
    };
    QByteArray moreCounted = bytes;
    // The count says 7 while only two records follow.
    moreCounted[0] = 7;
    const Case cases[] = {
        {"count above the records", moreCounted, true, 2},
        {"record cut short", bytes.left(bytes.size() - 5), false, 2},
        {"negative count", QByteArray("\xff\xff\xff\xff", 4) + bytes.mid(4), true, 0},
        {"no count", bytes.left(3), false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDietList list;
        BinaryReader reader(c.bytes);
        EXPECT_EQ(list.LoadFromStream(reader, QStringLiteral("4.9.1")), c.result);
        EXPECT_EQ(list.Count(), c.count);
    }
}

TEST_F(DietList, ChangeEvents)
{
    TDietEntry *entry = add("Anna", 45000, "Apfel");
    EXPECT_TRUE(entry->Visible());
    add("Anna", 45000, "Birne");
    add("Anna", 45000, "Kiwi");
    EXPECT_EQ(changes, 3);

    changes = 0;
    const QByteArray bytes = block(diet);
    diet.Clear();
    // Clear fires once for each of the three removed entries.
    EXPECT_EQ(changes, 3);

    changes = 0;
    BinaryReader reader(bytes);
    ASSERT_TRUE(diet.LoadFromStream(reader, QStringLiteral("4.9.1")));
    // Loading from a stream fires no change.
    EXPECT_EQ(changes, 0);

    // An update bracket announces its changes once, and nothing when there were none.
    diet.BeginUpdate();
    // An empty bracket fires nothing. The next bracket holds an add and a delete and fires exactly
    // once, at EndUpdate.
    diet.EndUpdate();
    EXPECT_EQ(changes, 0);
    diet.BeginUpdate();
    add("Bernd", 45002, "Laufen");
    diet.Delete(0);
    EXPECT_EQ(changes, 0);
    diet.EndUpdate();
    EXPECT_EQ(changes, 1);
    add("Bernd", 45002, "Schwimmen");
    EXPECT_EQ(changes, 2);
}

TEST_F(DietList, AssignCopiesTheContentUnderItsOwnIdentity)
{
    TDietEntry source;
    source.SetPersonName(QString(60, QLatin1Char('x')));
    source.SetDescription(QStringLiteral("Müsli"));
    source.SetAmount(3);
    source.SetKind(TDietEntryKind::Food);
    source.SetEnergy(800);
    source.SetVisible(false);
    // The 60-character name is cut to PersonNameWidth.
    EXPECT_EQ(source.PersonName().size(), TDietEntry::PersonNameWidth);

    Clock::setTimeSource([] { return FixedTime.addDays(1); });
    TDietEntry *copy = diet.AddCopy(source);
    // The copy gets a new ID, becomes visible and takes the clock's current time, one day on, as
    // its modification time. All other content is copied.
    EXPECT_NE(copy->ID(), source.ID());
    EXPECT_TRUE(copy->Visible());
    EXPECT_EQ(copy->Modified(), Clock::now());
    EXPECT_EQ(copy->PersonName(), source.PersonName());
    EXPECT_EQ(copy->Description(), QStringLiteral("Müsli"));
    EXPECT_EQ(copy->Amount(), 3);
    EXPECT_EQ(copy->Kind(), TDietEntryKind::Food);
    EXPECT_EQ(copy->Energy(), 800);
}

TEST_F(DietList, SearchesCompareExactly)
{
    TDietEntry *first = add("Anna", 45000, "Apfel");
    TDietEntry *last = add("Anna", 45000, "Apfel");
    add("Bernd", 45001, "Apfel");

    EXPECT_EQ(diet.FindByID(first->ID()), first);
    // nextafter gives the next larger double, and FindByID matches only the exact ID.
    EXPECT_EQ(diet.FindByID(std::nextafter(first->ID(), 1e9)), nullptr);
    // Of two identical entries, FindEntry returns the later. Name and description are compared
    // with case.
    EXPECT_EQ(diet.FindEntry(QStringLiteral("Anna"), 45000, QStringLiteral("Apfel")), last);
    EXPECT_EQ(diet.IndexOfEntry(QStringLiteral("anna"), 45000, QStringLiteral("Apfel")), -1);
    EXPECT_EQ(diet.FindEntry(QStringLiteral("Anna"), 45000, QStringLiteral("apfel")), nullptr);

    std::vector<TDietEntry *> found;
    EXPECT_EQ(diet.EntriesOfDate(45000, found), 2);
    // Entries come back in list order. Each search replaces what found held before, so a search
    // without a match leaves it empty.
    EXPECT_EQ(found, (std::vector<TDietEntry *>{first, last}));
    EXPECT_EQ(diet.EntriesOfPerson(QStringLiteral("Bernd"), found), 1);
    EXPECT_EQ(found.front(), diet.Items(2));
    EXPECT_EQ(diet.EntriesOfPerson(QStringLiteral("bernd"), found), 0);
    EXPECT_TRUE(found.empty());
}

TEST_F(DietList, DeletingEntries)
{
    add("Anna", 45000, "Apfel");
    TDietEntry *second = add("Anna", 45000, "Birne");
    changes = 0;
    // Index 5 is beyond the list. The deletion is ignored and fires no change.
    diet.Delete(5);
    EXPECT_EQ(changes, 0);
    // The entry's own Delete removes it from its list and fires one change.
    second->Delete();
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(diet.Count(), 1);
    EXPECT_EQ(diet.Items(0)->Description(), QStringLiteral("Apfel"));
    EXPECT_EQ(diet.Items(1), nullptr);

    TDietEntry alone;
    // Deleting an entry that belongs to no list leaves the diet list untouched.
    alone.Delete();
    EXPECT_EQ(diet.Count(), 1);
}
