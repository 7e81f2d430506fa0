#pragma once

#include "model/DataChange.h"
#include "model/FileResult.h"
#include "model/FoodTypes.h"
#include "model/MenuListItem.h"
#include "model/RecipeTypes.h"
#include "platform/net/FtpClient.h"
#include "platform/net/HttpClient.h"
#include "platform/net/SmtpClient.h"
#include "store/DocumentStamps.h"
#include "store/ExchangeText.h"
#include "model/Identifier.h"
#include "store/ImportOptions.h"
#include "store/RecipePictureExport.h"
#include "store/RecipeRendering.h"
#include "store/SearchResult.h"
#include "util/ConstantTables.h"
#include "util/FileReadState.h"
#include "util/MenuEntries.h"
#include "util/PromptService.h"
#include "util/RecipeLogEntry.h"
#include "util/Settings.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TClipboardList;
class TPicturesLeftOut;
class TDealerList;
class TDietList;
class TFileList;
class TFood;
class TFoodGroupList;
class TFoodList;
class THTML;
class TIngredient;
class TIngredientList;
class TMenuList;
class TOriginList;
class TPersonList;
class TPresetList;
class QPrinter;
class QTextCursor;
class QTextDocument;
class TRecipe;
class TRecipeGroup;
class TRecipeFilter;
class TRecipeGroupList;
class TRecipeList;
class TResultList;
class TScaleUnitList;
class TZipArchive;
struct TPasswordKey;
enum class TProductPageKind : std::uint8_t;
// Whether a web import fetches the product's picture: a caller that takes only
// the name need not wait for a picture server.
enum class TProductPictures : std::uint8_t { Load, Skip };

// How a recipe database file is read besides the import options; only opening
// the current database asks for these.
enum class TDatabaseRead : std::uint8_t {
    // The recipes with their pictures; without, each recipe fetches them from the
    // file when it needs them.
    Pictures = 8,
    ScaleUnits = 128,
};
Q_DECLARE_FLAGS(TDatabaseReadFlags, TDatabaseRead)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDatabaseReadFlags)

// Whether a network set-up may ask the user for missing credentials; checks that
// run on their own take only what is stored.
enum class TCredentialPrompt : std::uint8_t { MayAsk, Never };

// The meals of a day as a set, bit m for meal m.
using TMeals = EnumSet<TMeal, std::uint8_t>;

// The one data module of the program: it owns every open list, the import
// copies, the program clipboard, the shopping list and the search state, and
// keeps the windows up to date when the lists change. It reaches windows only
// through the window services and asks the user only through the prompt
// service, so it runs headless. The program entry makes one instance before the
// first window and frees it last; everything else reaches it through Data().
class TData : public QObject
{
    Q_OBJECT
public:
    explicit TData(QObject *parent = nullptr);
    ~TData() override;

    // The open lists
    [[nodiscard]] TRecipeList &Recipes() const { return *m_recipes; }
    [[nodiscard]] TRecipeGroupList &RecipeGroups() const { return *m_recipeGroups; }
    [[nodiscard]] TOriginList &Origins() const { return *m_origins; }
    [[nodiscard]] TFoodList &Foods() const { return *m_foods; }
    [[nodiscard]] TFoodGroupList &FoodGroups() const { return *m_foodGroups; }
    [[nodiscard]] TDealerList &Dealers() const { return *m_dealers; }
    [[nodiscard]] TScaleUnitList &ScaleUnits() const { return *m_scaleUnits; }
    [[nodiscard]] TMenuList &MenuList() const { return *m_menuList; }
    [[nodiscard]] TDietList &DietList() const { return *m_dietList; }
    // Copies of the foods whose stock is used up or low.
    [[nodiscard]] TFoodList &StockList() const { return *m_stockList; }
    [[nodiscard]] TPersonList &PersonList() const { return *m_personList; }
    // The current shopping list; its foods are those of Foods().
    [[nodiscard]] TIngredientList &ShoppingList() const { return *m_shoppingList; }

    // Import copies, linked to each other like the open lists; the import copy
    // of recipes uses the program's own scale units and no food table.
    [[nodiscard]] TRecipeList &ImpRecipes() const { return *m_impRecipes; }
    [[nodiscard]] TRecipeGroupList &ImpRecipeGroups() const { return *m_impRecipeGroups; }
    [[nodiscard]] TOriginList &ImpOrigins() const { return *m_impOrigins; }
    [[nodiscard]] TFoodList &ImpFoods() const { return *m_impFoods; }
    [[nodiscard]] TFoodGroupList &ImpFoodGroups() const { return *m_impFoodGroups; }
    [[nodiscard]] TDealerList &ImpDealers() const { return *m_impDealers; }
    [[nodiscard]] TMenuList &ImpMenuList() const { return *m_impMenuList; }
    // Scratch list for diet files read and written on the side.
    [[nodiscard]] TDietList &ImpDietList() const { return *m_impDietList; }
    [[nodiscard]] TPersonList &ImpPersonList() const { return *m_impPersonList; }

