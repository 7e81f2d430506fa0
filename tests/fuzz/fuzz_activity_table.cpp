#include "FuzzTarget.h"
#include "FuzzWorkFiles.h"
#include "model/Activity.h"

#include <cstddef>
#include <cstdint>

// Reads the bytes as the activities table kept as text: a heading, then
// category, activity and energy a line.
KULINARO_FUZZ_TARGET(activity_table)(const std::uint8_t *data, std::size_t size)
{
    TActivityList activities;
    if (activities.ImportCSV(FuzzInputFile(QStringLiteral("activities.cvf"), data, size)) != TFileResult::Success)
        return 0;
    if (activities.Count() > 0)
        FuzzReaderReached();
    for (int i = 0; i < activities.Count(); ++i)
        (void)activities.FindByName(activities.Items(i)->Name());
    return 0;
}
