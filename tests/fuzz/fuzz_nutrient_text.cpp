/*
 * Runs the nutrient-text parser on the input's lines, throwing away the values it sets. The run
 * counts as reached only when a positive energy is found. Each raw line then goes through the HTML
 * value and link extractors and the unit-factor lookup.
 */
#include "FuzzTarget.h"
#include "tests/fuzz/IgnoredNutrientValues.h"
#include "util/NutrientTextParser.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// The input is a pasted page text; each of its lines is also fed to the HTML line readers.
KULINARO_FUZZ_TARGET(nutrient_text)(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    IgnoredNutrientValues values;
    double energy = 0;
    QString name;
    double portionWeight = 0;
    std::uint8_t flags = 0;
    if (ParseNutrientText(lines, values, energy, name, portionWeight, flags) && energy > 0)
        FuzzReaderReached();
    for (const QByteArray &line : bytes.split('\n')) {
        QString value;
        // The three calls vary the key, the quote character and the last flag, an empty key
        // included.
        ExtractHTMLValue(line, "content", '"', value, false);
        ExtractHTMLValue(line, "", '"', value, true);
        ExtractHTMLValue(line, "x", '\'', value, false);
        (void)ExtractHRef(line);
        (void)NutrientUnitFactor(QString::fromUtf8(line));
    }
    return 0;
}
