/*
 * Loads and stores the program's settings in the global Settings object, in two INI files read
 * through TIniList: a machine-wide one (update, proxy, exchange and web-site values) and a
 * per-user one (list layout, recipe view, options, menus, mail, file names, recent databases and
 * an optional filter). Each Write function first loads the file it will replace, so keys it does
 * not write survive, and stops without writing when MayWriteOver rejects the read state. The Read
 * functions fill every value, taking defaults for a file that could not be read. Passwords go
 * through the stored-password helpers; when one of them reports a change to the file, the Read
 * function saves the file straight away. The recent e-mail list is kept in a section of its own.
 */
#include "app/MainSettings.h"

#include "model/RecipeFilter.h"
#include "store/OnlineSites.h"
#include "util/FileReadState.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/ProgramVersion.h"
#include "util/PromptService.h"
#include "util/RecentFiles.h"
#include "util/Settings.h"
#include "util/StoredPasswords.h"

#include <QFileInfo>

namespace {


// Section names as they appear in the files; renaming one leaves values saved under the old name
// unread.
const QString Programm = QStringLiteral("Programm");
const QString SettingsSection = QStringLiteral("Settings");
const QString Online = QStringLiteral("Online");
const QString ListSection = QStringLiteral("RecListDlg");
const QString RecipeView = QStringLiteral("RecipeView");
const QString Menus = QStringLiteral("Menus");
const QString EMail = QStringLiteral("E-Mail");
const QString History = QStringLiteral("RecipeFileHistory");
const QString RecentEMails = QStringLiteral("Recent_EMails");
const QString FilterSection = QStringLiteral("Recipelist_Filter");

// Each meal type's key prefix for its course count, indexed by menu type, so the order must follow
// that index. The German words are written to the file as they stand.
const std::array<QString, MenuTypeCount> MealNames{
    QStringLiteral("Frühstück"), QStringLiteral("Brunch"), QStringLiteral("Mittagessen"),
    QStringLiteral("Abendessen"), QStringLiteral("Nachtmahl"),
};

// Pairs one recipe-view key in the file with the flag it sets.
struct TViewKey {
    const char *Key;
    TRecipeViewElement Element;
};
// Both readRecipeView and writeRecipeView walk this one table, so each flag is always read and
// written under the same key.
const std::array<TViewKey, 15> ViewKeys{{
    {"Data_Descriptions", TRecipeViewElement::Descriptions},
    {"Data_Divider", TRecipeViewElement::Divider},
    {"Data_Times", TRecipeViewElement::Times},
    {"Data_Images", TRecipeViewElement::Images},
    {"Data_Supplements", TRecipeViewElement::Supplements},
    {"Data_Weight", TRecipeViewElement::Weight},
    {"Data_CaloricValue", TRecipeViewElement::CaloricValue},
    {"Data_AlcoholContent", TRecipeViewElement::AlcoholContent},
    {"Data_FoodValues", TRecipeViewElement::FoodValues},
    {"Data_Allergens", TRecipeViewElement::Allergens},
    {"Data_Cost", TRecipeViewElement::Cost},
    {"Data_Persons", TRecipeViewElement::Persons},
    {"Data_LastUsed", TRecipeViewElement::LastUsed},
    {"Data_Link", TRecipeViewElement::Link},
    {"Data_Flags", TRecipeViewElement::Flags},
}};

// Pairs one menu key in the file with the menu item flag it sets.
struct TMenuKey {
    const char *Key;
    TMenuShowItem Item;
};
// Both readMenus and writeMenus walk this table; on reading, only Supplements defaults to on.
const std::array<TMenuKey, 4> MenuKeys{{
    {"ShowSupplements", TMenuShowItem::Supplements},
    {"ShowComment", TMenuShowItem::Comment},
    {"ShowCaloricValue", TMenuShowItem::CaloricValue},
    {"ShowCost", TMenuShowItem::Cost},
}};

// Key literals are plain ASCII, so a Latin-1 conversion keeps them as written.
QString key(const char *text)
{
    return QString::fromLatin1(text);
}

// A password from the keyring, or moved there from an older file. Without a
// keyring it lives in memory for the run; one set in the run is kept.
void readPassword(TIniList &ini, const TPasswordKey &key, QString &password, bool &fileChanged)
{
    // Only a non-empty result replaces the field, so a password already held in memory for this
    // run stays when nothing is stored. fileChanged is passed through so the caller can save the
    // file when the helper reports a change.
    const QString stored = ReadStoredPassword(ini, key, fileChanged);
    if (!stored.isEmpty())
        password = stored;
}

// Passwords go to the keyring only; no new one reaches a file. One the keyring
// does not take holds for this run.
void writePassword(TIniList &ini, const TPasswordKey &key, const QString &password)
{
    // A failed keyring write only warns, naming key.Purpose; the password stays in the settings
    // object for the rest of the run.
    if (!WriteStoredPassword(ini, key, password))
        PromptService().ShowWarning(
            QStringLiteral("Das Passwort für %1 konnte nicht gespeichert werden, weil kein Schlüsselbund erreichbar "
                           "ist. Es gilt bis zum Ende dieses Programmlaufs und muss beim nächsten Start neu "
                           "eingegeben werden.")
                .arg(key.Purpose));
}

// Keys are prefix plus field name, for example "HTTP" gives "HTTPProxyName". The proxy use is
// clamped to 0..2 before the cast, so a stored 7 becomes 2 and -1 becomes 0. Any prefix other than
// "HTTP" picks the FTP password key.
void readProxy(TIniList &ini, const QString &prefix, TOnlineSettings &proxy, int defaultPort, bool &fileChanged)
{
    const auto name = [&prefix](const char *field) { return prefix + key(field); };
    proxy.ProxyServerBenutzen = TProxyUse(std::clamp<std::int64_t>(ini.ReadInteger(Online, name("ProxyServerBenutzen"), 0), 0, 2));
    proxy.ProxyName = ini.ReadString(Online, name("ProxyName"), QString());
    proxy.ProxyPort = std::int32_t(ini.ReadInteger(Online, name("ProxyPort"), defaultPort));
    proxy.ProxyAuthentifizierung = ini.ReadBool(Online, name("ProxyAuthentifizierung"), false);
    proxy.ProxyBenutzer = ini.ReadString(Online, name("ProxyBenutzer"), QString());
    readPassword(ini, prefix == QLatin1String("HTTP") ? HttpProxyPasswordKey : FtpProxyPasswordKey,
                 proxy.ProxyPasswort, fileChanged);
    proxy.ProxyDatenAbfragen = ini.ReadBool(Online, name("ProxyDatenAbfragen"), false);
}

// Writes the same keys readProxy reads, so a round trip keeps every proxy field.
void writeProxy(TIniList &ini, const QString &prefix, const TOnlineSettings &proxy)
{
    const auto name = [&prefix](const char *field) { return prefix + key(field); };
    ini.WriteInteger(Online, name("ProxyServerBenutzen"), int(proxy.ProxyServerBenutzen));
    ini.WriteString(Online, name("ProxyName"), proxy.ProxyName);
    ini.WriteInteger(Online, name("ProxyPort"), proxy.ProxyPort);
    ini.WriteBool(Online, name("ProxyAuthentifizierung"), proxy.ProxyAuthentifizierung);
    ini.WriteString(Online, name("ProxyBenutzer"), proxy.ProxyBenutzer);
    writePassword(ini, prefix == QLatin1String("HTTP") ? HttpProxyPasswordKey : FtpProxyPasswordKey,
                  proxy.ProxyPasswort);
    ini.WriteBool(Online, name("ProxyDatenAbfragen"), proxy.ProxyDatenAbfragen);
}

// Defaults stand in for a file that cannot be read.
TIniList loaded(const QString &fileName, TReadState &state)
{
    // A file in any state other than Read is replaced by an empty list, so every later Read call
    // returns its default. The caller still gets the real state through state.
    TIniList ini;
    state = LoadIniFile(ini, fileName);
    if (state != TReadState::Read)
        ini = TIniList();
    return ini;
}

// The file is always saved as UTF-8, whatever encoding it was loaded with; the result is
// SaveToFile's success.
bool save(TIniList &ini, const QString &fileName)
{
    ini.SetUtf8(true);
    return ini.SaveToFile(fileName);
}

// Appends the column index to the key, for example "ListColumnWidth" and 3 give
// "ListColumnWidth3".
QString columnKey(const char *name, int column)
{
    return key(name) + QString::number(column);
}

} // namespace