    // Working state
    [[nodiscard]] TResultList &ResultList() const { return *m_resultList; }
    [[nodiscard]] TClipboardList &ProgramClipboard() const { return *m_programClipboard; }
    [[nodiscard]] TSearchOptions &SearchOptions() { return m_searchOptions; }
    [[nodiscard]] TSearchResult &SearchResult() { return m_searchResult; }

    // The database file worked on (Settings.Current_FileName), empty for a new
    // one; the main window and the food table show the new name at once.
    void SetDatabaseFileName(const QString &fileName);
    // The documents' files; empty while a document is unnamed. At most 255 characters.
    // A name is set once its file was read or written, and the file is noted so.
    [[nodiscard]] QString ShoppingListFileName() const { return m_shoppingListFileName; }
    void SetShoppingListFileName(const QString &fileName);
    [[nodiscard]] QString MenuListFileName() const { return m_menuListFileName; }
    void SetMenuListFileName(const QString &fileName);
    // The document files (database, food table, meal plan, shopping list, diet
    // calendar) as read or last saved: every read notes its file, every save
    // under the document's own name asks AskBeforeWritingOver first, and every
    // save notes the file it wrote.
    [[nodiscard]] TDocumentStamps &DocumentStamps() { return m_documentStamps; }
    // Before a save writes over the files: when another program changed one
    // of them since it was read or saved here, the user decides (Ja: write
    // over it, Nein: save under another name, Abbruch: save nothing).
    [[nodiscard]] TOverwriteChoice AskBeforeWritingOver(const QStringList &fileNames) const;
    [[nodiscard]] QString TippsFileName() const { return m_tippsFileName; }
    void SetTippsFileName(const QString &fileName);

    // Set when a recipe is added while the recipe list is modified, or an
    // ingredient changes while the recipe editor exists; never reset.
    [[nodiscard]] bool IngredientsChanged() const { return m_ingredientsChanged; }
    [[nodiscard]] bool RecipeDBModified() const { return m_recipeDBModified; }
    [[nodiscard]] bool FoodTableModified() const { return m_foodTableModified; }

    // Shared file dialogs: callers set file name, filter, folder and title
    // before each use and hand them to the prompt service.
    [[nodiscard]] TFileDialogRequest &OpenDlg() { return m_openDlg; }
    [[nodiscard]] TFileDialogRequest &SaveDlg() { return m_saveDlg; }
    [[nodiscard]] TFileDialogRequest &OpenPicDlg() { return m_openPicDlg; }
    [[nodiscard]] TFileDialogRequest &SavePicDlg() { return m_savePicDlg; }

    // Shared pictures, 16 x 16 unless said otherwise
    // The default pictures, then each recipe group's symbol.
    [[nodiscard]] QList<QImage> &ILGroups() { return m_ilGroups; }
    [[nodiscard]] const QList<QImage> &ILDefault() const { return m_ilDefault; }
    // Empty and ticked check box.
    [[nodiscard]] const QList<QImage> &ILCheckboxes() const { return m_ilCheckboxes; }
    // The flag of each default origin name, by position.
    [[nodiscard]] const QList<QImage> &ILDefOrigins() const { return m_ilDefOrigins; }
    [[nodiscard]] const QStringList &StrDefOrigins() const { return m_strDefOrigins; }
    // Flags of the database's origins.
    [[nodiscard]] QList<QImage> &ILOrigins() { return m_ilOrigins; }
    [[nodiscard]] const QList<QImage> &ILStatusBar() const { return m_ilStatusBar; }
    // Difficulty 0 to 3, 34 x 12.
    [[nodiscard]] const QList<QImage> &ILSkill() const { return m_ilSkill; }
    // Rating 0 to 9, 91 x 11.
    [[nodiscard]] const QList<QImage> &ILRating() const { return m_ilRating; }
    // One per TSubstanceCharacter value.
    [[nodiscard]] const QList<QImage> &ILCharacter() const { return m_ilCharacter; }
    // The dealers' logos in list order.
    [[nodiscard]] const QList<QImage> &ILDealers() const { return m_ilDealers; }
    // One per recipe flag.
    [[nodiscard]] const QList<QImage> &ILRecipeFlags() const { return m_ilRecipeFlags; }

    // The HTML writer of the exports.
    [[nodiscard]] THTML &HTML() const { return *m_html; }

    // The backup archive; each file it starts steps the shown progress box.
    [[nodiscard]] TZipArchive &ZipMaster() const { return *m_zipMaster; }

    // State operations: each refreshes the windows only on a change. The
    // modified state of a file is that of the lists saved in it: the recipes
    // (with the groups, origins, persons and user fields they hold) and the
    // scale units without a file of their own; the foods (with their groups
    // and dealers).
    void SetRecipesModified(bool value);
    void SetFoodsModified(bool value);
    void SetShortUnitNames(bool value);
    // Rebuilds the dealers' logos and lets the food table window rebuild its
    // dealer menus and pictures.
    void RebuildDealerImages();

