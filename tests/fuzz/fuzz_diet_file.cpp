#include "model/Activity.h"
#include "model/ConsumptionPreset.h"
#include "model/DietList.h"
#include "store/DietCalendarFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Reads the bytes as a diet-calendar file, saves what was read and reads it back.

namespace {

// A calendar of both entry kinds and a preset, as the program writes it.
QByteArray seedCalendar()
{
    TDietList entries;
    TDietEntry *meal = entries.Add();
    meal->SetKind(TDietEntryKind::Recipe);
    meal->SetDate(45000);
    meal->SetPersonName(QStringLiteral("Anna"));
    meal->SetDescription(QStringLiteral("Linsensuppe"));
    meal->SetEnergy(1800);
    meal->SetAmount(1);
    TDietEntry *walk = entries.Add();
    walk->SetDate(45001);
    walk->SetPersonName(QStringLiteral("Anna"));
    walk->SetDescription(QStringLiteral("Spaziergang"));
    walk->SetEnergy(-600);
    TPresetList presets;
    TConsumptionPreset *preset = presets.Add();
    preset->SetName(QStringLiteral("Bürotag"));
    TActivity *sitting = preset->ActivityList().Add();
    sitting->SetName(QStringLiteral("Sitzen"));
    sitting->SetDuration(480);
    sitting->SetEnergy(6.3);
    return DietCalendarBytes(entries, presets);
}

}

// Puts the seed into the corpus folders named on the command line.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    for (int i = 1; i < *argc; ++i) {
        const QString argument = QString::fromLocal8Bit((*argv)[i]);
        if (argument.startsWith(QLatin1Char('-')) || !QFileInfo(argument).isDir())
            continue;
        QFile seed(QDir(argument).filePath(QStringLiteral("seed_calendar.dlf")));
        if (!seed.exists() && seed.open(QIODevice::WriteOnly))
            seed.write(seedCalendar());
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