// Starts with each column in its own place and every column shown; the widths keep the defaults of
// their own declaration.
TRecipeListLayout::TRecipeListLayout()
{
    for (int i = 0; i < RecipeListColumnCount; ++i) {
        Positions[std::size_t(i)] = i;
        Visible[std::size_t(i)] = true;
    }
}

// canonicalFilePath is empty for a file that does not exist, and then the name is returned as
// given. readHistory uses this to find two spellings of the same file.
QString CanonicalPath(const QString &fileName)
{
    const QString canonical = QFileInfo(fileName).canonicalFilePath();
    return canonical.isEmpty() ? fileName : canonical;
}

namespace {

// The hosts of the outside sites and the product look-up's access key.
void readWebSites(const TIniList &ini)
{
    // Each site entry names a key and a member pointer into TWebSites, and a fresh TWebSites gives
    // the default for a missing key.
    const TWebSites defaults;
    for (const TOnlineSiteEntry &entry : OnlineSites())
        Settings.WebSites.*entry.host = ini.ReadString(OnlineSection, entry.key, defaults.*entry.host);
    Settings.WebSites.ProductLookupKey = ini.ReadString(OnlineSection, ProductLookupKeyName, defaults.ProductLookupKey);
}

void writeWebSites(TIniList &ini)
{
    for (const TOnlineSiteEntry &entry : OnlineSites())
        ini.WriteString(OnlineSection, entry.key, Settings.WebSites.*entry.host);
    ini.WriteString(OnlineSection, ProductLookupKeyName, Settings.WebSites.ProductLookupKey);
}

} // namespace

