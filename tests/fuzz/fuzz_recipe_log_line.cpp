#include "FuzzTarget.h"
#include "util/ExchangeFormatDetection.h"
#include "util/RecipeLogEntry.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool sameNumber(double a, double b)
{
    return a == b || std::fabs(a - b) <= std::fabs(a) * 1e-14;
}

}

// Reads the bytes as recipe-log lines in both layouts and as a pasted recipe
// text; an entry that was read must be written as a line that reads back the same.
KULINARO_FUZZ_TARGET(recipe_log_line)(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = text.split(QLatin1Char('\n'));
    (void)DetectRecipeTextFormat(lines);
    for (const QString &line : lines) {
        for (const int layout : {CurrentLogLayout, OldLogLayout}) {
            TLogEntry entry;
            StrToLogEntry(line, layout, entry);
            if (entry.ID != 0 && !entry.Name.isEmpty())
                FuzzReaderReached();
            TLogEntry again;
            StrToLogEntry(LogEntryToStr(entry), CurrentLogLayout, again);
            if (!sameNumber(entry.ID, again.ID) || !sameNumber(entry.GroupID, again.GroupID)
                || entry.Day != again.Day || LogEntryToStr(again) != LogEntryToStr(entry))
                std::abort();
        }
    }
    return 0;
}
