#include "FuzzTarget.h"
#include "platform/Cp1252.h"
#include "util/DateRoutines.h"
#include "util/TextRoutines.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

// Feeds arbitrary text to the tolerant readers of typed and imported text. The
// first byte picks the wrap width and the number of decimals.
KULINARO_FUZZ_TARGET(text_readers)(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int control = data[0];
    const QString text = Cp1252::decode(QByteArrayView(data + 1, qsizetype(size - 1)));

    const double tolerant = TextToFloat(text, std::uint8_t(control % 8));
    if (tolerant != 0)
        FuzzReaderReached();
    // No number reader gives one that is not finite.
    const std::optional<double> typed = ReadTypedNumber(text);
    if (!std::isfinite(tolerant) || !std::isfinite(TextToFloatDef(text, 0.0)) || (typed && !std::isfinite(*typed)))
        std::abort();
    (void)DecodeHtmlEntities(text);
    (void)CapitalizeWords(text);
    (void)IsValidEmail(text);
    (void)TextToDate(text, true);
    (void)TextToTime(text);
    (void)TextToDateDef(text, 0.0);
    (void)TextToTimeDef(text, 0.0);

    QStringList list;
    SplitList(text, list, control % 2 ? QStringLiteral(";") : QStringLiteral("\",\""));
    WrapTextToList(text, list, control % 40 - 2, false);

    const qsizetype half = text.size() / 2;
    (void)MatchWildcard(text.left(half), text.mid(half));
    (void)CompareTimeText(text.left(half), text.mid(half));
    (void)PosFrom(text.left(3), text, control - 100);

    QString rest = text;
    while (!rest.isEmpty())
        (void)CutToken(rest, QLatin1Char(';'));

    if (UnscrambleText(ScrambleText(text, text.left(14)), text.left(14)) != text)
        std::abort();
    return 0;
}