// Settings is filled in every case, from defaults when the file could not be read, and the read
// state is returned so the caller can tell. Bundesland is clamped to 0..15, with 9 when the key is
// missing.
TReadState ReadMachineSettings(const QString &fileName)
{
    TReadState state = TReadState::Missing;
    TIniList ini = loaded(fileName, state);
    bool fileChanged = false;
    Settings.AutomatischesUpdate = ini.ReadBool(SettingsSection, QStringLiteral("AutomatischesUpdate"), false);
    Settings.UpdateURL = ini.ReadString(SettingsSection, QStringLiteral("UpdateURL"), TSettings().UpdateURL);
    Settings.HomepageURL = ini.ReadString(SettingsSection, QStringLiteral("HomepageURL"), TSettings().HomepageURL);
    Settings.Bundesland = std::uint8_t(std::clamp<std::int64_t>(
        ini.ReadInteger(SettingsSection, QStringLiteral("Bundesland"), 9), 0, 15));
    // The machine-wide exchange folder is kept under the German key; readSettings later overwrites
    // this field from the per-user file's "ExchangeFolder" key.
    Settings.ExchangeFolder = ini.ReadString(SettingsSection, QStringLiteral("Austauschordner"), DefaultExchangeFolder);
    readProxy(ini, QStringLiteral("HTTP"), Settings.HTTPSettings, 80, fileChanged);
    readProxy(ini, QStringLiteral("FTP"), Settings.FTPSettings, 21, fileChanged);
    Settings.ExchangeUser = ini.ReadString(Online, QStringLiteral("ExchangeUser"), QStringLiteral("anonymous"));
    readPassword(ini, ExchangePasswordKey, Settings.ExchangePassword, fileChanged);
    readWebSites(ini);
    if (fileChanged)
        save(ini, fileName);
    return state;
}

