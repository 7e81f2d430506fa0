#pragma once

#include "model/FileResult.h"

#include <new>
#include <utility>

// Every read of one of the program's documents (food table, unit table, meal
// plan, shopping list, tips, diet calendar) passes this door: a refused
// allocation anywhere in it, as it opens the file, makes its buffer or parses
// it, counts the file as unread (read error), never as read in part. The read
// fills only what is its own or fresh; the caller takes that on success.
// outOfMemory, when given, says whether the read stopped for want of memory:
// the file is then not damaged.
template <typename Read>
[[nodiscard]] TFileResult ReadWhole(Read &&read, bool *outOfMemory = nullptr) noexcept
{
    if (outOfMemory)
        *outOfMemory = false;
    try {
        return std::forward<Read>(read)();
    } catch (const std::bad_alloc &) {
        if (outOfMemory)
            *outOfMemory = true;
        return TFileResult::ReadError;
    }
}