    // Program clipboard
    // Empties the clipboard and shows again the recipes and foods a cut hid.
    void ClearClipboard();
    // The recipes (foods) of the recipe and food entries that still exist, in entry order.
    int GetClipboardRecipes(std::vector<TRecipe *> &recipes) const;
    int GetClipboardFoods(std::vector<TFood *> &foods) const;
    // Writes the clipboard's state into the windows' status bars and paste controls.
    void ClipboardChange();

    // Companion data files: scale units, food table, diet calendar, meal plan and
    // shopping list. Every file is written through a temporary file, so a failed
    // save leaves the old file as it was.
    // The scale units' own file, read from the first folder that holds it and
    // written to the per-user folder; true on success. One that is there but
    // cannot be read is told, not taken, and never written over.
    bool LoadScaleUnits();
    bool SaveScaleUnits();
    // With refresh the stock list and the food table window follow the list,
    // whatever the result. A table of Foods() that is there but cannot be read
    // is kept as it is: saving Foods() does not write over it. A read stopped
    // anywhere for want of memory (outOfMemory, when given, then set) leaves
    // the list empty.
    [[nodiscard]] TFileResult LoadFoodTable(const QString &fileName, TFoodList &foods, bool refresh,
                                            bool *outOfMemory = nullptr);
    // An open food table window shows the data module's foods anew: groups, rows, caption.
    void ShowFoodTableAnew();
    // Backup first copies an existing file to "<file>.old"; keepModified leaves
    // the list's modified state as it was. A kept table is not written (5) and
    // the user is told.
    TFileResult SaveFoodTable(const QString &fileName, TFoodList &foods, bool keepModified, bool backup);
    // True while the file is the food table of Foods() that could not be read.
    [[nodiscard]] bool FoodTableKept(const QString &fileName, const TFoodList &foods) const;
    // Presets may be none (entries only); 12 when the presets cannot be read,
    // the entries read staying in the list. The lists given are filled as
    // read; the calendar reads into lists of its own and takes them when whole.
    // outOfMemory, when given, tells a read that stopped for want of memory.
    TFileResult LoadDietFile(const QString &fileName, TDietList &entries, TPresetList *presets,
                             bool *outOfMemory = nullptr);
    TFileResult SaveDietFile(const QString &fileName, const TDietList &entries, const TPresetList &presets);
    // Ask for a name when asked to or while the document is unnamed; a failed
    // write is reported to the user. True when the file was written.
    bool SaveMenuPlan(bool askName);
    bool SaveShoppingList(bool askName);
    // Open the file as MenuList() or ShoppingList(), named after it and unchanged.
    // A file that cannot be read whole leaves the open one, its name and state
    // as they were; one that stops while it is taken leaves it empty and unnamed.
    // outOfMemory, when given, tells a read or taking that stopped for want of memory.
    [[nodiscard]] TFileResult OpenMenuPlanFile(const QString &fileName, bool *outOfMemory = nullptr);
    [[nodiscard]] TFileResult OpenShoppingListFile(const QString &fileName, bool *outOfMemory = nullptr);

    // Stock keeping and recipe follow-ups
    // Rebuilds the stock list silently from the foods whose stock is empty.
    void BuildStockList(const TFoodList &foods);
    // Lists the used-up foods of the stock list (only those not yet reported
    // when onlyNew) in one warning.
    void ShowEmptyStockWarning(bool onlyNew);
    // Adds the usage days of the recipes for the persons of the settings to the
    // automatic diet calendar; none when it stopped before writing.
    std::optional<TFileResult> AutoAddToDietCalendar(const TRecipeList &recipes);
    // Links every ingredient to a food of the food table, renaming linked foods
    // to the ingredient's name and creating missing ones.
    void AddMissingFoods(TRecipe &recipe);
    // Deletes the shopping-list items of the dealer (and of the group, when
    // given), without regard to case.
    void DeleteShoppingItems(const QString &dealer, const std::optional<QString> &group);
    // Offers the units that are no scale unit's name or abbreviation for
    // correction; true when there was anything to correct.
    bool CorrectRecipeUnits(const std::vector<TRecipe *> &recipes);
    // Whether the correction can ask: a window offers its dialog.
    [[nodiscard]] bool CanCorrectRecipeUnits() const;

