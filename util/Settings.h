#pragma once

#include "util/FileKinds.h"

#include <QFlags>
#include <QPageLayout>
#include <QString>

#include <array>
#include <cstdint>

// The program-wide settings records. The main window fills them from the two
// settings files at start and writes them back when it closes; the defaults here
// are the values a missing key reads as.

// Where a connection takes its proxy from.
enum class TProxyUse : std::uint8_t {
    None = 0,
    Given = 1,  // host and port of these settings
    System = 2, // the proxy the environment names (GetSystemProxy)
};

// The proxy of one protocol, kept in the machine-wide file under the keys of
// section "Online" with "HTTP" or "FTP" in front of the field name.
struct TOnlineSettings {
    bool ProxyAuthentifizierung = false;
    // Ask for user and password at each connection instead of using the stored ones.
    bool ProxyDatenAbfragen = false;
    // For FTP the exchange server's host, set at run time; never stored.
    QString Server;
    QString ProxyName;
    QString ProxyBenutzer;
    // Held in memory only; the file never receives it in clear.
    QString ProxyPasswort;
    TProxyUse ProxyServerBenutzen = TProxyUse::None;
    std::int32_t ProxyPort = 0;
};

// The hosts of the outside web sites the food windows and the data module
// reach, and the product look-up service's access key: keys of section
// "Online" (store/OnlineSites.h names them). The program ships no real address
// but the encyclopedia's, and no key: without one the look-up asks nothing.
struct TWebSites {
    QString NutritionDatabase = QStringLiteral("naehrwerte.example");
    QString PriceComparison = QStringLiteral("preisvergleich.example");
    QString Shop = QStringLiteral("supermarkt.example");
    QString SecondShop = QStringLiteral("frischemarkt.example");
    QString Encyclopedia = QStringLiteral("de.wikipedia.org");
    QString ProductLookup = QStringLiteral("produktdaten.example");
    QString ProductLookupKey;
};

// The mail server and sender of section "E-Mail".
struct TMailSettings {
    QString Servername;
    std::int32_t Serverport = 25;
    // Empty: the server takes mail without a login.
    QString Username;
    // Held in memory only; the keyring keeps it.
    QString Password;
    QString Sender_Adress;
    // TLS from the first byte; when off, a login still requires STARTTLS.
    bool UseTLS = false;
    // Ask for the password at every sending instead of keeping one.
    bool Request_Password = false;
    // The recipient the export window proposes.
    QString Last_Recipient;
};

// What a rendered recipe shows; bit i is element i of RecipeViewElementNames.
enum class TRecipeViewElement : std::uint16_t {
    Descriptions = 1 << 0,
    Divider = 1 << 1,
    Times = 1 << 2,
    Images = 1 << 3,
    Supplements = 1 << 4,
    Weight = 1 << 5,
    CaloricValue = 1 << 6,
    AlcoholContent = 1 << 7,
    FoodValues = 1 << 8,
    Allergens = 1 << 9,
    Cost = 1 << 10,
    Persons = 1 << 11,
    LastUsed = 1 << 12,
    Link = 1 << 13,
    Flags = 1 << 14,
    Unknown = 1 << 15, // never set by a view
};
Q_DECLARE_FLAGS(TRecipeViewElements, TRecipeViewElement)
Q_DECLARE_OPERATORS_FOR_FLAGS(TRecipeViewElements)

inline constexpr TRecipeViewElements DefaultRecipeViewElements{
    TRecipeViewElement::Descriptions, TRecipeViewElement::Divider, TRecipeViewElement::Times,
    TRecipeViewElement::Images, TRecipeViewElement::Supplements, TRecipeViewElement::Link,
    TRecipeViewElement::Flags};

// The parts of an exported recipe book.
enum class TRecipeBookSection : std::uint8_t {
    Content = 1,
    Index = 2,
    PageNumbers = 4, // a page number at the top of each recipe
    SectionTitles = 8,
    Title = 16,
    UnitTable = 32,
};
Q_DECLARE_FLAGS(TRecipeBookSections, TRecipeBookSection)
Q_DECLARE_OPERATORS_FOR_FLAGS(TRecipeBookSections)