// Loading first keeps any keys in the file that this function does not write. It returns false
// without writing when MayWriteOver rejects the read state, and otherwise returns whether the save
// worked.
bool WriteMachineSettings(const QString &fileName)
{
    TReadState state = TReadState::Missing;
    TIniList ini = loaded(fileName, state);
    if (!MayWriteOver(state))
        return false;
    // The running program's version is recorded on each successful write.
    ini.WriteString(Programm, QStringLiteral("InstallierteVersion"), ProgramVersionText(VersionTextForm::ThreeNumbers));
    ini.WriteBool(SettingsSection, QStringLiteral("AutomatischesUpdate"), Settings.AutomatischesUpdate);
    ini.WriteString(SettingsSection, QStringLiteral("UpdateURL"), Settings.UpdateURL);
    ini.WriteString(SettingsSection, QStringLiteral("HomepageURL"), Settings.HomepageURL);
    ini.WriteInteger(SettingsSection, QStringLiteral("Bundesland"), Settings.Bundesland);
    ini.WriteString(SettingsSection, QStringLiteral("Austauschordner"), Settings.ExchangeFolder);
    writeProxy(ini, QStringLiteral("HTTP"), Settings.HTTPSettings);
    writeProxy(ini, QStringLiteral("FTP"), Settings.FTPSettings);
    ini.WriteString(Online, QStringLiteral("ExchangeUser"), Settings.ExchangeUser);
    writePassword(ini, ExchangePasswordKey, Settings.ExchangePassword);
    writeWebSites(ini);
    return save(ini, fileName);
}

