#include "FuzzTarget.h"
#include "FuzzWorkFiles.h"
#include "model/ScaleUnitList.h"

#include <cstddef>
#include <cstdint>

// Reads the bytes as the units table kept as text: two heading lines, then a
// unit a line, its weights in German numbers.
KULINARO_FUZZ_TARGET(unit_table)(const std::uint8_t *data, std::size_t size)
{
    TScaleUnitList units;
    if (units.ImportFromCSV(FuzzInputFile(QStringLiteral("units.csv"), data, size), 2) != TFileResult::Success)
        return 0;
    if (units.Count() > 0)
        FuzzReaderReached();
    for (int i = 0; i < units.Count(); ++i) {
        const TScaleUnit &unit = *units.Items(i);
        for (int c = 0; c < 5; ++c) {
            (void)unit.GetWeightText(TSubstanceCharacter(c));
            (void)unit.ToGrams(TSubstanceCharacter(c), 2.5);
        }
    }
    return 0;
}