    // Recipe database file
    // Reads a database file into the list and its persons into persons (none:
    // not read). Without the option RecipeGroups the file's groups are dropped
    // and every recipe gets groupName (when given) or no group; source, when
    // given, becomes every recipe's source. A list other than Recipes() is always
    // read with its pictures.
    TFileResult LoadRecipeFile(const QString &fileName, TRecipeList &recipes, TPersonList *persons,
                               const QString &groupName, const QString &source, TImportOptions options,
                               TDatabaseReadFlags flags = {});
    // With refresh a file read with 1 or 6 becomes the current database, with its
    // food table and recipe log, and the main window follows. A read that ran
    // out of memory once it had begun to replace the lists leaves a new,
    // unnamed, empty database, and the main window follows too. Into another
    // list than Recipes() the file's persons go to ImpPersonList(), its units nowhere.
    TFileResult OpenDatabase(const QString &fileName, TRecipeList &recipes, bool unitsFromFile, bool refresh);
    // The read-error box of a database that opened with 6: what could not be read
    // and that the file is kept as it was beside itself.
    [[nodiscard]] QString UnreadSectionsText(const QString &fileName) const;
    // The last database read failed for want of memory: the file is not damaged.
    [[nodiscard]] bool ReadRanOutOfMemory() const { return m_readOutOfMemory; }
    // The read-error box of a database that did not open; out of memory it says so.
    [[nodiscard]] QString DatabaseReadErrorText(const QString &fileName) const;
    // Fetches the pictures of every recipe read without them; false when one failed.
    bool LoadAllRecipeDetails(const QString &fileName);
    // Writes Recipes() with its groups, origins, persons and, withUnits, scale
    // units, then the recipe log, the automatic diet entries of recipes and the
    // food table. Pictures never loaded are copied from the current database
    // file as stored; backup first keeps an existing file as "<file>.old" (a
    // second name of it, a copy where the file system refuses links).
    TFileResult SaveDatabase(const QString &fileName, TRecipeList &recipes, bool withUnits, bool keepModified,
                             bool backup);
    // The last SaveDatabase wrote the recipes but not the food table.
    [[nodiscard]] bool FoodTableFailedAlone() const { return m_foodTableFailedAlone; }

    // Recipe exchange files (".ref"): one recipe with the recipes it uses and
    // the foods of both, each with the name of its group.
    // Completes the pictures of the recipe and of the recipes it uses first (12
    // when that fails); nothing is written unless the whole file is.
    TFileResult SaveExchangeFile(const QString &fileName, TRecipe &recipe);
    // Adds the file's recipe to ImpRecipes(), the recipes it uses that are not
    // there yet, and with the option Foods its foods to ImpFoods(), taking
    // groups as the options ask. recipeName is the main recipe's name, empty
    // when the file could not be read that far. The pictures the file's recipes
    // left out (too large, or beyond a recipe's most) are added to
    // ImportDroppedPictures, so that an import of several files counts them all.
    // outOfMemory, when given, tells a read that stopped for want of memory.
    TFileResult LoadExchangeFile(const QString &fileName, const TExchangeFileImport &import, QString &recipeName,
                                 bool *outOfMemory = nullptr);
    // The name of the file's recipe; empty unless the file reads whole. The
    // import lists stay as they are.
    [[nodiscard]] QString GetExchangeFileRecipeName(const QString &fileName);

    // Recipe log of the current database
    // The log's entry lines, cleaned of duplicates and of lines whose recipe is
    // gone when clean; 0 when the log cannot be read.
    int LoadRecipeLog(QStringList &lines, bool clean, int layout = CurrentLogLayout);
    // As LoadRecipeLog; whether the log may be written over with the lines.
    [[nodiscard]] TReadState ReadRecipeLog(QStringList &lines, bool clean, int layout = CurrentLogLayout);
    // Drops duplicates (and, with dropOrphans, lines of recipes whose name is
    // gone) and adds the usage days of this run; true when anything changed.
    bool UpdateLogLines(QStringList &lines, bool dropOrphans);
    // True when the log of the database was changed and written. A log that is
    // there but cannot be read is not written; the user is told. A log that
    // could not be written is told too, and leaves the database marked
    // modified: this run's days stay with their recipes for the next save.
    bool SaveRecipeLog(const QString &databasePath, bool dropOrphans);
    // Appends the line of the recipe for the day unless a line of the recipe
    // for that day is there; true when one was added.
    bool AddLogEntry(const TRecipe &recipe, QStringList &lines, double day);
    // The recipe's days from the log, sorted; their number.
    int GetRecipeUsageDates(TUsageDates &dates, TItemID recipeID);
    // Makes the log's days of the recipe those of dates; true when the log was
    // changed and written. A log that cannot be read is kept as SaveRecipeLog does.
    bool SetRecipeUsageDates(const TRecipe &recipe, const TUsageDates &dates);
    // Writes the lines of the program-wide log of older versions that belong to
    // recipes of the database into its own log; true when written.
    bool MigrateRecipeLog(const QString &databaseLogFile);

