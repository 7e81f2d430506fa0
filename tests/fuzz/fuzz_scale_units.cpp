/*
 * Fuzzes the scale-units file reader: a header, then the list, then lookups, weight texts and gram
 * conversions for every unit, and finally a write and re-read that must give the same unit count.
 */
#include "FuzzTarget.h"
#include "model/FileHeader.h"
#include "model/ScaleUnitList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Reads the bytes as a units file, then saves what was read and reads it back.
KULINARO_FUZZ_TARGET(scale_units)(const std::uint8_t *data, std::size_t size)
{
    BinaryReader reader(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    QString version;
    // Inputs without a valid units header stop here; the version that the header names drives the
    // list reader.
    if (ReadFileHeader(reader, FileKind::ScaleUnits, version) != TFileResult::Success)
        return 0;
    TScaleUnitList units;
    if (units.LoadFromStream(reader, version) && units.Count() > 0)
        FuzzReaderReached();
    for (int i = 0; i < units.Count(); ++i) {
        const TScaleUnit &unit = *units.Items(i);
        (void)units.IndexOfUnit(unit.Name());
        // Five substance characters, 0 to 4, each converting an amount of 2.5 of the unit.
        for (int c = 0; c < 5; ++c) {
            (void)unit.GetWeightText(TSubstanceCharacter(c));
            (void)unit.ToGrams(TSubstanceCharacter(c), 2.5);
        }
    }
    TNameList names;
    units.GetNames(names, true, {3, {TSubstanceCharacter::chFluid}, true});

    BinaryWriter writer;
    units.SaveToStream(writer);
    BinaryReader again(writer.bytes());
    TScaleUnitList copy;
    if (!copy.LoadFromStream(again, ProgramFileVersion()) || copy.Count() != units.Count())
        std::abort();
    return 0;
}
