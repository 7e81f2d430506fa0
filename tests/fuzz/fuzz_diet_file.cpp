/*
 * Reads the bytes as a diet-calendar file with its presets. The entries and presets read are
 * written back to bytes and read again, and the target aborts unless that second read succeeds
 * with the same counts.
 */
#include "FuzzTarget.h"
#include "model/ConsumptionPreset.h"
#include "model/DietList.h"
#include "store/DietCalendarFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Reads the bytes as a diet-calendar file, saves what was read and reads it back.

KULINARO_FUZZ_TARGET(diet_file)(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TDietList entries;
    TPresetList presets;
    const TFileResult result = ReadDietCalendar(bytes, entries, &presets);
    // Only these two results stop the target; every other result, success included, goes on to the
    // round trip.
    if (result == TFileResult::WrongKind || result == TFileResult::ReadError)
        return 0;
    if (entries.Count() > 0)
        FuzzReaderReached();

    TDietList entriesAgain;
    TPresetList presetsAgain;
    if (ReadDietCalendar(DietCalendarBytes(entries, presets), entriesAgain, &presetsAgain) != TFileResult::Success
        || entriesAgain.Count() != entries.Count() || presetsAgain.Count() != presets.Count())
        std::abort();
    return 0;
}
