/*
 * Tests a list of dated weighings: the weight on a given day, found from neighbouring entries and
 * linearly interpolated between them; lookup and deletion by date and index; and a binary save and
 * load. The fixture pins Clock to a fixed noon so that "today" is the same on every run, and
 * clears the time source afterwards. weigh appends one entry, given as a day number and grams.
 */
#include "model/Weight.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"

#include <gtest/gtest.h>

namespace {

const QDateTime WeightsTime(QDate(2024, 3, 12), QTime(12, 0));

class PersonWeights : public ::testing::Test
{
protected:
    void SetUp() override { Clock::setTimeSource([] { return WeightsTime; }); }
    // An empty time source is set back so that later tests do not see the pinned time.
    void TearDown() override { Clock::setTimeSource({}); }

    static void weigh(TWeightList &list, std::int32_t day, std::int32_t grams)
    {
        TWeightData *entry = list.Add();
        entry->SetDate(day);
        entry->SetWeight(grams);
    }

    // Taken straight from WeightsTime rather than through Clock, so it is correct even though
    // members are initialised before SetUp runs.
    const std::int32_t today = std::int32_t(DateTimeValue::fromDate(WeightsTime.date()));
};

}

TEST_F(PersonWeights, WeightOnADay)
{
    TWeightList weights;
    EXPECT_EQ(weights.WeightAt(today), 0);

    const std::int32_t d = today - 30;
    weigh(weights, d, 80000);
    weigh(weights, d + 10, 81000);
    struct Case {
        std::int32_t day;
        std::int32_t grams;
    };
    // Between d (80000) and d+10 (81000), day d+5 lies halfway and gives 80500, and d+3 gives
    // 80000 + 1000·3/10 = 80300.
    const Case cases[] = {
        {d + 5, 80500}, {d + 3, 80300}, {d, 80000}, {d + 10, 81000},
        // Only earlier weighings: the latest; only later ones: the earliest.
        {d + 20, 81000}, {d - 5, 80000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(weights.WeightAt(c.day), c.grams) << c.day - d;

    // A weighing dated tomorrow is no later neighbour; day 0 is no earlier one.
    TWeightList ahead;
    weigh(ahead, today + 1, 70000);
    weigh(ahead, 0, 60000);
    EXPECT_EQ(ahead.WeightAt(today), 0);
    EXPECT_EQ(ahead.NextAfter(today), nullptr);
    EXPECT_EQ(ahead.PrevBefore(today), nullptr);
    // Day 0 and tomorrow are both ignored, so for today−10 the only usable weighing is the later
    // one at today−2.
    weigh(ahead, today - 2, 71000);
    EXPECT_EQ(ahead.WeightAt(today), 71000);
    EXPECT_EQ(ahead.WeightAt(today - 10), 71000);
}

TEST_F(PersonWeights, InterpolationRoundsHalvesToEven)
{
    const std::int32_t d = today - 30;
    struct Case {
        std::int32_t first;
        std::int32_t second;
        std::int32_t between;
    };
    // Rounding applies to the interpolated step, not to the sum: 80001 + round(0.5 → 0) = 80001,
    // and 80001 + round(1.5 → 2) = 80003.
    const Case cases[] = {
        {80001, 80002, 80001}, // + 0,5
        {80001, 80004, 80003}, // + 1,5
        {80000, 79999, 80000}, // - 0,5
    };
    for (const Case &c : cases) {
        TWeightList weights;
        weigh(weights, d, c.first);
        weigh(weights, d + 2, c.second);
        EXPECT_EQ(weights.WeightAt(d + 1), c.between) << c.first << " " << c.second;
    }
}

TEST_F(PersonWeights, ListOperationsAndBlock)
{
    TWeightList weights;
    weigh(weights, 100, 60000);
    weigh(weights, 90, 61000);
    weigh(weights, 100, 62000);
    // With two entries dated 100 (indices 0 and 2), the later index is expected.
    EXPECT_EQ(weights.IndexOfDate(100), 2);
    EXPECT_EQ(weights.FindByDate(90)->Weight(), 61000);
    EXPECT_TRUE(weights.Exists(90));
    EXPECT_FALSE(weights.Exists(91));
    // An index past the end is expected to be ignored, so only Delete(0) removes an entry. That
    // leaves 90/61000 and 100/62000.
    weights.Delete(3);
    weights.Delete(0);
    EXPECT_EQ(weights.Count(), 2);
    EXPECT_EQ(weights.Items(2), nullptr);

    BinaryWriter writer;
    weights.SaveToStream(writer);
    // The expected size for two entries is a 4-byte prefix plus 8 bytes per entry.
    EXPECT_EQ(writer.size(), 4 + 2 * 8);
    TWeightList loaded;
    BinaryReader reader(writer.bytes());
    ASSERT_TRUE(loaded.LoadFromStream(reader, QStringLiteral("4.9.1")));
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Items(0)->Date(), 90);
    EXPECT_EQ(loaded.Items(1)->Weight(), 62000);
    EXPECT_EQ(loaded.Items(1)->Owner(), &loaded);

    // An entry cut short stays as far as it was read.
    BinaryReader cut(writer.bytes().left(writer.size() - 2));
    // Loading replaces the earlier contents, and the entry cut short keeps the date it read before
    // the stream ended.
    EXPECT_FALSE(loaded.LoadFromStream(cut, QStringLiteral("4.9.1")));
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Items(1)->Date(), 100);

    TWeightList copy;
    weigh(copy, 1, 1);
    // Assign drops the day-1 entry and takes the source's two entries.
    copy.Assign(weights);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Items(0)->Date(), 90);
}
