/*
 * Fills the three folder paths from macros the build defines.
 */
#include "CheckoutFolders.h"

namespace CheckoutFolders {
const char *const Source = KULINARO_SOURCE_DIR;
const char *const TestData = KULINARO_TEST_DATA;
const char *const Corpus = KULINARO_CORPUS_DIR;
}
