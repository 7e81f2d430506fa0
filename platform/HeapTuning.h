#pragma once

// Loading, importing or clearing a large collection makes and frees millions
// of small blocks. glibc keeps freed small blocks in fast bins that are merged
// only in bursts, so such work grows the heap instead of reusing it; without
// the fast bins freed blocks merge at once. Called first thing by the program
// and by the benchmarks, so both measure the same heap.
void TuneHeapForLargeCollections();