    // Rendering and printing
    // Gives the printer a print job goes to; the program's choice unless replaced.
    using TPrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
    // Sets the cursor's attributes to Size points, Style and the link switch (the
    // line's text becomes its link target) and appends Text as a new line at the
    // end of the cursor's document. Text is never read as markup.
    static void AddRichEditLine(QTextCursor &Edit, const QString &Text, int Size, TLineStyles Style, bool Link);
    // Replaces the document's content by the recipe with the parts the options
    // show. PageCounter is raised by one; an ImageIndex outside the recipe's
    // pictures means its main picture; Group's name prefixes the title. A
    // picture that cannot be shown is left out, and the recipe named in
    // LeftOut when given (a document that is written, printed or sent).
    void RenderRecipe(const TRecipe &Recipe, QTextDocument &Edit, int &PageCounter, int ImageIndex,
                      const TExportSettings &Options, const TRecipeGroup *Group, TRenderMode Mode,
                      TPicturesLeftOut *LeftOut = nullptr) const;
    // Prints the document Copies times as one job named Title, inside the page
    // less the margins of the print settings; nothing for Copies of 0 or less.
    // False when the printer could not be started.
    bool PrintRichEdit(const QTextDocument &Edit, const QString &Title, int Copies) const;
    void SetPrinterFactory(TPrinterFactory factory);

    // Network connections. Every network operation sets its client up first, so
    // changed settings take effect at the next one. A set-up is false only when
    // the user cancels a prompt for credentials.
    // The update check's client.
    [[nodiscard]] Net::HttpOptions &HTTPClient() { return m_httpClient; }
    // The client of web look-ups.
    [[nodiscard]] Net::HttpOptions &HTTPSClient() { return m_httpsClient; }
    // The exchange server.
    [[nodiscard]] Net::FtpServer &FTPClient() { return m_ftpClient; }
    [[nodiscard]] Net::MailServer &SMTPClient() { return m_smtpClient; }
    bool SetupHTTPProxy();
    bool SetupHTTPSProxy();
    bool SetupFTPClient();
    // The text at an https address (the update information); false after a
    // cancelled prompt or a failure, whose reason NetErrorText() then gives.
    // With Never the proxy takes only the stored credentials and nothing is asked.
    [[nodiscard]] bool HttpGetText(const QString &url, QString &text, TCredentialPrompt prompt = TCredentialPrompt::MayAsk);
    // Sends one message to one recipient with the file attachment, when it
    // exists; true when the server took the message. False without sending for
    // an empty body, silently when the user cancelled the password prompt or
    // the progress box (MailCancelled()), else with the reason in NetErrorText().
    // A password the server refused is asked for at the next sending.
    bool SendMail(const QString &recipient, const QString &subject, const QString &attachment, const QString &body);
    // True when the user stopped the last sending.
    [[nodiscard]] bool MailCancelled() const { return m_mailCancelled; }
    [[nodiscard]] QString NetErrorText() const { return m_netErrorText; }
    // The kind of the last exchange transfer's or web look-up's failure; Cancelled
    // also for a cancelled password prompt and for the progress box's Abbruch.
    [[nodiscard]] Net::NetError NetErrorKind() const { return m_netError; }
    // Why the last recipe import refused its text, or why a file gave no
    // recipe; empty when it did neither.
    [[nodiscard]] QString ImportErrorText() const { return m_importErrorText; }
    // The pictures the last recipe import left out for their size or number.
    [[nodiscard]] int ImportDroppedPictures() const { return m_importDroppedPictures; }
    void ResetImportDroppedPictures() { m_importDroppedPictures = 0; }
    // The recipes whose picture the last export to a text or file left out.
    [[nodiscard]] const TPicturesLeftOut &ExportPicturesLeftOut() const { return m_exportPicturesLeftOut; }
    // Recipe exchange texts: CookML, Meal-Master and RezKonv
    // Fills Lines with the recipes in list order; more than one recipe shows the
    // progress box, whose Abbruch stops the export with false.
    bool ExportRecipesToText(QStringList &Lines, const std::vector<TRecipe *> &Recipes, TRecipeFormat Kind,
                             TExportSections Sections);
    // CR LF line ends, CookML in UTF-8, the others in Windows-1252; 5 when the
    // export was stopped (nothing is written), 7 when writing failed. Written
    // without a picture it could not write, it names the recipe in
    // ExportPicturesLeftOut(), and the caller tells so, not a success.
    TFileResult ExportRecipesToFile(const QString &FileName, const std::vector<TRecipe *> &Recipes,
                                    TRecipeFormat Kind, TExportSections Sections);
    // New recipes of Target; 13 for no lines or a kind without reader, else 1,
    // also when the text holds no recipe. The progress box may be none.
    TFileResult ImportRecipesFromText(const QStringList &Lines, TRecipeFormat Kind, TRecipeList &Target,
                                      const QString &RecipeGroupName, const QString &Source,
                                      TImportOptions Options, TProgressBox *ProgressBar);
    // As ImportRecipesFromText; 3 for a missing file, 4 when it cannot be read
    // or was refused, with the reason in ImportErrorText(), which also says why
    // a file that could be read gave no recipe.
    TFileResult ImportRecipesFromFile(const QString &FileName, TRecipeFormat Kind, TProgressBox *ProgressBar,
                                      TImportOptions Options, const QString &Source,
                                      const QString &RecipeGroupName, TRecipeList &Target);
    // Lines "abbreviation=target unit;factor;name"; the size words have no factor.
    [[nodiscard]] static const QStringList &StrUSUnits();
    // A US unit becomes its metric or German unit, the amount multiplied by the
    // factor; the abbreviations are compared with case ("t" teaspoon, "T" tablespoon).
    static void ConvertUSUnit(QString &Unit, double &Amount);
    // The unit words RezKonv ingredient lines may carry, compared without case.
    [[nodiscard]] static const QStringList &StrRezKonvUnits();
    [[nodiscard]] static bool IsRezKonvUnit(const QString &Word);

