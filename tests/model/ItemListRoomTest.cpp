/*
 * Checks how owned item lists take room. TOwnedItems reserves exactly the room a batch asks for,
 * ignores requests of zero or less, and grows by at least half when asked for one item at a time,
 * without moving the items it already holds. The second test gives ingredient, operation and
 * identifier lists a block whose leading count is far larger than the records behind it. Each load
 * must stop at the real records and must not size its room by that count.
 */
#include "model/DataList.h"
#include "model/FileHeader.h"
#include "model/Identifier.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Operation.h"
#include "model/OperationList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

struct TNamedItem {
    explicit TNamedItem(int number) : Number(number) {}
    int Number;
};

TEST(OwnedItems, ReservedRoomFitsABatchAndManySmallBatchesStillGrowByHalves)
{
    TOwnedItems<TNamedItem> items;
    // A negative request is ignored rather than failing, so the room stays at zero.
    items.Reserve(-3);
    EXPECT_EQ(items.Capacity(), 0);
    items.Reserve(12);
    EXPECT_EQ(items.Capacity(), 12);
    const TNamedItem *first = items.Append(std::make_unique<TNamedItem>(0));
    for (int i = 1; i < 12; ++i)
        items.Append(std::make_unique<TNamedItem>(i));
    EXPECT_EQ(items.Capacity(), 12);
    // Zero asks for nothing, so the twelve-item room stays as it is.
    items.Reserve(0);
    EXPECT_EQ(items.Capacity(), 12);
    // A second batch at least half the list gets its room exactly.
    items.Reserve(6);
    EXPECT_EQ(items.Capacity(), 18);
    // The first item keeps its address after the room grew from 12 to 18.
    EXPECT_EQ(items.At(0), first);

    // One item at a time: the room grows by half at least, never item by item.
    std::set<int> capacities;
    for (int i = 12; i < 2000; ++i) {
        items.Reserve(1);
        items.Append(std::make_unique<TNamedItem>(i));
        capacities.insert(items.Capacity());
    }
    // Growing by half from 18 reaches 2000 in about a dozen steps (18, 27, 40, 60, … 1531, 2296),
    // so 16 distinct capacities leave slack. Growing item by item would give close to two
    // thousand.
    EXPECT_LE(capacities.size(), 16U);
    for (int i = 0; i < items.Count(); ++i)
        ASSERT_EQ(items.At(i)->Number, i);
}

// A block whose count claims far more records than its bytes hold reads the
// records there are, and the list takes no more room than they need.
TEST(ItemListLoad, CountBeyondTheBytesReadsTheRecordsThereAre)
{
    const QString version = ProgramFileVersion();
    const auto block = [](const std::function<void(BinaryWriter &)> &writeRecords) {
        BinaryWriter writer;
        // 0x7FFFFFFF is the largest int32, written as the count ahead of only three records.
        writer.writeInt32(0x7FFFFFFF);
        writeRecords(writer);
        return writer.bytes();
    };
    {
        TIngredientList written;
        written.Add()->SetName(QStringLiteral("Mehl"));
        written.Add()->SetName(QStringLiteral("Salz"));
        written.Add()->SetName(QStringLiteral("Zucker"));
        BinaryReader reader(block([&written](BinaryWriter &writer) {
            for (int i = 0; i < written.Count(); ++i)
                written.Items(i)->WriteToStream(writer);
        }));
        TIngredientList list;
        EXPECT_TRUE(list.LoadFromStream(reader, version));
        ASSERT_EQ(list.Count(), 3);
        EXPECT_EQ(list.Items(1)->Name(), QStringLiteral("Salz"));
        // The room matches the three records read, not the claimed count.
        EXPECT_EQ(list.Capacity(), 3);
    }
    {
        TOperationList written;
        written.Add()->SetText(QStringLiteral("Rühren"));
        written.Add()->SetText(QStringLiteral("Backen"));
        written.Add()->SetText(QStringLiteral("Kühlen"));
        BinaryReader reader(block([&written](BinaryWriter &writer) {
            for (int i = 0; i < written.Count(); ++i)
                written.Items(i)->WriteToStream(writer);
        }));
        TOperationList list;
        EXPECT_TRUE(list.LoadFromStream(reader, version));
        ASSERT_EQ(list.Count(), 3);
        EXPECT_EQ(list.Items(1)->Text(), QStringLiteral("Backen"));
        EXPECT_EQ(list.Capacity(), 3);
    }
    {
        BinaryReader reader(block([](BinaryWriter &writer) {
            writer.writeExtended(45000.5);
            writer.writeExtended(45001.5);
            writer.writeExtended(45002.5);
        }));
        TIDList list;
        EXPECT_TRUE(list.LoadFromStream(reader));
        ASSERT_EQ(list.Count(), 3);
        // The identifier list reads 10-byte extended values the same way and stops after the
        // third.
        EXPECT_EQ(list.Items(1), 45001.5);
    }
}

}
