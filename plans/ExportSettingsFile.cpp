/*
 * Reads and writes the export and print options in the per-user settings file, one key per value,
 * in the sections "ExportSettings" and "PrintSettings". Each load opens the file anew and ignores
 * a failed read, so every value then falls back to its default. Each save goes through
 * UpdateIniFile and returns its result. The recipe-book parts and the offered recipe view elements
 * are handled by a table and a bit loop shared by loading and saving, so both sides use the same
 * keys.
 */
#include "plans/ExportSettingsFile.h"

#include "util/ConstantTables.h"
#include "util/FileReadState.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/Settings.h"
#include "util/slots/DocumentSlots.h"

namespace {

const QString Section = QStringLiteral("ExportSettings");
const QString PrintSection = QStringLiteral("PrintSettings");
const QString PrinterIndexKey = QStringLiteral("PrinterIndex");
const QString LeftMarginKey = QStringLiteral("LeftMargin");
const QString TopMarginKey = QStringLiteral("TopMargin");
const QString ExcludeImageKey = QStringLiteral("ExcludeImage");
const QString SetLastUsedDateKey = QStringLiteral("SetLastUsedDate");

const QString FormatKey = QStringLiteral("ExportFormat");

// The parts of a recipe book with their keys and whether they are on by default.
struct TSectionKey {
    TRecipeBookSection Section;
    const char *Key;
    bool Default;
};
// All parts of the recipe book are on by default except the unit table.
constexpr TSectionKey SectionKeys[] = {
    {TRecipeBookSection::Content, "Sections_Content", true},
    {TRecipeBookSection::Index, "Sections_Index", true},
    {TRecipeBookSection::SectionTitles, "Sections_SectionTitles", true},
    {TRecipeBookSection::UnitTable, "Sections_UnitTable", false},
    {TRecipeBookSection::Title, "Sections_Title", true},
    {TRecipeBookSection::PageNumbers, "Sections_PageNumbers", true},
};

// The elements the export offers, with their keys; the divider is never offered.
bool offered(int bit)
{
    // A bit number indexes both the TRecipeViewElement flags and RecipeViewElementKeys. Key number
    // n therefore belongs to the flag 1 << n, and only the divider's bit is skipped.
    return TRecipeViewElement(1 << bit) != TRecipeViewElement::Divider;
}

TIniList loaded()
{
    TIniList ini;
    (void)ini.LoadFromFile(UserSettingsFile());
    return ini;
}

} // namespace

void LoadExportSettings(TExportSettings &settings)
{
    const TIniList ini = loaded();
    settings.FontName = ini.ReadString(Section, QStringLiteral("FontName"), QStringLiteral("Arial"));
    settings.FontSize = std::int32_t(ini.ReadInteger(Section, QStringLiteral("FontSize"), 10));
    // Without a stored key, ShowKind follows the recipe view's own setting.
    settings.ShowKind = ini.ReadBool(Section, QStringLiteral("ShowKind"), Settings.RecipeView.ShowKind);
    settings.IncludeWeekends = ini.ReadBool(Section, QStringLiteral("IncludeWeekends"), false);
    settings.OnlySelectedItems = ini.ReadBool(Section, QStringLiteral("OnlySelectedItems"), false);
    settings.ShowAllImages = ini.ReadBool(Section, QStringLiteral("ShowAllImages"), false);
    settings.DocumentTitle = ini.ReadString(Section, QStringLiteral("DocumentTitle"), QString());
    settings.ImageFileName = ini.ReadString(Section, QStringLiteral("ImageFileName"), QString());
    for (const TSectionKey &key : SectionKeys)
        settings.Sections.setFlag(key.Section, ini.ReadBool(Section, QLatin1String(key.Key), key.Default));
    // When no key exists, only the weight element defaults to on. The divider's flag is never
    // read, so it keeps whatever value settings.Data already had.
    for (int bit = 0; bit < int(RecipeViewElementKeys.size()); ++bit)
        if (offered(bit))
            settings.Data.setFlag(TRecipeViewElement(1 << bit),
                                  ini.ReadBool(Section, RecipeViewElementKeys[std::size_t(bit)],
                                               TRecipeViewElement(1 << bit) == TRecipeViewElement::Weight));
}

