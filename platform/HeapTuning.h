#pragma once

#include <cstddef>

// Loading, importing or clearing a large collection makes and frees millions
// of small blocks. glibc keeps freed small blocks in fast bins that are merged
// only in bursts, so such work grows the heap instead of reusing it; without
// the fast bins freed blocks merge at once. Called first thing by the program
// and by the benchmarks, so both measure the same heap.
void TuneHeapForLargeCollections();

// Most of the time of reading a large collection goes to the first touch of
// fresh heap pages, one fault per 4 KiB. After TuneHeapForLargeCollections the
// heap grows in large steps, and this offers the room it gained since the last
// call to the system's large pages (where it gives them on request), one fault
// per 2 MiB. Cheap while the heap did not grow; called as recipes are made.
void AdviseLargePagesForHeap();

// Offers a large block, such as a whole file read into memory, the system's
// large pages before it is first written; nothing for a block under 2 MiB.
void AdviseLargePages(void *data, std::size_t size);

// Has a worker touch fresh memory the program is about to fill, so that the
// system zeroes its pages on another core; the memory must stay mapped.
void TouchInBackground(void *data, std::size_t size);
