/*
 * Checks that TPacedProgress moves a progress box only a few times per TPacedProgress::Interval
 * milliseconds while counting every step. It also checks that it stops at the box maximum and
 * works without a box. CountingBox counts SetPosition calls on top of the silent box.
 */
#include "util/PacedProgress.h"

#include "SilentProgressBox.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Counts how often the bar was moved, the costly part of a real box.
class CountingBox : public TSilentProgressBox {
public:
    // A large maximum keeps the 100,002 steps below the cap, so Position reflects the full count.
    CountingBox() { SetMax(1'000'000); }
    void SetPosition(int position) override
    {
        TSilentProgressBox::SetPosition(position);
        ++Moves;
    }

    int Moves = 0;
};

} // namespace

TEST(PacedProgress, MovesTheBoxAFewTimesASecondAndEndsAtTheCount)
{
    CountingBox box;
    TPacedProgress paced(&box);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(paced.StepIt()) << "the first step shows at once";
    EXPECT_EQ(box.Position(), 1);
    for (int i = 1; i < 100'000; ++i)
        (void)paced.StepIt();
    const qint64 elapsed = clock.elapsed();
    // The +2 allows for the immediate first move and for one interval that had only partly
    // elapsed.
    EXPECT_LE(box.Moves, elapsed / TPacedProgress::Interval + 2) << "in " << elapsed << " ms";
    EXPECT_LE(box.Position(), 100'000);

    QThread::msleep(TPacedProgress::Interval + 10);
    // After the interval, the next step shows 100,001, which includes every step held back before
    // it.
    EXPECT_TRUE(paced.StepIt()) << "a step after the interval moves the box";
    EXPECT_EQ(box.Position(), 100'001);
    (void)paced.StepIt();
    paced.ShowAll();
    EXPECT_EQ(box.Position(), 100'002);
}

TEST(PacedProgress, StopsAtTheMaximumAndCountsWithoutABox)
{
    CountingBox box;
    box.SetMax(3);
    TPacedProgress paced(&box);
    for (int i = 0; i < 10; ++i)
        (void)paced.StepIt();
    paced.ShowAll();
    EXPECT_EQ(box.Position(), 3);

    // Without a box, StepIt reports no move and ShowAll can still be called.
    TPacedProgress none(nullptr);
    EXPECT_FALSE(none.StepIt());
    none.ShowAll();
}