bool SaveExportSettings(const TExportSettings &settings, std::optional<TRecipeListOutput> format)
{
    return UpdateIniFile(UserSettingsFile(), [&](TIniList &ini) {
        // Without a format, the stored "ExportFormat" key keeps its old value.
        if (format)
            ini.WriteInteger(Section, FormatKey, int(*format));
        ini.WriteString(Section, QStringLiteral("DocumentTitle"), settings.DocumentTitle);
        ini.WriteString(Section, QStringLiteral("ImageFileName"), settings.ImageFileName);
        for (const TSectionKey &key : SectionKeys)
            ini.WriteBool(Section, QLatin1String(key.Key), settings.Sections.testFlag(key.Section));
        ini.WriteString(Section, QStringLiteral("FontName"), settings.FontName);
        ini.WriteInteger(Section, QStringLiteral("FontSize"), settings.FontSize);
        for (int bit = 0; bit < int(RecipeViewElementKeys.size()); ++bit)
            if (offered(bit))
                ini.WriteBool(Section, RecipeViewElementKeys[std::size_t(bit)],
                              settings.Data.testFlag(TRecipeViewElement(1 << bit)));
        ini.WriteBool(Section, QStringLiteral("ShowKind"), settings.ShowKind);
        ini.WriteBool(Section, QStringLiteral("ShowAllImages"), settings.ShowAllImages);
        ini.WriteBool(Section, QStringLiteral("OnlySelectedItems"), settings.OnlySelectedItems);
        ini.WriteBool(Section, QStringLiteral("IncludeWeekends"), settings.IncludeWeekends);
    });
}

TRecipeListOutput LoadExportFormat()
{
    // Any number other than the single-pages or recipe-book value maps to the list, so a missing
    // key or a hand-edited 7 both give List.
    const int format = int(loaded().ReadInteger(Section, FormatKey, 0));
    switch (format) {
    case int(TRecipeListOutput::SinglePages): return TRecipeListOutput::SinglePages;
    case int(TRecipeListOutput::RecipeBook): return TRecipeListOutput::RecipeBook;
    default: return TRecipeListOutput::List;
    }
}

void LoadPrintSettings(TPrintSettings &settings)
{
    const TIniList ini = loaded();
    // The fallback for each key is the value of a default-constructed TPrintSettings.
    const TPrintSettings defaults;
    const auto readInt = [&ini](const QString &key, std::int32_t fallback) {
        return std::int32_t(ini.ReadInteger(PrintSection, key, fallback));
    };
    settings.PrinterIndex = readInt(PrinterIndexKey, defaults.PrinterIndex);
    settings.LeftMargin = readInt(LeftMarginKey, defaults.LeftMargin);
    settings.TopMargin = readInt(TopMarginKey, defaults.TopMargin);
    settings.ExcludeImage = ini.ReadBool(PrintSection, ExcludeImageKey, defaults.ExcludeImage);
    settings.SetLastUsedDate = ini.ReadBool(PrintSection, SetLastUsedDateKey, defaults.SetLastUsedDate);
}

bool SavePrintSettings(const TPrintSettings &settings)
{
    return UpdateIniFile(UserSettingsFile(), [&settings](TIniList &ini) {
        // The section is erased first, so any other key a user added to it disappears on save.
        ini.EraseSection(PrintSection);
        ini.WriteInteger(PrintSection, PrinterIndexKey, settings.PrinterIndex);
        ini.WriteInteger(PrintSection, LeftMarginKey, settings.LeftMargin);
        ini.WriteInteger(PrintSection, TopMarginKey, settings.TopMargin);
        ini.WriteBool(PrintSection, ExcludeImageKey, settings.ExcludeImage);
        ini.WriteBool(PrintSection, SetLastUsedDateKey, settings.SetLastUsedDate);
    });
}
