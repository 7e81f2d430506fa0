#include "FuzzTarget.h"
#include "model/Recipe.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The first byte picks the file version and the read flags; the rest is read
// as recipe records one after another, the way a database section holds them.
KULINARO_FUZZ_TARGET(recipe_record)(const std::uint8_t *data, std::size_t size)
{
    static const std::array<QString, 16> versions = {
        QStringLiteral("1.10"), QStringLiteral("1.30"), QStringLiteral("1.42"), QStringLiteral("2.00"),
        QStringLiteral("2.05"), QStringLiteral("2.30"), QStringLiteral("3.03"), QStringLiteral("4.02"),
        QStringLiteral("4.30"), QStringLiteral("4.50"), QStringLiteral("4.62"), QStringLiteral("4.75"),
        QStringLiteral("4.80"), QStringLiteral("4.9.1"), QStringLiteral("???"), QString(),
    };
    if (size < 1)
        return 0;
    BinaryReader reader(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    const QString &version = versions[data[0] % versions.size()];
    const std::uint8_t flags = std::uint8_t((data[0] >> 4) & TRecipe::ReadAll);
    for (int record = 0; record < 4 && !reader.atEnd(); ++record) {
        TRecipe recipe;
        if (!recipe.ReadFromStream(reader, version, flags))
            break;
        if (!recipe.Name().isEmpty())
            FuzzReaderReached();
        (void)recipe.ToText(QLatin1Char(';'));
        BinaryWriter writer;
        (void)recipe.WriteToStream(writer);
    }
    return 0;
}
