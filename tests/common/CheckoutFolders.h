#pragma once

// Where this checkout's sources, test data and the shared corpus lie. The paths
// differ in every checkout; kept in a file of their own, the files that use them
// compile alike everywhere and another checkout's build can reuse them.
namespace CheckoutFolders {
extern const char *const Source;
extern const char *const TestData;
extern const char *const Corpus;
}
