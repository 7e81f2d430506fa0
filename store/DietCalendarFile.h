#pragma once

#include "model/FileResult.h"

#include <QByteArray>

class TDietList;
class TPresetList;

// The diet-calendar file ("Ernaehrungstab"): the 21-byte header, the entries,
// then the day presets, both read with the header's version.

// The whole file as written by this program.
[[nodiscard]] QByteArray DietCalendarBytes(const TDietList &entries, const TPresetList &presets);
// The file's bytes into the lists; without presets that section is not read.
// 13 for another kind of file, 6 when the entries cannot be read, 12 when the
// presets cannot (the entries read stay).
[[nodiscard]] TFileResult ReadDietCalendar(const QByteArray &bytes, TDietList &entries, TPresetList *presets);