// Options of the recipe view and of the document exports; empty until the
// dialog that uses it has read its section.
struct TExportSettings {
    QString DocumentTitle;
    QString ImageFileName;
    QString FontName;
    std::int32_t FontSize = 0;
    // Put the recipe's kind ("Gattung") in front of its name.
    bool ShowKind = false;
    bool IncludeWeekends = false;
    bool OnlySelectedItems = false;
    // All pictures of a recipe, not only the main one.
    bool ShowAllImages = false;
    TRecipeViewElements Data;
    TRecipeBookSections Sections;
};

enum class TUnitOrigin : std::uint8_t {
    USA = 1,
    Europe = 2,
};
Q_DECLARE_FLAGS(TUnitOrigins, TUnitOrigin)
Q_DECLARE_OPERATORS_FOR_FLAGS(TUnitOrigins)

// Additional data shown in meal plans.
enum class TMenuShowItem : std::uint8_t {
    Supplements = 1,
    Comment = 2,
    CaloricValue = 4,
    Cost = 8,
};
Q_DECLARE_FLAGS(TMenuShow, TMenuShowItem)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMenuShow)

// The exchange server's recipe folder that the machine-wide file names when it
// has no "Austauschordner" of its own.
inline const QString DefaultExchangeFolder = QStringLiteral("ftp.tarvos.example/download/recipes");

inline constexpr int MenuTypeCount = 5;

// One column of the food table window: its fixed title and the field code whose
// value it shows. The index in FoodTableColumns is the column's identity.
struct TFoodTableColumn {
    const char *Title;
    int FieldCode;
};

inline constexpr int FoodTableColumnCount = 40;
// The group column is fixed: hidden in the grouped view, shown in the flat one.
inline constexpr int FoodGroupColumn = 1;
// Shown only while stocks are managed.
inline constexpr int FoodStockColumn = 7;

[[nodiscard]] const std::array<TFoodTableColumn, FoodTableColumnCount> &FoodTableColumns();

template <std::size_t N>
[[nodiscard]] constexpr std::array<bool, N> AllShown()
{
    std::array<bool, N> shown{};
    shown.fill(true);
    return shown;
}

struct TSettings {
    QString Current_FileName;
    QString Menulist_FileName;
    QString Shoppinglist_FileName;
    QString TippsTricks_FileName;
    QString Import_FileName;
    QString Filter_FileName;
    QString Export_FontName = QStringLiteral("Arial");
    QString Export_FileName;
    QString CSV_FileName;
    QString ExportFolder;
    QString Dietlist_FileName;
    QString AutoAddDietlist_FileName;
    QString BackupFileName;
    QString RestoreFolder;
    QString AutoAddDietlist_Persons;
    // A local folder, or the exchange server's host followed by its folders. The
    // per-user value is read last and replaces the machine-wide one even when empty.
    QString ExchangeFolder;
    // The exchange server's login; any other than anonymous goes only over TLS.
    QString ExchangeUser = QStringLiteral("anonymous");
    // Held in memory only; the keyring keeps it.
    QString ExchangePassword;
    bool AutoSaveFoods = true;
    bool AutomatischesUpdate = false;
    // The update information and the maker's web page the info window links.
    QString UpdateURL = QStringLiteral("https://www.tarvos.example/download/recipe.uif");
    QString HomepageURL = QStringLiteral("https://www.tarvos.example");
    bool AutoImportRecipes = true;
    bool ManageFoodStocks = false;
    bool EmptyStockWarnings = true;
    bool LogRecipes = true;
    bool CreateBackupOnSaving = true;
    bool RestoreOverwrite = true;
    bool ShowShortUnitNames = true;
    // Read the pictures together with the recipe database; when off they are read
    // from the file only when a recipe needs them.
    bool AutoLoadImages = true;
    bool LocalRecipeExchange = false;
    // The recipe viewer follows the main list.
    bool ShowRecipeText = false;
    // Pictures are stored compressed; the recipe groups, recipes and foods take it over.
    bool UsePNGImageFormat = true;
    std::uint16_t FoodValueSimilarity = 10;
    std::uint16_t MinimumIngredientWeight = 1;
    std::uint16_t PortionWeight = 500;
    std::uint16_t Export_Data = 65535;
    TFileKinds BackupFiles = TFileKinds::fromInt(0xFFFF);
    std::uint16_t AutoSaveInterval = 0;
    QChar CSVSeparator = QLatin1Char(';');
    // 0 kilojoules, 1 kilocalories: the values of the data model's TCaloricScale.
    std::uint8_t CaloricScale = 0;
    std::uint8_t MetabolicCalculationType = 2;
    TMailSettings EMail;
    TOnlineSettings FTPSettings{.ProxyPort = 21};
    TOnlineSettings HTTPSettings{.ProxyPort = 80};
    TWebSites WebSites;
    TExportSettings RecipeView{.FontName = QStringLiteral("Arial"), .FontSize = 10, .Data = DefaultRecipeViewElements};
    TUnitOrigins UnitOrigin = TUnitOrigin::USA | TUnitOrigin::Europe;
    TMenuShow MenuShow = TMenuShowItem::Supplements;
    // German federal state whose holidays the calendars show (9 "Nordrhein-Westfalen").
    std::uint8_t Bundesland = 9;
    // Per meal type 1 to 5 (at index type - 1) the courses the meal-plan generator
    // may use: bit i stands for recipe type i.
    std::array<std::int32_t, MenuTypeCount> Courses{1, 1, 1, 1, 1};
    // The food table window's column visibilities, by column index; its window
    // reads and writes them with its own section, the settings dialog edits them.
    std::array<bool, FoodTableColumnCount> FoodColumnsVisible = AllShown<FoodTableColumnCount>();
};

