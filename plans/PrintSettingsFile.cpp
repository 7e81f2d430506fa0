/*
 * Reads and writes the PrintSettings section of the user settings file. Both directions start from
 * loaded(), which gives an empty list when the file does not exist. Loading falls back to a
 * default-constructed TPrintSettings for each missing key. Saving replaces only this section and
 * keeps the rest of the file.
 */
#include "plans/PrintSettingsFile.h"

#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/Settings.h"

#include <QFileInfo>

namespace {

const QString Section = QStringLiteral("PrintSettings");
const QString PrinterIndexKey = QStringLiteral("PrinterIndex");
const QString LeftMarginKey = QStringLiteral("LeftMargin");
const QString TopMarginKey = QStringLiteral("TopMargin");
const QString ExcludeImageKey = QStringLiteral("ExcludeImage");
const QString SetLastUsedDateKey = QStringLiteral("SetLastUsedDate");

// A missing file yields an empty list, so every read falls back to its default.
TIniList loaded()
{
    TIniList ini;
    if (QFileInfo::exists(UserSettingsFile()))
        ini.LoadFromFile(UserSettingsFile());
    return ini;
}

std::int32_t readInt(const TIniList &ini, const QString &key, std::int32_t fallback)
{
    // ReadInteger's result is narrowed to 32 bits.
    return std::int32_t(ini.ReadInteger(Section, key, fallback));
}

} // namespace

void LoadPrintSettings(TPrintSettings &settings)
{
    const TIniList ini = loaded();
    const TPrintSettings defaults;
    settings.PrinterIndex = readInt(ini, PrinterIndexKey, defaults.PrinterIndex);
    settings.LeftMargin = readInt(ini, LeftMarginKey, defaults.LeftMargin);
    settings.TopMargin = readInt(ini, TopMarginKey, defaults.TopMargin);
    settings.ExcludeImage = ini.ReadBool(Section, ExcludeImageKey, defaults.ExcludeImage);
    settings.SetLastUsedDate = ini.ReadBool(Section, SetLastUsedDateKey, defaults.SetLastUsedDate);
}

bool SavePrintSettings(const TPrintSettings &settings)
{
    // The file is read first, so other sections survive the save.
    TIniList ini = loaded();
    ini.SetUtf8(true);
    // Erasing first leaves exactly these five keys in the section; the caller gets SaveToFile's
    // result.
    ini.EraseSection(Section);
    ini.WriteInteger(Section, PrinterIndexKey, settings.PrinterIndex);
    ini.WriteInteger(Section, LeftMarginKey, settings.LeftMargin);
    ini.WriteInteger(Section, TopMarginKey, settings.TopMargin);
    ini.WriteBool(Section, ExcludeImageKey, settings.ExcludeImage);
    ini.WriteBool(Section, SetLastUsedDateKey, settings.SetLastUsedDate);
    return ini.SaveToFile(UserSettingsFile());
}
