#include "util/SourceTree.h"

// The paths differ in every checkout; kept in a file of their own, the files that
// use them compile alike everywhere and another checkout's build can reuse them.
const char *SourceTreeFolder()
{
    return KULINARO_SOURCE_DIR;
}

const char *BuildTreeFolder()
{
    return KULINARO_BINARY_DIR;
}