// The print options, kept in section "PrintSettings" of the per-user file.
struct TPrintSettings {
    std::int32_t PrinterIndex = 0;
    // Millimetres times ten, from the paper's edge: a PDF file prints up to it,
    // so the margins start at a page's usual 15 mm.
    std::int32_t LeftMargin = 150;
    std::int32_t TopMargin = 150;
    bool ExcludeImage = false;
    bool SetLastUsedDate = true;
};

// The printer the print options chose, for the rest of the run: its name (empty
// for the system's default printer), the PDF file printed into instead (empty:
// a printer) and the page of its set-up (invalid until a set-up was confirmed).
struct TPrinterChoice {
    QString Name;
    QString PdfFile;
    QPageLayout Page;
};

// A shopping favourite.
struct TShoppingItem {
    QString Name;
    QString Group;
    QString Dealer;
    QString Form;
};

// The answer of a product look-up by GTIN; the look-up fills only the name.
struct TItem {
    QString Name;
    QString Text2;
    QString Text3;
};

void ClearItem(TItem &Item);

// Options of the search in recipes and foods; FindText reads the last two.
inline constexpr int SearchFieldCount = 106;
struct TSearchOptions {
    QString SearchText;
    QString ReplaceText;
    // One flag per field code 0 to 105: search this field.
    std::array<bool, SearchFieldCount> Fields{};
    bool FindAll = false;
    bool Replace = false;
    bool WholeWord = false;
    bool CaseSensitive = false;
};

// Program-wide state.
inline TSettings Settings;
inline TExportSettings ExportSettings;
inline TPrintSettings PrintSettings;
inline TPrinterChoice PrinterChoice;
// The print routine's names for the two margins of the print settings.
inline std::int32_t &PrintLeftMargin = PrintSettings.LeftMargin;
inline std::int32_t &PrintTopMargin = PrintSettings.TopMargin;

// The scale units could be loaded at start, from their own file or the database.
inline bool UnitsLoaded = false;
// The scale units were read from their own file at start.
inline bool ScaleUnitsLoaded = false;
// Ctrl is held during a drag: dropping copies instead of moving.
inline bool CopyDragMode = false;
inline bool &DragCopy = CopyDragMode;

// What a drag that started in one of the program's lists carries.
enum class TDragContent : std::uint8_t {
    Nothing = 0,
    Foods = 1,
    Recipes = 2,
};
inline TDragContent DragContentKind = TDragContent::Nothing;

// Set when the main window is created, cleared once its first activation has
// done the start-up work.
inline bool StartupPending = false;
// "kJ" or "kCal", kept in step with Settings.CaloricScale.
inline QString EnergyUnitText = QStringLiteral("kJ");