namespace {

// A missing width keeps the width the layout already holds, and a missing position becomes the
// column's own index. SortColumn is clamped into the column range, so 99 becomes the last column,
// and any SortDirection other than 1 becomes 0.
void readLayout(const TIniList &ini, TRecipeListLayout &layout)
{
    for (int i = 0; i < RecipeListColumnCount; ++i) {
        const auto at = std::size_t(i);
        layout.Widths[at] = int(ini.ReadInteger(ListSection, columnKey("ListColumnWidth", i), layout.Widths[at]));
        layout.Positions[at] = int(ini.ReadInteger(ListSection, columnKey("ListColumnPosition", i), i));
        layout.Visible[at] = ini.ReadBool(ListSection, columnKey("ListColumnVisible", i), true);
    }
    layout.Grouping.Grouped = ini.ReadBool(ListSection, QStringLiteral("GroupedRecipes"), true);
    layout.Grouping.GroupByKind = ini.ReadBool(ListSection, QStringLiteral("GroupByKind"), true);
    layout.Grouping.MainGroupsOnly = ini.ReadBool(ListSection, QStringLiteral("MainGroupsOnly"), true);
    layout.SortColumn = int(std::clamp<std::int64_t>(ini.ReadInteger(ListSection, QStringLiteral("SortColumn"), 0), 0,
                                                     RecipeListColumnCount - 1));
    layout.SortDirection = ini.ReadInteger(ListSection, QStringLiteral("SortDirection"), 0) == 1 ? 1 : 0;
    layout.FilterVisible = ini.ReadBool(ListSection, QStringLiteral("Filter_Visible"), true);
    // The last dataset ID is stored and read as a floating-point value.
    layout.LastDatasetID = ini.ReadFloat(ListSection, QStringLiteral("Last_Dataset_ID"), 0.0);
}

// The flags start empty and each key turns one on, with DefaultRecipeViewElements giving the value
// for a missing key.
void readRecipeView(const TIniList &ini)
{
    TExportSettings &view = Settings.RecipeView;
    view.Data = {};
    for (const TViewKey &entry : ViewKeys)
        if (ini.ReadBool(RecipeView, key(entry.Key), DefaultRecipeViewElements.testFlag(entry.Element)))
            view.Data |= entry.Element;
    view.FontName = ini.ReadString(RecipeView, QStringLiteral("FontName"), QStringLiteral("Arial"));
    view.FontSize = std::int32_t(ini.ReadInteger(RecipeView, QStringLiteral("FontSize"), 10));
    view.ShowKind = ini.ReadBool(RecipeView, QStringLiteral("ShowKind"), false);
    view.ShowAllImages = ini.ReadBool(RecipeView, QStringLiteral("ShowAllImages"), false);
}

// The integer is converted to T without a range check, so a value outside T's range wraps; for
// example 70000 read as std::uint16_t gives 4464.
template<typename T>
T readNumber(const TIniList &ini, const char *name, int fallback)
{
    return T(ini.ReadInteger(SettingsSection, key(name), fallback));
}

// Both unit origins default to on. CaloricScale is forced to 0 or 1, and it also sets the global
// EnergyUnitText: 1 gives "kCal" and anything else "kJ". Export_Data and BackupFiles default to
// 65535, with all 16 bits set.
void readSettings(const TIniList &ini)
{
    TSettings &s = Settings;
    const auto flag = [&ini](const char *name, bool fallback) { return ini.ReadBool(SettingsSection, key(name), fallback); };
    const auto text = [&ini](const char *name) { return ini.ReadString(SettingsSection, key(name), QString()); };
    s.ShowShortUnitNames = flag("ShowShortUnitNames", true);
    s.UnitOrigin = {};
    if (flag("UnitOriginEurope", true))
        s.UnitOrigin |= TUnitOrigin::Europe;
    if (flag("UnitOriginUSA", true))
        s.UnitOrigin |= TUnitOrigin::USA;
    s.CaloricScale = readNumber<std::uint8_t>(ini, "CaloricScale", 0) == 1 ? 1 : 0;
    EnergyUnitText = s.CaloricScale == 1 ? QStringLiteral("kCal") : QStringLiteral("kJ");
    s.MetabolicCalculationType = readNumber<std::uint8_t>(ini, "MetabolicCalculationType", 2);
    s.MinimumIngredientWeight = readNumber<std::uint16_t>(ini, "MinimumIngredientWeight", 1);
    s.ManageFoodStocks = flag("ManageFoodStocks", false);
    s.EmptyStockWarnings = flag("EmptyStockWarnings", true);
    s.FoodValueSimilarity = readNumber<std::uint16_t>(ini, "FoodValueSimilarity", 10);
    s.PortionWeight = readNumber<std::uint16_t>(ini, "PortionWeight", 500);
    s.ShowRecipeText = flag("ShowRecipeText", false);
    s.LogRecipes = flag("LogRecipes", true);
    s.AutoSaveFoods = flag("AutoSaveFoods", true);
    s.UsePNGImageFormat = flag("UsePNGImageFormat", true);
    s.Export_FontName = ini.ReadString(SettingsSection, QStringLiteral("Export_FontName"), QStringLiteral("Arial"));
    s.Export_Data = readNumber<std::uint16_t>(ini, "Export_Data", 65535);
    s.ExportFolder = text("ExportFolder");
    s.AutoLoadImages = flag("AutoLoadImages", true);
    s.BackupFileName = text("BackupFileName");
    s.BackupFiles = TFileKinds::fromInt(std::uint32_t(readNumber<std::uint16_t>(ini, "BackupFiles", 65535)));
    s.RestoreFolder = text("RestoreFolder");
    s.RestoreOverwrite = flag("RestoreOverwrite", true);
    s.LocalRecipeExchange = flag("LocalRecipeExchange", false);
    // The per-user value replaces the machine-wide one, also when it is missing.
    s.ExchangeFolder = text("ExchangeFolder");
    s.AutoImportRecipes = flag("AutoImportRecipes", true);
}

// Each meal type gets 1 course when its key is missing. The menu flags are cleared first, so only
// keys read as true turn on, with Supplements on when its key is missing.
void readMenus(const TIniList &ini)
{
    for (int i = 0; i < MenuTypeCount; ++i)
        Settings.Courses[std::size_t(i)] =
            std::int32_t(ini.ReadInteger(Menus, MealNames[std::size_t(i)] + QStringLiteral("_Courses"), 1));
    Settings.MenuShow = {};
    for (const TMenuKey &entry : MenuKeys)
        if (ini.ReadBool(Menus, key(entry.Key), entry.Item == TMenuShowItem::Supplements))
            Settings.MenuShow |= entry.Item;
}

// The server port defaults to 25. The mail password comes from the keyring through readPassword.
void readMail(TIniList &ini, bool &fileChanged)
{
    TMailSettings &mail = Settings.EMail;
    mail.Last_Recipient = ini.ReadString(EMail, QStringLiteral("Last_Recipient"), QString());
    mail.Request_Password = ini.ReadBool(EMail, QStringLiteral("Request_Password"), false);
    mail.Sender_Adress = ini.ReadString(EMail, QStringLiteral("Sender_Adress"), QString());
    mail.Servername = ini.ReadString(EMail, QStringLiteral("Servername"), QString());
    mail.Serverport = std::int32_t(ini.ReadInteger(EMail, QStringLiteral("Serverport"), 25));
    mail.UseTLS = ini.ReadBool(EMail, QStringLiteral("UseTLS"), false);
    mail.Username = ini.ReadString(EMail, QStringLiteral("Username"), QString());
    readPassword(ini, MailPasswordKey, mail.Password, fileChanged);
}

// Only the first character of CSVSeparator counts, so "ab" gives 'a', and an empty value gives
// ';'. readMail runs here as well, so its passed-through fileChanged can ask the caller to save.
void readFileNames(TIniList &ini, bool &fileChanged)
{
    TSettings &s = Settings;
    const auto text = [&ini](const char *name) { return ini.ReadString(SettingsSection, key(name), QString()); };
    const QString separator = text("CSVSeparator");
    s.CSVSeparator = separator.isEmpty() ? QLatin1Char(';') : separator.front();
    s.AutoAddDietlist_FileName = text("AutoAddDietlist_FileName");
    s.AutoAddDietlist_Persons = text("AutoAddDietlist_Persons");
    readMail(ini, fileChanged);
    s.Current_FileName = text("Current_FileName");
    s.Menulist_FileName = text("Menulist_FileName");
    s.Shoppinglist_FileName = text("Shoppinglist_FileName");
    s.TippsTricks_FileName = text("TippsTricks_FileName");
    s.Import_FileName = text("Import_FileName");
    s.Filter_FileName = text("Filter_FileName");
    s.Export_FileName = text("Export_FileName");
    s.CSV_FileName = text("CSV_FileName");
    s.Dietlist_FileName = text("Dietlist_FileName");
    s.AutoSaveInterval = readNumber<std::uint16_t>(ini, "AutoSaveInterval", 0);
    s.CreateBackupOnSaving = ini.ReadBool(SettingsSection, QStringLiteral("CreateBackupOnSaving"), true);
}

// Keeps an entry only if it is an existing file with a .rez suffix in any letter case and its
// canonical path is not already in the list. The canonical path is what gets stored. The list is
// then cut from the end to RecentDatabaseCount entries.
void readHistory(const TIniList &ini, QStringList &recent)
{
    QStringList values;
    ini.ReadSectionValues(History, values);
    for (const QString &value : values) {
        const QFileInfo file(value);
        const QString path = CanonicalPath(value);
        if (file.isFile() && file.suffix().toLower() == QLatin1String("rez") && !recent.contains(path))
            recent.append(path);
    }
    while (recent.size() > RecentDatabaseCount)
        recent.removeLast();
}

} // namespace

