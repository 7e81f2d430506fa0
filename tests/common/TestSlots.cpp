#include "TestSlots.h"

#include "util/WindowSlots.h"

TWindowSlotScope &TestSlots()
{
    // The slots are made first, so they outlive the scope that empties them.
    (void)WindowSlots();
    static TWindowSlotScope scope;
    return scope;
}
