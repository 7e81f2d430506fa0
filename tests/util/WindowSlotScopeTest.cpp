/*
 * Checks TWindowSlotScope, which fills function slots and service pointers and, when emptied or
 * destroyed, takes back only those still holding what it put there. Moving a scope and Adopt hand
 * its filled slots on.
 */
#include "util/WindowSlotScope.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct TSlotsForTest {
    std::function<int()> Count;
    std::function<void(int)> Store;
};

// The virtual destructor makes the service type polymorphic; the provider derives from it, so Fill
// writes a derived pointer into a base pointer.
struct TServiceForTest {
    virtual ~TServiceForTest() = default;
};
struct TProviderForTest : TServiceForTest {};

} // namespace

TEST(WindowSlotScope, FilledSlotsCallThroughAndAreEmptiedWhenTheScopeGoes)
{
    TSlotsForTest slots;
    int stored = 0;
    {
        TWindowSlotScope scope;
        scope.Fill(slots.Count, [] { return 3; });
        scope.Fill(slots.Store, [&stored](int value) { stored = value; });
        ASSERT_TRUE(slots.Count && slots.Store);
        EXPECT_EQ(slots.Count(), 3);
        slots.Store(7);
        EXPECT_EQ(stored, 7);
    }
    EXPECT_FALSE(slots.Count);
    EXPECT_FALSE(slots.Store);
}

// A provider that came later keeps its slot when the earlier one goes, so two
// recipe editors in a row never leave the second without its slots.
TEST(WindowSlotScope, ASlotFilledSinceByAnotherScopeStays)
{
    TSlotsForTest slots;
    auto first = std::make_unique<TWindowSlotScope>();
    first->Fill(slots.Count, [] { return 1; });
    first->Fill(slots.Store, [](int) {});
    TWindowSlotScope second;
    second.Fill(slots.Count, [] { return 2; });
    // Destroying first empties Store, which still holds its function, but not Count, which second
    // has since refilled.
    first.reset();
    ASSERT_TRUE(slots.Count);
    EXPECT_EQ(slots.Count(), 2);
    EXPECT_FALSE(slots.Store);
    // A slot filled by hand since is not the scope's either.
    slots.Count = [] { return 4; };
    second.Empty();
    ASSERT_TRUE(slots.Count);
    EXPECT_EQ(slots.Count(), 4);
}

TEST(WindowSlotScope, MovingAndAdoptingHandOnWhatWasFilled)
{
    TSlotsForTest slots;
    TWindowSlotScope held;
    {
        TWindowSlotScope made;
        made.Fill(slots.Count, [] { return 5; });
        TWindowSlotScope moved(std::move(made));
        TWindowSlotScope adopted;
        adopted.Fill(slots.Store, [](int) {});
        held = std::move(moved);
        // held now owns Count through the move chain and Store through Adopt, so destroying made,
        // moved and adopted at the block's end leaves both slots filled.
        held.Adopt(std::move(adopted));
    }
    EXPECT_TRUE(slots.Count && slots.Store);
    held.Empty();
    EXPECT_FALSE(slots.Count || slots.Store);
}

TEST(WindowSlotScope, AServicePointerIsTakenBackOnlyWhileItPointsAtItsProvider)
{
    TProviderForTest first;
    TProviderForTest second;
    TServiceForTest *service = nullptr;
    {
        TWindowSlotScope scope;
        scope.Fill(service, &first);
        EXPECT_EQ(service, &first);
    }
    EXPECT_EQ(service, nullptr);
    {
        TWindowSlotScope scope;
        scope.Fill(service, &first);
        // Pointed elsewhere before the scope ends, the pointer is not reset to null.
        service = &second;
    }
    EXPECT_EQ(service, &second);
}