// Settings and layout are filled even when the file could not be read, and recentDatabases is
// cleared before the history is added. The filter, when given, is loaded only from a file that was
// read, taking its own section of the same file.
TReadState ReadUserSettings(const QString &fileName, TRecipeListLayout &layout, QStringList &recentDatabases,
                            TRecipeFilter *filter)
{
    TReadState state = TReadState::Missing;
    TIniList ini = loaded(fileName, state);
    bool fileChanged = false;
    readLayout(ini, layout);
    readRecipeView(ini);
    readSettings(ini);
    readMenus(ini);
    readFileNames(ini, fileChanged);
    recentDatabases.clear();
    readHistory(ini, recentDatabases);
    if (fileChanged)
        save(ini, fileName);
    if (filter && state == TReadState::Read)
        filter->LoadFromFile(fileName, FilterSection);
    return state;
}

namespace {

// Writes the same keys readLayout reads.
void writeLayout(TIniList &ini, const TRecipeListLayout &layout)
{
    for (int i = 0; i < RecipeListColumnCount; ++i) {
        const auto at = std::size_t(i);
        ini.WriteInteger(ListSection, columnKey("ListColumnWidth", i), layout.Widths[at]);
        ini.WriteInteger(ListSection, columnKey("ListColumnPosition", i), layout.Positions[at]);
        ini.WriteBool(ListSection, columnKey("ListColumnVisible", i), layout.Visible[at]);
    }
    ini.WriteBool(ListSection, QStringLiteral("GroupedRecipes"), layout.Grouping.Grouped);
    ini.WriteBool(ListSection, QStringLiteral("GroupByKind"), layout.Grouping.GroupByKind);
    ini.WriteBool(ListSection, QStringLiteral("MainGroupsOnly"), layout.Grouping.MainGroupsOnly);
    ini.WriteInteger(ListSection, QStringLiteral("SortColumn"), layout.SortColumn);
    ini.WriteInteger(ListSection, QStringLiteral("SortDirection"), layout.SortDirection);
    ini.WriteBool(ListSection, QStringLiteral("Filter_Visible"), layout.FilterVisible);
    ini.WriteFloat(ListSection, QStringLiteral("Last_Dataset_ID"), layout.LastDatasetID);
}

// Every flag in ViewKeys is written, true or false, so reading it back gives the same set.
void writeRecipeView(TIniList &ini)
{
    const TExportSettings &view = Settings.RecipeView;
    for (const TViewKey &entry : ViewKeys)
        ini.WriteBool(RecipeView, key(entry.Key), view.Data.testFlag(entry.Element));
    ini.WriteString(RecipeView, QStringLiteral("FontName"), view.FontName);
    ini.WriteInteger(RecipeView, QStringLiteral("FontSize"), view.FontSize);
    ini.WriteBool(RecipeView, QStringLiteral("ShowKind"), view.ShowKind);
    ini.WriteBool(RecipeView, QStringLiteral("ShowAllImages"), view.ShowAllImages);
}

// Writes into one section both the options readSettings reads and the names readFileNames reads.
// BackupFiles is masked to its low 16 bits, the width readSettings reads it with.
void writeSettings(TIniList &ini)
{
    const TSettings &s = Settings;
    const auto flag = [&ini](const char *name, bool value) { ini.WriteBool(SettingsSection, key(name), value); };
    const auto number = [&ini](const char *name, std::int64_t value) { ini.WriteInteger(SettingsSection, key(name), value); };
    const auto text = [&ini](const char *name, const QString &value) { ini.WriteString(SettingsSection, key(name), value); };
    flag("ShowShortUnitNames", s.ShowShortUnitNames);
    flag("UnitOriginEurope", s.UnitOrigin.testFlag(TUnitOrigin::Europe));
    flag("UnitOriginUSA", s.UnitOrigin.testFlag(TUnitOrigin::USA));
    number("CaloricScale", s.CaloricScale);
    number("MetabolicCalculationType", s.MetabolicCalculationType);
    number("MinimumIngredientWeight", s.MinimumIngredientWeight);
    flag("ManageFoodStocks", s.ManageFoodStocks);
    flag("EmptyStockWarnings", s.EmptyStockWarnings);
    number("FoodValueSimilarity", s.FoodValueSimilarity);
    number("PortionWeight", s.PortionWeight);
    flag("ShowRecipeText", s.ShowRecipeText);
    flag("LogRecipes", s.LogRecipes);
    flag("AutoSaveFoods", s.AutoSaveFoods);
    flag("UsePNGImageFormat", s.UsePNGImageFormat);
    text("Export_FontName", s.Export_FontName);
    number("Export_Data", s.Export_Data);
    text("ExportFolder", s.ExportFolder);
    flag("AutoLoadImages", s.AutoLoadImages);
    text("BackupFileName", s.BackupFileName);
    number("BackupFiles", std::int64_t(s.BackupFiles.toInt() & 0xFFFF));
    text("RestoreFolder", s.RestoreFolder);
    flag("RestoreOverwrite", s.RestoreOverwrite);
    flag("LocalRecipeExchange", s.LocalRecipeExchange);
    text("ExchangeFolder", s.ExchangeFolder);
    flag("AutoImportRecipes", s.AutoImportRecipes);
    // The separator is written as one character, which readFileNames reads back as the first
    // character.
    text("CSVSeparator", QString(s.CSVSeparator));
    text("AutoAddDietlist_FileName", s.AutoAddDietlist_FileName);
    text("AutoAddDietlist_Persons", s.AutoAddDietlist_Persons);
    text("Current_FileName", s.Current_FileName);
    text("Menulist_FileName", s.Menulist_FileName);
    text("Shoppinglist_FileName", s.Shoppinglist_FileName);
    text("TippsTricks_FileName", s.TippsTricks_FileName);
    text("Import_FileName", s.Import_FileName);
    text("Filter_FileName", s.Filter_FileName);
    text("Export_FileName", s.Export_FileName);
    text("CSV_FileName", s.CSV_FileName);
    text("Dietlist_FileName", s.Dietlist_FileName);
    number("AutoSaveInterval", s.AutoSaveInterval);
    flag("CreateBackupOnSaving", s.CreateBackupOnSaving);
}

// Writes each meal's course count under its MealNames key and every menu flag, true or false.
void writeMenus(TIniList &ini)
{
    for (int i = 0; i < MenuTypeCount; ++i)
        ini.WriteInteger(Menus, MealNames[std::size_t(i)] + QStringLiteral("_Courses"), Settings.Courses[std::size_t(i)]);
    for (const TMenuKey &entry : MenuKeys)
        ini.WriteBool(Menus, key(entry.Key), Settings.MenuShow.testFlag(entry.Item));
}

// The password goes through writePassword, which never puts it in the file.
void writeMail(TIniList &ini)
{
    const TMailSettings &mail = Settings.EMail;
    ini.WriteString(EMail, QStringLiteral("Last_Recipient"), mail.Last_Recipient);
    ini.WriteBool(EMail, QStringLiteral("Request_Password"), mail.Request_Password);
    ini.WriteString(EMail, QStringLiteral("Sender_Adress"), mail.Sender_Adress);
    ini.WriteString(EMail, QStringLiteral("Servername"), mail.Servername);
    ini.WriteInteger(EMail, QStringLiteral("Serverport"), mail.Serverport);
    ini.WriteBool(EMail, QStringLiteral("UseTLS"), mail.UseTLS);
    ini.WriteString(EMail, QStringLiteral("Username"), mail.Username);
    writePassword(ini, MailPasswordKey, mail.Password);
}

} // namespace

