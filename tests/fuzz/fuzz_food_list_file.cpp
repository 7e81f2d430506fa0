#include "FuzzTarget.h"
#include "foods/FoodListFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Reads the bytes as a food list file; what was read writes and reads back the same.
KULINARO_FUZZ_TARGET(food_list_file)(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TFoodListContent content;
    (void)ReadFoodList(bytes, content);
    if (!content.HeaderRead)
        return 0;
    if (!content.Rows.empty())
        FuzzReaderReached();
    TFoodListContent again;
    if (ReadFoodList(FoodListBytes(content.Rows), again) != TFileResult::Success
        || again.Rows.size() != content.Rows.size())
        std::abort();
    return 0;
}