    // Recipe exchange with the exchange server. path is "host[:port]/folder/...";
    // a path of only a host means the server's start folder. progressLines, when
    // given, receives a line for each step. Each sets NetErrorText() and NetError().
    // A cancelled prompt for the password ends the transfer as cancelled.
    // Replaces fileList by the server files matching mask (empty means "*") whose
    // names are safe local file names, last listed first, with local dates. An
    // empty list with a failed result means the server could not be asked.
    Net::NetResult GetFTPFileList(const QString &path, const QString &mask, QStringList *progressLines,
                                  TFileList &fileList);
    // Stores the local file under its bare name, replacing a file of that name,
    // and gives it the local change time fileDate (0: the server's own time).
    // What the server holds of it: Whole with NetErrorKind() None is stored,
    // also with Cancelled when the Abbruch stopped only the setting of the time;
    // Unchecked with None is a server that tells no size; what a broken or cut
    // transfer left is deleted, and PartLeft where the server refused that.
    Net::UploadHeld UploadFileFTP(const QString &fileName, const QString &path, QStringList *progressLines,
                                  double fileDate);
    // Fetches the listed file name into localFolder; a failure keeps an old local
    // file of that name. Names GetFTPFileList would not list are refused unasked.
    // A file larger than maxBytes (0: the limit of an exchange file) is refused.
    // While a progress box is shown, its Abbruch button stops the transfer.
    Net::NetResult DownloadFileFTP(const QString &path, const QString &name, const QString &localFolder,
                                   qint64 maxBytes = 0);

    // Food product data from the web, over the HTTPS client. A cancelled prompt
    // for proxy credentials does not stop a request; a failed transfer gives
    // false with its reason in NetErrorText().
    // Fills the food from the product page at url read as that kind; a page
    // that is no product page of the kind leaves the food as it was. Pictures
    // the page names come only over https; a picture that does not come is
    // none. The progress box's Abbruch, at any stage, leaves the food as it was
    // and gives false with NetErrorKind() Cancelled.
    bool ImportFoodFromWeb(const QString &url, TFood &food, TProductPageKind kind,
                           TProductPictures pictures = TProductPictures::Load);
    // The picture at an https address, decoded under the picture limit.
    bool LoadJPEGFromURL(const QString &url, QImage &image);
    bool LoadPNGFromURL(const QString &url, QImage &image);
    // The product name of a GTIN of 8, 12, 13 or 14 digits from the look-up
    // service; false without a request for another code or without an access key.
    bool GetProductNameByEAN(const QString &code, TItem &item);

    // Dynamic menus: the entries of the sub-menus that list changing data, the
    // same for every window; controls/MenuFilling puts them into a menu.
    // "&1: file name" per file with the path as hint; disabled without files.
    [[nodiscard]] TMenuEntries BuildFileHistoryMenu(const QStringList &files) const;
    // "Alle" (tag -1) and each nutrient by its field code; verb ends the hints.
    [[nodiscard]] TMenuEntries BuildFoodValueMenu(const QString &verb) const;
    // Radio entries: "[keine]" (tag -1) when asked, then each group with its
    // position as tag and its symbol of ILGroups().
    [[nodiscard]] TMenuEntries BuildGroupMenu(bool withNone) const;
    // Radio entries: "[keins]" (tag -1) when asked, then the origins sorted by
    // name with their flags of ILOrigins(); the handler reads the caption.
    [[nodiscard]] TMenuEntries BuildOriginMenu(bool withNone) const;
    // Radio entries of pictures only, tag the rating 0 to 9 (difficulty 0 to 3).
    [[nodiscard]] TMenuEntries BuildRatingMenu() const;
    [[nodiscard]] TMenuEntries BuildSkillMenu() const;
    // The database's persons but those named in current (names separated by
    // commas), tag the person's position.
    [[nodiscard]] TMenuEntries BuildPersonMenu(const QString &current) const;
    // The recipe's ingredients of at least MinimumIngredientWeight grams, tag
    // the ingredient's position.
    [[nodiscard]] TMenuEntries BuildSameIngredientMenu(const TRecipe &recipe) const;
    // "Auswählen.." (tag -1), a separator, then the foods whose names sound like
    // or contain the ingredient's first word, sorted, tag the food's position.
    [[nodiscard]] TMenuEntries BuildReplaceByFoodMenu(const QString &ingredient) const;
    // The saved recipe views of the current database, tag the view's position;
    // for sub-menus and popup menus alike.
    [[nodiscard]] TMenuEntries BuildViewMenu() const;
    // ILGroups(): the default pictures, then each group's symbol.
    void BuildGroupImages(const TRecipeGroupList &groups);
    // ILOrigins(): each origin's flag in origin order.
    void BuildOriginImages(const TOriginList &origins);
    // Hands the main window its group and origin sub-menus, each with its
    // "none" entry.
    void RebuildAttributeMenus();

