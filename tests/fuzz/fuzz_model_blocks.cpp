#include "FuzzTarget.h"
#include "model/FoodValues.h"
#include "model/Identifier.h"
#include "platform/BinaryReader.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The first byte picks the file version the blocks are read with; the rest is
// a nutrient block followed by an identifier list, as inside a record.
KULINARO_FUZZ_TARGET(model_blocks)(const std::uint8_t *data, std::size_t size)
{
    static const std::array<QString, 8> versions = {
        QStringLiteral("1.30"), QStringLiteral("2.00"), QStringLiteral("2.25"), QStringLiteral("2.31"),
        QStringLiteral("4.01"), QStringLiteral("4.9.1"), QStringLiteral("???"), QString(),
    };
    if (size < 1)
        return 0;
    BinaryReader reader(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    TFoodValues values;
    values.ReadFromStream(reader, versions[data[0] % versions.size()]);
    for (int code = 0; code < 40; ++code)
        (void)values.ValueText(code, data[0] & 0x80);
    TIDList ids;
    if (ids.LoadFromStream(reader) && ids.Count() > 0)
        FuzzReaderReached();
    TIDList copy;
    copy.SetText(ids.GetText());
    return 0;
}
