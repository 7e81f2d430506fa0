#pragma once

#include <cstddef>

// Memory for the items a recipe holds by the dozen (ingredients, steps): fixed
// blocks cut from large slabs and reused once freed, so that reading 50,000
// recipes does not go to the heap for each of them. Slabs stay with the
// process. Builds with the address sanitizer use the heap, which checks each
// block.
namespace ItemPool {

// A block of at least size bytes, aligned for any item; blocks above
// MaxBlockSize come from the heap.
[[nodiscard]] void *Take(std::size_t size);
// Hands back a block Take gave for the same size.
void Give(void *block, std::size_t size) noexcept;

inline constexpr std::size_t MaxBlockSize = 512;

}