    // Meal-plan generator
    // Adds to MenuList() for every day, every meal of meals and every course of
    // courses that the meal's course setting holds a recipe that passes the
    // criteria, picked at random and never twice; warns when a slot stayed
    // empty. The recipe list's own filter is not touched.
    void GenerateMenuPlan(const TRecipeFilter &criteria, std::int32_t firstDay, std::int32_t lastDay, TMeals meals,
                          TRecipeTypes courses);

    // Search in recipes and foods with SearchOptions(); SearchResult() keeps
    // the position between calls.
    // Starts over and empties ResultList().
    void ResetSearch();
    // Searches on from the recipe after the last hit (in all recipes, not the
    // filtered view); true on a hit. With FindAll every recipe with a hit goes
    // into ResultList() once, and in replace mode ingredients and steps take
    // the replaced text at once.
    bool FindNextRecipe();
    // The same over the food table, without writing anything back.
    bool FindNextFood();

    // The unit every window shows energies in: sets the setting, its label
    // "kJ" or "kCal" and the scale of the recipe and food lists, then tells
    // the open windows.
    void SetEnergyUnit(TCaloricScale scale);
    // Pictures stored compressed: sets the setting and the format of the recipe
    // groups, the recipe list (for the recipes it makes from now on) and the foods.
    void SetUsePNGImageFormat(bool value);
    // The settings that live in the lists, taken from the settings as read, so
    // that every database opened or made new keeps them.
    void TakeListSettings();

Q_SIGNALS:
    void EnergyUnitChanged();

private:
    // The food table read through one door, the look for the file included;
    // outOfMemory tells a read that stopped for want of memory.
    [[nodiscard]] TFileResult readFoodTable(const QString &fileName, TFoodList &foods, bool &outOfMemory);
    // The dealers' logos, the stock list and the food table window follow the foods read.
    void showFoodsRead(TFoodList &foods, TFileResult result);
    // The food table of the database just opened, where it has one; a read
    // that fails is told, out of memory with the sentence that says so.
    void openDatabaseFoodTable(const QString &fileName);
    // Change handlers of the lists
    void RecipesAdd();
    void RecipesBeforeChange(TRecipe *recipe, TDataChange change);
    void RecipesChange(TRecipe *recipe, TDataChange change);
    void RecipesDelete();
    void RecipesFilter();
    void RecipesIngredientChange();
    void RecipesLastUsedChanged(TRecipe *recipe, TDataChange change);
    void RecipesModified();
    // The database's (the food table's) state as the lists give it; the windows
    // follow on a change.
    void showRecipesModified(bool value);
    void showFoodsModified(bool value);
    void RecipesProgress(std::uint16_t percent);
    void FoodsBeforeChange(TFood *food, TDataChange change);
    void FoodsChange(TFood *food, TDataChange change);
    void FoodsModified();
    void FoodsStockEmpty(TFood *food, TDataChange change);
    void FoodsStockEnough(TFood *food, TDataChange change);
    void StockListAdd();
    void StockListChange(TFood *food, TDataChange change);
    void DealersChange();
    void DietListChange();
    void MenuListChange();
    void ShoppingListChange();
    void ZipMasterProgress(const QString &fileName);

    void bindEvents();

    [[nodiscard]] TFileResult importLineFile(const QString &FileName, TRecipeFormat Kind, TProgressBox *ProgressBar,
                                             TImportOptions Options, const QString &Source,
                                             const QString &RecipeGroupName, TRecipeList &Target);

    // Network connections
    bool setupProxy(TOnlineSettings &settings, const QString &protocol, const TPasswordKey &passwordKey,
                    Net::ProxySettings &proxy, TCredentialPrompt prompt = TCredentialPrompt::MayAsk);
    // The password for the key: the one given, the keyring's, or one typed at the
    // prompt and kept for the run; never one the server refused, which is asked anew.
    bool knownPassword(const TPasswordKey &key, QString &password, const QString &caption, const QString &prompt,
                       TCredentialPrompt prompting = TCredentialPrompt::MayAsk);
    void forgetRefusedPassword(const TPasswordKey &key, const QString &password);
    // Keeps the reason of an exchange transfer; a refused login is asked anew.
    // Runs one transfer with the exchange server's login, set up anew each time.
    Net::NetResult exchangeTransfer(const QString &host, int port,
                                    const std::function<Net::NetResult(Net::FtpServer &)> &transfer);
    void noteExchangeResult(const Net::NetResult &result);

