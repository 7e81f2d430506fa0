/*
 * Reads the bytes as a meal-plan file. A meal-plan header must come first, and its version steers
 * the list reader. The plan is queried and sorted by date, then written and read back with the
 * program's own version. The copy must match in count and keep its dates ascending.
 */
#include "FuzzTarget.h"
#include "model/FileHeader.h"
#include "model/MenuList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Reads the bytes as a meal-plan file, works on what was read, then saves it
// and reads it back.
KULINARO_FUZZ_TARGET(menu_list)(const std::uint8_t *data, std::size_t size)
{
    BinaryReader reader(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    QString version;
    if (ReadFileHeader(reader, FileKind::MealPlan, version) != TFileResult::Success)
        return 0;
    TMenuList plan;
    plan.LoadFromStream(reader, version);
    if (plan.Count() > 0)
        FuzzReaderReached();
    (void)plan.DaySpan();
    if (const TMenuListItem *item = plan.Items(0))
        (void)plan.FindAll(TMeal::None, item->Course(), item->Date() + 0.5);
    plan.SortByDate();

    BinaryWriter writer;
    plan.SaveToStream(writer);
    BinaryReader again(writer.bytes());
    TMenuList copy;
    if (!copy.LoadFromStream(again, ProgramFileVersion()) || copy.Count() != plan.Count())
        std::abort();
    // The sort must survive the round trip: each date is no later than the one after it.
    for (int i = 1; i < copy.Count(); ++i) {
        if (copy.Items(i - 1)->Date() > copy.Items(i)->Date())
            std::abort();
    }
    return 0;
}
