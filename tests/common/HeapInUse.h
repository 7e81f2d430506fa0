#pragma once

#include "ResourceLimit.h"

#ifdef KULINARO_TEST_ADDRESS_SANITIZER
// Both compilers' sanitizer runtimes have it; only clang's ships its header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <cstddef>

// The bytes the heap holds for the program now: what a reader keeps, apart
// from what the address sanitizer holds back after it was freed.
inline long long HeapBytesInUse()
{
#ifdef KULINARO_TEST_ADDRESS_SANITIZER
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
#endif
}