    // Food product data from the web
    [[nodiscard]] Net::HttpResponse fetchWebDocument(const QString &url, qint64 maxBytes);
    bool loadPictureFromURL(const QString &url, const char *format, QImage &image);

    // Each list comes before the lists that use it, so that its users are freed first.
    std::unique_ptr<TRecipeGroupList> m_recipeGroups;
    std::unique_ptr<TFoodGroupList> m_foodGroups;
    std::unique_ptr<TScaleUnitList> m_scaleUnits;
    std::unique_ptr<TOriginList> m_origins;
    std::unique_ptr<TDealerList> m_dealers;
    std::unique_ptr<TFoodList> m_foods;
    std::unique_ptr<TRecipeList> m_recipes;
    std::unique_ptr<TMenuList> m_menuList;
    std::unique_ptr<TFoodGroupList> m_impFoodGroups;
    std::unique_ptr<TOriginList> m_impOrigins;
    std::unique_ptr<TRecipeGroupList> m_impRecipeGroups;
    std::unique_ptr<TDealerList> m_impDealers;
    std::unique_ptr<TFoodList> m_impFoods;
    std::unique_ptr<TRecipeList> m_impRecipes;
    std::unique_ptr<TMenuList> m_impMenuList;
    std::unique_ptr<TZipArchive> m_zipMaster;
    std::unique_ptr<TDietList> m_dietList;
    std::unique_ptr<TDietList> m_impDietList;
    std::unique_ptr<TFoodList> m_stockList;
    std::unique_ptr<TResultList> m_resultList;
    std::unique_ptr<TPersonList> m_personList;
    std::unique_ptr<TPersonList> m_impPersonList;
    std::unique_ptr<TClipboardList> m_programClipboard;
    std::unique_ptr<TIngredientList> m_shoppingList;
    std::unique_ptr<THTML> m_html;

    TFileDialogRequest m_openDlg;
    TFileDialogRequest m_saveDlg;
    TFileDialogRequest m_openPicDlg;
    TFileDialogRequest m_savePicDlg;
    QList<QImage> m_ilGroups;
    QList<QImage> m_ilDefault;
    QList<QImage> m_ilCheckboxes;
    QList<QImage> m_ilDefOrigins;
    QStringList m_strDefOrigins;
    QList<QImage> m_ilOrigins;
    QList<QImage> m_ilStatusBar;
    QList<QImage> m_ilSkill;
    QList<QImage> m_ilRating;
    QList<QImage> m_ilCharacter;
    QList<QImage> m_ilDealers;
    QList<QImage> m_ilRecipeFlags;

    TPrinterFactory m_printerFactory;

    TSearchOptions m_searchOptions;
    TSearchResult m_searchResult;
    QString m_shoppingListFileName;
    QString m_menuListFileName;
    TDocumentStamps m_documentStamps;
    QString m_tippsFileName;
    // The food table of Foods() that is there but could not be read.
    QString m_unreadFoodTable;
    QString m_unreadScaleUnits;
    // The sections the last database read lost; the open database that lost
    // some, until its first save keeps it as "<file>.old", and after that.
    QString m_unreadSections;
    QString m_damagedDatabase;
    QString m_keptOriginal;
    bool m_readOutOfMemory = false;
    // That read had emptied the lists it began to replace.
    bool m_listsEmptiedForMemory = false;
    bool m_ingredientsChanged = false;
    bool m_recipeDBModified = false;
    bool m_foodTableModified = false;
    bool m_foodTableFailedAlone = false;
    // No handler reaches a window while the module is torn down.
    bool m_destroying = false;

    // Network connections
    Net::HttpOptions m_httpClient = Net::updateCheckOptions();
    Net::HttpOptions m_httpsClient = Net::webPageOptions();
    Net::FtpServer m_ftpClient;
    Net::MailServer m_smtpClient;
    QString m_netErrorText;
    Net::NetError m_netError = Net::NetError::None;
    QString m_importErrorText;
    int m_importDroppedPictures = 0;
    TPicturesLeftOut m_exportPicturesLeftOut;
    // The passwords typed this run, asked no more.
    QSet<QString> m_typedPasswords;
    // The passwords the servers refused this run, by keyring name.
    QMultiHash<QString, QString> m_refusedPasswords;
    bool m_mailCancelled = false;
};

// The program's data module; set by the program entry (tests set their own).
[[nodiscard]] TData &Data();
void SetData(TData *data);
