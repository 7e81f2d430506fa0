#include "model/ConsumptionPreset.h"
#include "model/DietList.h"
#include "store/DietCalendarFile.h"
#include "tests/common/SampleDietCalendar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Reads the bytes as a diet-calendar file, saves what was read and reads it back.

// Puts the seed into the corpus folders named on the command line.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    for (int i = 1; i < *argc; ++i) {
        const QString argument = QString::fromLocal8Bit((*argv)[i]);
        if (argument.startsWith(QLatin1Char('-')) || !QFileInfo(argument).isDir())
            continue;
        QFile seed(QDir(argument).filePath(QStringLiteral("seed_calendar.dlf")));
        if (seed.exists() || !seed.open(QIODevice::WriteOnly))
            continue;
        TDietList entries;
        TPresetList presets;
        FillSampleDietCalendar(entries, presets);
        seed.write(DietCalendarBytes(entries, presets));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TDietList entries;
    TPresetList presets;
    const TFileResult result = ReadDietCalendar(bytes, entries, &presets);
    if (result == TFileResult::WrongKind || result == TFileResult::ReadError)
        return 0;

    TDietList entriesAgain;
    TPresetList presetsAgain;
    if (ReadDietCalendar(DietCalendarBytes(entries, presets), entriesAgain, &presetsAgain) != TFileResult::Success
        || entriesAgain.Count() != entries.Count() || presetsAgain.Count() != presets.Count())
        std::abort();
    return 0;
}
