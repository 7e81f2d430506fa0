#include "FuzzTarget.h"
#include "FuzzWorkFiles.h"
#include "model/FileHeader.h"
#include "model/ScaleUnitList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Reads the bytes as the units table kept as text (two heading lines, then a
// unit a line), then saves what was read and reads it back.
KULINARO_FUZZ_TARGET(unit_table)(const std::uint8_t *data, std::size_t size)
{
    TScaleUnitList units;
    if (units.ImportFromCSV(FuzzInputFile(QStringLiteral("units.csv"), data, size), 2) != TFileResult::Success)
        return 0;
    if (units.Count() > 0)
        FuzzReaderReached();
    for (int i = 0; i < units.Count(); ++i) {
        const TScaleUnit &unit = *units.Items(i);
        for (int c = 0; c < 5; ++c)
            (void)unit.ToGrams(TSubstanceCharacter(c), 2.5);
    }
    BinaryWriter writer;
    units.SaveToStream(writer);
    BinaryReader again(writer.bytes());
    TScaleUnitList copy;
    if (!copy.LoadFromStream(again, ProgramFileVersion()) || copy.Count() != units.Count())
        std::abort();
    return 0;
}
