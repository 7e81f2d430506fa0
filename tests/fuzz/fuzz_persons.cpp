#include "FuzzTarget.h"
#include "model/FileHeader.h"
#include "model/PersonList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

// Reads the bytes as a persons section, asks every person for its derived
// values, then saves the persons and reads them back.
KULINARO_FUZZ_TARGET(persons)(const std::uint8_t *data, std::size_t size)
{
    BinaryReader reader(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    TPersonList persons;
    if (persons.LoadFromStream(reader, ProgramFileVersion()) && persons.Count() > 0)
        FuzzReaderReached();
    for (int i = 0; i < persons.Count(); ++i) {
        const TPerson &person = *persons.Items(i);
        // The day after the first weight, held within the day numbers a file can carry.
        const std::int32_t day = person.WeightCount() > 0
                                     ? std::int32_t(std::min<std::int64_t>(std::int64_t(person.Weights(0)->Date()) + 1,
                                                                           std::numeric_limits<std::int32_t>::max()))
                                     : person.Birthday();
        (void)person.WeightAt(day);
        (void)person.BodyMassIndex(day);
        for (int method = 0; method <= EnergyNeedMethodCount; ++method) {
            if (person.EnergyNeed(day, TEnergyNeedMethod(method)) < 0)
                std::abort();
        }
        (void)person.ToText(QLatin1Char(';'));
    }

    BinaryWriter writer;
    persons.SaveToStream(writer);
    BinaryReader again(writer.bytes());
    TPersonList copy;
    if (!copy.LoadFromStream(again, ProgramFileVersion()) || copy.Count() != persons.Count())
        std::abort();
    return 0;
}
