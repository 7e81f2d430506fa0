#pragma once

#include <span>

struct TWindowSlots;

// One slot of TWindowSlots by its provider and name ("Foods.EditFood"), so
// that a check can walk all of them.
struct TWindowSlotEntry {
    const char *Name;
    bool (*Filled)(const TWindowSlots &windowSlots);
};

// Every slot of TWindowSlots, provider by provider in declaration order; a
// slot added there without its line here does not compile.
[[nodiscard]] std::span<const TWindowSlotEntry> WindowSlotTable();