// The history section is erased first and rewritten with keys 0 to n-1, so entries from a longer
// old list do not remain. The filter is saved into the same file only after the INI save worked,
// and its result does not change the true that is returned.
bool WriteUserSettings(const QString &fileName, const TRecipeListLayout &layout, const QStringList &recentDatabases,
                       const TRecipeFilter *filter)
{
    TReadState state = TReadState::Missing;
    TIniList ini = loaded(fileName, state);
    if (!MayWriteOver(state))
        return false;
    writeLayout(ini, layout);
    writeRecipeView(ini);
    writeSettings(ini);
    writeMenus(ini);
    writeMail(ini);
    ini.EraseSection(History);
    for (int i = 0; i < recentDatabases.size(); ++i)
        ini.WriteString(History, QString::number(i), recentDatabases.at(i));
    if (!save(ini, fileName))
        return false;
    if (filter)
        filter->SaveToFile(fileName, FilterSection);
    return true;
}

// The list is left untouched when the file is not in the Read state.
void ReadRecentEMails(const QString &fileName, QStringList &list)
{
    TIniList ini;
    if (LoadIniFile(ini, fileName) == TReadState::Read)
        ini.ReadSectionValues(RecentEMails, list);
}

// The check ignores letter case, and a new address goes to the front. The oldest addresses are
// dropped beyond RecentEMailCount. An address already present keeps its place. The file's section
// is rewritten in every case, in list order.
void AddRecentEMail(const QString &fileName, QStringList &list, const QString &address)
{
    if (!list.contains(address, Qt::CaseInsensitive)) {
        list.prepend(address);
        while (list.size() > RecentEMailCount)
            list.removeLast();
    }
    UpdateIniFile(fileName, [&list](TIniList &ini) {
        ini.EraseSection(RecentEMails);
        for (int i = 0; i < list.size(); ++i)
            ini.WriteString(RecentEMails, QString::number(i), list.at(i));
    });
}
