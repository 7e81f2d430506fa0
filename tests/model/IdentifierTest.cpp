/*
 * Tests identifiers held as doubles. SameID compares them only inside a valid range and within a
 * small tolerance. NewID derives identifiers from the Clock time source plus an item count.
 * TIDList is an ordered list with its text and binary stream forms. A fixed clock makes NewID
 * deterministic and must be reset afterwards.
 */
#include "model/Identifier.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

// Equal values still differ by SameID when outside the range: 0, 1, negatives and 2958466 are all
// false. Inside the range, 5e-11 apart still matches, while 2e-10 apart does not.
TEST(Identifier, SameIDHoldsOnlyInsideItsRangeAndTolerance)
{
    struct Case {
        double a, b;
        bool same;
    };
    const Case cases[] = {
        {0, 0, false},
        {1, 1, false},
        {1.0000001, 1.0000001, true},
        {45000, 45000, true},
        {45000, 45000 + 5e-11, true},
        {45000, 45000 + 2e-10, false},
        {-45000, -45000, false},
        // Past 2036 identifiers still compare equal to themselves.
        {50000, 50000, true},
        {2958465.5, 2958465.5, true},
        {2958466, 2958466, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SameID(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST(Identifier, NewIDsOfOneListDifferByTheItemCount)
{
    // Fixing the clock gives 45363.5 for the fixed noon. NewID(n) adds n, so identifiers made for
    // items 0 and 1 of one list differ by exactly 1. The empty source restores the real clock for
    // later tests.
    Clock::setTimeSource([] { return QDateTime(QDate(2024, 3, 12), QTime(12, 0)); });
    EXPECT_EQ(NewID(), 45363.5);
    EXPECT_EQ(NewID(1) - NewID(0), 1.0);
    Clock::setTimeSource({});
}

// Trace: after the inserts the list is [45001.5, 45000.5, 45001.5], and IndexOf returns the last
// match, 2. After Add(0) and SetItem(3, 45002), Delete(0) leaves [45000.5, 45001.5, 45002].
// SetItem(9), Delete(-1) and Items(4) fall out of range and are ignored or give NoID.
TEST(IDList, KeepsOrderAndFindsTheLastEqualEntry)
{
    TIDList list;
    EXPECT_EQ(list.Add(45000.5), 0);
    EXPECT_EQ(list.Add(45001.5), 1);
    list.Insert(0, 45001.5);
    list.Insert(5, 1.0); // out of range: ignored
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.IndexOf(45001.5), 2);
    EXPECT_EQ(list.IndexOf(0), -1);
    list.Add(0);
    EXPECT_EQ(list.IndexOf(0), -1); // 0 is never found
    EXPECT_EQ(list.Items(3), 0.0);
    EXPECT_EQ(list.Items(4), NoID);
    list.SetItem(3, 45002);
    list.SetItem(9, 45003);
    list.Delete(-1);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(0), 45000.5);
    EXPECT_EQ(list.Items(2), 45002.0);
}

TEST(IDList, TextFormUsesTheGermanCommaAndSemicolons)
{
    TIDList list;
    EXPECT_EQ(list.GetText(), QString());
    list.Add(45000.25);
    EXPECT_EQ(list.GetText(), QStringLiteral("45000,25"));
    list.Add(45001.5);
    EXPECT_EQ(list.GetText(), QStringLiteral("45000,25;45001,5"));

    TIDList read;
    // Entries that are not valid identifiers ("abc", "0", "-3") are dropped, and "45001/2" is read
    // as the quotient 22500.5.
    read.SetText(QStringLiteral("45000,5;abc;0;-3;45001/2"));
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.Items(0), 45000.5);
    EXPECT_EQ(read.Items(1), 22500.5);

    // Fifteen digits keep an identifier the same by SameID.
    TIDList precise;
    // Both values carry more than fifteen significant digits, so the text form must round only
    // within SameID's tolerance.
    precise.Add(45363.123456789012);
    precise.Add(45363.987654321098);
    TIDList copy;
    copy.SetText(precise.GetText());
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_TRUE(SameID(copy.Items(0), precise.Items(0)));
    EXPECT_TRUE(SameID(copy.Items(1), precise.Items(1)));
}

TEST(IDList, StreamFormIsCountAndTenBytesEach)
{
    TIDList list;
    list.Add(45000.5);
    list.Add(2.0);
    BinaryWriter writer;
    // Layout: a 4-byte little-endian count, then 10 bytes per identifier, giving 4 + 2 * 10 = 24.
    ASSERT_TRUE(list.SaveToStream(writer));
    ASSERT_EQ(writer.size(), 4 + 2 * 10);
    EXPECT_EQ(writer.bytes().left(4), QByteArray("\x02\0\0\0", 4));
    // 2.0 as an x87 extended: mantissa 0x8000000000000000, exponent 0x4000.
    EXPECT_EQ(writer.bytes().mid(14), QByteArray("\0\0\0\0\0\0\0\x80\x00\x40", 10));

    TIDList read;
    BinaryReader reader(writer.bytes());
    ASSERT_TRUE(read.LoadFromStream(reader));
    EXPECT_EQ(read, list);
}

TEST(IDList, StreamShorterThanItsCount)
{
    BinaryWriter writer;
    // The count claims 5 while only three extended values follow. Loading stops at the end of data
    // and succeeds with 3.
    writer.writeInt32(5);
    for (int i = 0; i < 3; ++i)
        writer.writeExtended(45000 + i);

    TIDList list;
    BinaryReader whole(writer.bytes());
    EXPECT_TRUE(list.LoadFromStream(whole));
    EXPECT_EQ(list.Count(), 3);

    // Four extra zero bytes start a fourth entry that ends mid-value. The load fails and the list
    // holds three entries.
    BinaryReader cut(writer.bytes() + QByteArray(4, '\0'));
    EXPECT_FALSE(list.LoadFromStream(cut));
    EXPECT_EQ(list.Count(), 3);
}
