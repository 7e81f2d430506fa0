#include "util/SourceTree.h"

// The path differs in every checkout; kept in a file of its own, the files that
// use it compile alike everywhere and another checkout's build can reuse them.
const char *SourceTreeFolder()
{
    return KULINARO_SOURCE_DIR;
}
