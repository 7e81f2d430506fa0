/*
 * Builds the main window's database menu, decides which of its commands are enabled from the slots
 * that other windows fill, and runs those commands. Opening and saving go through openDatabase and
 * saveDatabase. Both pass the data module's recipe list and decide whether the scale units travel
 * in the database file. Results reach the user through PromptService. m_recentDatabases is updated
 * after an open or save, and the "Erneut öffnen" menu is rebuilt from it whenever the database
 * menu is about to show. Commands that replace the open database first call askToSaveDatabase,
 * which treats an enabled save command as "there are unsaved changes".
 */
#include "app/RecMainForm.h"

#include "app/BackupRestore.h"
#include "app/FileInfoDlg.h"
#include "app/RecipeListView.h"
#include "app/RecipeProposals.h"
#include "app/UserFieldLayout.h"
#include "controls/CommandDialog.h"
#include "controls/MenuFilling.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "model/Origin.h"
#include "model/Recipe.h"
#include "model/RecipeFilter.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "platform/Clock.h"
#include "store/BusyCursor.h"
#include "store/Data.h"
#include "store/DatabaseFileNames.h"
#include "util/FileRoutines.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/RecentFiles.h"
#include "util/Settings.h"
#include "util/SlotToggle.h"
#include "util/slots/DietSlots.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/PlanSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QToolBar>

#include <cmath>
#include <functional>
#include <new>

// The scale units go into the database file exactly while they have no file of their own.

TFileResult TRecMainForm::openDatabase(const QString &fileName)
{
    // Units are read from the database file only when no unit file was loaded and no units
    // imported at this start are waiting; for example, ScaleUnitsLoaded false with
    // m_importedUnitsAwaitDatabase true gives false, so the imported units are not replaced by the
    // file's.
    const bool unitsFromFile = !ScaleUnitsLoaded && !m_importedUnitsAwaitDatabase;
    return m_data.OpenDatabase(fileName, m_data.Recipes(), unitsFromFile, true);
}

// Out of memory anywhere in a save is the save's write error: the files stay
// as the save left them, and the program goes on.
TFileResult TRecMainForm::saveDatabase(const QString &fileName)
{
    try {
        // The third argument mirrors the open: units are written into the database file while they
        // have no file of their own, and a backup is made when the setting asks for it.
        return m_data.SaveDatabase(fileName, m_data.Recipes(), !ScaleUnitsLoaded, false,
                                   Settings.CreateBackupOnSaving);
    } catch (const std::bad_alloc &) {
        return TFileResult::WriteError;
    }
}

namespace {

// Each entry is a description and its pattern, separated by bars; the same text serves both the
// open and the save-as dialog of the recipe database.
const QString RecipeFileFilter = QStringLiteral("Rezeptdateien (*.rez)|*.rez|Alle Dateien (*.*)|*.*");
// The section of the user settings file that holds the filter of the meal plan generator; it is
// read before the dialog and written after it.
const QString MenuFilterSection = QStringLiteral("MenuFilterSettings");

QString folderOf(const QString &fileName)
{
    // An empty name gives an empty folder rather than whatever QFileInfo would derive from an
    // empty path.
    return fileName.isEmpty() ? QString() : QFileInfo(fileName).absolutePath();
}

// Prepares one of the data module's shared file dialogs for a command.
TFileDialogRequest &fileDialog(TFileDialogRequest &request, const QString &fileName, const QString &filter,
                               const QString &title)
{
    // Resetting the shared request first keeps fields from an earlier command, such as the
    // DefaultExt the save-as command sets, from carrying over.
    request = TFileDialogRequest();
    request.FileName = fileName;
    request.InitialDir = folderOf(fileName);
    request.Filter = filter;
    request.Title = title;
    return request;
}

// When only the food table could not be written, the recipes are saved and
// the food table is the file to name.
QString saveErrorText(const TData &data, const QString &fileName)
{
    if (!data.FoodTableFailedAlone())
        return WriteErrorText(fileName);
    // For example, a failed food table beside "koch.rez" is reported as "koch.leb", with the note
    // that the recipes themselves were written.
    return WriteErrorText(ReplaceFileExtension(fileName, QStringLiteral(".leb")))
           + QStringLiteral("\n\nDie Rezepte wurden gespeichert, die Änderungen an der Lebensmitteltabelle nicht.");
}

QString withRecipeExtension(const QString &fileName)
{
    // The check ignores case, so "Rezepte.REZ" is kept as it is, while "Rezepte.txt" comes back as
    // "Rezepte.rez".
    if (QFileInfo(fileName).suffix().compare(QLatin1String("rez"), Qt::CaseInsensitive) == 0)
        return fileName;
    return ReplaceFileExtension(fileName, QStringLiteral(".rez"));
}

// The open window's own "new" command asks about its changes; without a
// window the document starts empty in a new one.
void newDocument(bool windowOpen, const std::function<void()> &windowCommand, const std::function<void()> &showWindow,
                 const std::function<void()> &startEmpty)
{
    // With the window open, only its own command runs, and nothing happens at all when that slot
    // is empty.
    if (windowOpen) {
        if (windowCommand)
            windowCommand();
        return;
    }
    // Without a way to show the window, the document is not cleared either.
    if (!showWindow)
        return;
    // Clearing comes before showing, so the window opens on the empty document.
    startEmpty();
    showWindow();
}

std::int32_t tomorrow()
{
    // floor drops the fraction of today's value, and +1 gives the next day; a today value of
    // 45000.75 yields 45001.
    return std::int32_t(std::floor(Clock::today())) + 1;
}

} // namespace

// The items appear in the order of the calls below; the save command is not made here, so
// m_actions must already hold it when this runs.
void TRecMainForm::CreateDatabaseMenu(QMenu *database)
{
    // A command of the menu: its look and what it runs.
    struct TCommand {
        TMainAction Id;
        TActionLook Look;
        std::function<void()> Run;
    };
    // Each command goes through addCommand in the order of its list, under its id and into the
    // given menu.
    const auto add = [this](QMenu *menu, std::initializer_list<TCommand> commands) {
        for (const TCommand &command : commands)
            addCommand(command.Id, command.Look, menu, command.Run);
    };
    // The object name stays fixed whatever the German title says.
    const auto subMenu = [database](const char *name, const QString &title) {
        QMenu *menu = database->addMenu(title);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    add(subMenu("mItemDatNeu", QStringLiteral("&Neu")),
        {{TMainAction::MItemDatNeuRezeptdatei,
          {QStringLiteral("&Rezept-Datenbank"),
           QStringLiteral("Eine neue, leere Rezeptdatenbank anlegen"), QKeySequence(Qt::CTRL | Qt::Key_N)},
          [this] { MItemDatNeuRezeptdateiClick(); }},
         {TMainAction::MItemDatNeuSpeiseplan,
          {QStringLiteral("&Speiseplan.."), QStringLiteral("Einen neuen Speiseplan anlegen")},
          [this] { MItemDatNeuSpeiseplanClick(); }},
         {TMainAction::MItemDatNeuEinkaufsliste,
          {QStringLiteral("&Einkaufsliste.."),
           QStringLiteral("Eine neue Einkaufsliste anlegen")},
          [this] { MItemDatNeuEinkaufslisteClick(); }},
         {TMainAction::MItemDatNeuErnaehrungskalender,
          {QStringLiteral("Ernährungskalender.."),
           QStringLiteral("Einen neuen Ernährungskalender anlegen")},
          [this] { MItemDatNeuErnaehrungskalenderClick(); }}});
    add(subMenu("mItemDatOeffnen", QStringLiteral("Ö&ffnen..")),
        {{TMainAction::MItemDatOefRezeptdatei,
          {QStringLiteral("Rezept-Datenbank.."),
           QStringLiteral("Eine Rezeptdatenbank öffnen"), QKeySequence(Qt::CTRL | Qt::Key_O)},
          [this] { MItemDatOefRezeptdateiClick(); }},
         {TMainAction::MItemDatOefSpeiseplan,
          {QStringLiteral("Speiseplan.."), QStringLiteral("Einen Speiseplan öffnen")},
          [this] { MItemDatOefSpeiseplanClick(); }},
         {TMainAction::MItemDatOefEinkaufsliste,
          {QStringLiteral("Einkaufsliste.."), QStringLiteral("Eine Einkaufsliste öffnen")},
          [this] { MItemDatOefEinkaufslisteClick(); }},
         {TMainAction::MItemDatOefErnaehrungskalender,
          {QStringLiteral("Ernährungskalender.."),
           QStringLiteral("Einen Ernährungskalender öffnen")},
          [this] { MItemDatOefErnaehrungskalenderClick(); }}});
    // Left empty here; rebuildRecentMenu fills it.
    m_recentMenu = subMenu("mItemDatNeuOeffnen", QStringLiteral("&Erneut öffnen"));
    // Rebuilding on every opening of the database menu keeps the entries in step with
    // m_recentDatabases, whichever command changed it.
    connect(database, &QMenu::aboutToShow, this, &TRecMainForm::rebuildRecentMenu);
    database->addSeparator();
    database->addAction(m_actions[TMainAction::MItemDatSpeichern]);
    add(database,
        {{TMainAction::MItemDatSpeichernAls,
          {QStringLiteral("Speichern &als.."),
           QStringLiteral("Die Rezeptdatenbank unter einem anderen Namen speichern")},
          [this] { MItemDatSpeichernAlsClick(); }}});
    database->addSeparator();
    add(subMenu("mItemDatErstellen", QStringLiteral("&Erstellen")),
        {{TMainAction::MItemDatErstSpeiseplan,
          {QStringLiteral("&Speiseplan.."),
           QStringLiteral("Einen Speiseplan aus zufällig gewählten Rezepten erstellen"),
           QKeySequence(Qt::CTRL | Qt::Key_F6)},
          [this] { MItemDatErstSpeiseplanClick(); }},
         {TMainAction::MItemDatErstRezeptvorschlaege,
          {QStringLiteral("Rezeptvorschläge.."),
           QStringLiteral("Zufällig gewählte Rezepte vorschlagen"), QKeySequence(Qt::CTRL | Qt::Key_F5)},
          [this] { MItemDatErstRezeptvorschlaegeClick(); }}});
    database->addSeparator();
    add(database,
        {{TMainAction::MItemDatRezeptgruppen,
          {QStringLiteral("Rezept&gruppen.."), QStringLiteral("Die Rezeptgruppen bearbeiten")},
          [this] { MItemDatRezeptgruppenClick(); }},
         {TMainAction::MItemDatLaender,
          {QStringLiteral("&Länder/Regionen.."),
           QStringLiteral("Die Länder und Regionen bearbeiten")},
          [this] { MItemDatLaenderClick(); }},
         {TMainAction::MItemDatPersonen,
          {QStringLiteral("&Personen.."), QStringLiteral("Die Personen bearbeiten")},
          [this] { MItemDatPersonenClick(); }},
         {TMainAction::MItemDatBenutzerfelder,
          {QStringLiteral("&Benutzerfelder.."),
           QStringLiteral("Die Benutzerfelder der Rezeptdatenbank bearbeiten")},
          [this] { MItemDatBenutzerfelderClick(); }},
         {TMainAction::MItemDatZubereitungsdaten,
          {QStringLiteral("&Zubereitungsdaten löschen"),
           QStringLiteral("Die Zubereitungsdaten aller Rezepte löschen")},
          [this] { MItemDatZubereitungsdatenClick(); }}});
    database->addSeparator();
    // Backup and export run their helpers directly with the data module and this window as parent.
    add(database,
        {{TMainAction::MItemDatSichern,
          {QStringLiteral("&Sichern.."),
           QStringLiteral("Die Dateien der Rezeptdatenbank in ein ZIP-Archiv sichern")},
          [this] { RunBackupCommand(m_data, this); }},
         {TMainAction::MItemDatWiederherstellen,
          {QStringLiteral("&Wiederherstellen.."),
           QStringLiteral("Gesicherte Dateien aus einem ZIP-Archiv wiederherstellen")},
          [this] { MItemDatWiederherstellenClick(); }},
         {TMainAction::MItemDatExportieren,
          {QStringLiteral("E&xportieren.."),
           QStringLiteral("Die Rezeptdatenbank als CSV- und RTF-Dateien exportieren")},
          [this] { RunExportCommand(m_data, this); }}});
    database->addSeparator();
    add(database,
        {{TMainAction::MItemDatEigenschaften,
          {QStringLiteral("&Eigenschaften.."),
           QStringLiteral("Informationen zu den Dateien der Rezeptdatenbank anzeigen")},
          [this] { MItemDatEigenschaftenClick(); }}});
}

void TRecMainForm::UpdateDatabaseActions()
{
    using A = TMainAction;
    const auto enable = [this](A id, bool on) { m_actions[id]->setEnabled(on); };
    // An empty std::function counts as false. The new meal plan needs the plan window and either a
    // closed window or the window's own new command; for example, with the window open and
    // NewMealPlan empty, the item is disabled.
    enable(A::MItemDatNeuSpeiseplan,
           PlanSlots().OpenMealPlan && (!SlotToggleChecked(PlanSlots().MealPlanToggle) || PlanSlots().NewMealPlan));
    enable(A::MItemDatNeuEinkaufsliste,
           PlanSlots().ShowShoppingList
               && (!SlotToggleChecked(PlanSlots().ShoppingListToggle) || PlanSlots().NewShoppingList));
    enable(A::MItemDatNeuErnaehrungskalender,
           DietSlots().ShowDietCalendar
               && (!SlotToggleChecked(DietSlots().DietCalendarToggle) || DietSlots().NewDietCalendar));
    // Opening needs only the slot that shows the window, but the calendar also needs
    // OpenDietCalendar, because its command calls both.
    enable(A::MItemDatOefSpeiseplan, bool(PlanSlots().OpenMealPlan));
    enable(A::MItemDatOefEinkaufsliste, bool(PlanSlots().ShowShoppingList));
    enable(A::MItemDatOefErnaehrungskalender, DietSlots().ShowDietCalendar && DietSlots().OpenDietCalendar);
    // Generating a plan needs both the filter dialog and the plan window; proposals need only the
    // dialog.
    enable(A::MItemDatErstSpeiseplan, RecipeSlots().RunRecipeFilterDialog && PlanSlots().OpenMealPlan);
    enable(A::MItemDatErstRezeptvorschlaege, bool(RecipeSlots().RunRecipeFilterDialog));
    enable(A::MItemDatRezeptgruppen, bool(FoodSlots().EditRecipeGroups));
    enable(A::MItemDatLaender, bool(FoodSlots().EditOrigins));
    enable(A::MItemDatPersonen, bool(DietSlots().EditPersons));
    enable(A::MItemDatBenutzerfelder, bool(FoodSlots().EditUserFields));
}

void TRecMainForm::rebuildRecentMenu()
{
    // Each item's status tip carries its file name, which the click passes on to
    // MItemDatNeuOeffnenClick.
    ApplyMenuEntries(*m_recentMenu, m_data.BuildFileHistoryMenu(m_recentDatabases),
                     [this](QAction *item) { MItemDatNeuOeffnenClick(item->statusTip()); });
}

bool TRecMainForm::askToSaveDatabase()
{
    // The state is refreshed first, because the test below reads the save command's enabled state.
    UpdateModifiedState();
    QAction *save = m_actions[TMainAction::MItemDatSpeichern];
    // A disabled save command means there is nothing unsaved, so the caller goes on without
    // asking.
    if (!save->isEnabled())
        return true;
    const TModalResult answer =
        PromptService().Ask(QStringLiteral("Sollen die Änderungen an der aktuellen Datenbank gespeichert werden?"),
                            TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
    if (answer == TModalResult::mrCancel)
        return false;
    if (answer == TModalResult::mrYes) {
        MItemDatSpeichernClick();
        // Changes that could not be saved are not thrown away.
        return !save->isEnabled();
    }
    // On No the changes are left to be thrown away by whatever the calling command does next.
    return true;
}

void TRecMainForm::MItemDatNeuRezeptdateiClick()
{
    if (!askToSaveDatabase())
        return;
    // Because of the short-circuit, no question is asked when the food table holds no foods, and
    // the table is then kept.
    startEmptyDatabase(m_data.Foods().Count() > 0
                       && PromptService().Ask(
                              QStringLiteral("Soll auch eine neue, leere Lebensmitteltabelle erstellt werden?"))
                              == TModalResult::mrYes);
}

void TRecMainForm::startEmptyDatabase(bool emptyFoodTable)
{
    // Clearing the modified flags keeps the empty database from counting as changed. The empty
    // file name sends the next save to the save-as dialog.
    m_data.Recipes().Clear();
    m_data.RecipeGroups().Clear();
    m_data.Origins().Clear();
    m_data.SetRecipesModified(false);
    m_data.SetDatabaseFileName(QString());
    if (emptyFoodTable) {
        m_data.Foods().Clear();
        m_data.FoodGroups().Clear();
        m_data.SetFoodsModified(false);
        // An open food table shows the new, empty table, not rows of freed foods.
        m_data.ShowFoodTableAnew();
    }
    // The attribute menus are rebuilt after groups and origins are cleared, so they no longer list
    // the old entries.
    m_data.RebuildAttributeMenus();
    UpdateCaption();
    UpdateListColumns();
    FillFilterLists();
    ResetFilter();
    // Runs last, so the save command reflects the cleared flags.
    UpdateModifiedState();
}

void TRecMainForm::MItemDatNeuSpeiseplanClick()
{
    std::function<void()> showWindow;
    // Without OpenMealPlan, showWindow stays empty, and newDocument does nothing while the window
    // is closed.
    if (PlanSlots().OpenMealPlan)
        showWindow = [] { PlanSlots().OpenMealPlan(QString()); };
    newDocument(SlotToggleChecked(PlanSlots().MealPlanToggle), PlanSlots().NewMealPlan, showWindow, [this] {
        m_data.MenuList().Clear();
        m_data.SetMenuListFileName(QString());
    });
}

void TRecMainForm::MItemDatNeuEinkaufslisteClick()
{
    newDocument(SlotToggleChecked(PlanSlots().ShoppingListToggle), PlanSlots().NewShoppingList,
                PlanSlots().ShowShoppingList, [this] {
        m_data.ShoppingList().Clear();
        m_data.SetShoppingListFileName(QString());
    });
}

void TRecMainForm::MItemDatNeuErnaehrungskalenderClick()
{
    // The only state cleared here is the calendar's remembered file name in Settings.
    newDocument(SlotToggleChecked(DietSlots().DietCalendarToggle), DietSlots().NewDietCalendar,
                DietSlots().ShowDietCalendar, [] { Settings.Dietlist_FileName.clear(); });
}

void TRecMainForm::MItemDatOefRezeptdateiClick()
{
    if (!askToSaveDatabase())
        return;
    // The dialog starts in the folder of the current database. The save question comes first, so a
    // Cancel there means no dialog is shown.
    TFileDialogRequest &request = fileDialog(m_data.OpenDlg(), Settings.Current_FileName, RecipeFileFilter,
                                             QStringLiteral("Rezeptdatei öffnen"));
    if (PromptService().OpenFileDialog(request))
        openDatabaseFile(request.FileName);
}

void TRecMainForm::MItemDatNeuOeffnenClick(const QString &fileName)
{
    // An entry whose file no longer exists does nothing: no question is asked, and the entry stays
    // in the list.
    if (!QFileInfo(fileName).isFile() || !askToSaveDatabase())
        return;
    openDatabaseFile(fileName);
}

void TRecMainForm::openDatabaseFile(const QString &fileName)
{
    const TFileResult result = openDatabase(fileName);
    // A file whose groups were damaged is open all the same.
    if (result == TFileResult::Success || result == TFileResult::SectionUnreadable) {
        if (result == TFileResult::SectionUnreadable)
            PromptService().ShowError(m_data.UnreadSectionsText(fileName));
        // The list holds canonical paths, so one file reached under two spellings takes only one
        // place, and the one opened moves in.
        AddToMRUList(CanonicalPath(fileName), m_recentDatabases, RecentDatabaseCount, true);
    } else {
        PromptService().ShowError(m_data.DatabaseReadErrorText(fileName));
        // A file that only found memory short stays offered.
        if (!m_data.ReadRanOutOfMemory())
            m_recentDatabases.removeAll(CanonicalPath(fileName));
    }
    // Rebuilt after either outcome, since the list may have gained or lost an entry.
    rebuildRecentMenu();
    UpdateModifiedState();
}

void TRecMainForm::MItemDatOefSpeiseplanClick()
{
    // Without the plan window there is nothing to open the file into.
    if (!PlanSlots().OpenMealPlan)
        return;
    TFileDialogRequest &request =
        fileDialog(m_data.OpenDlg(), Settings.Menulist_FileName,
                   QStringLiteral("Speisepläne (*.men)|*.men|Alle Dateien (*.*)|*.*"), QStringLiteral("Speiseplan öffnen"));
    if (!PromptService().OpenFileDialog(request))
        return;
    const QString fileName = request.FileName;
    // The save question comes only after a file was chosen, so Cancel in the dialog leaves
    // everything untouched.
    if (m_data.MenuList().Modified()
        && PromptService().Ask(QStringLiteral("Möchten Sie die Änderungen am aktuellen Speiseplan zuerst speichern?"))
               == TModalResult::mrYes)
        m_data.SaveMenuPlan(false);
    // Read on the side first: a file that fails leaves the open plan, its name
    // and its state as they were; the plan window then takes the file over.
    TMenuList loaded;
    bool outOfMemory = false;
    if (loaded.LoadFromFile(fileName, &outOfMemory) != TFileResult::Success) {
        // The out-of-memory flag decides how the message explains why the read stopped.
        PromptService().ShowError(ReadStoppedText(ReadErrorText(fileName), outOfMemory));
        return;
    }
    // The remembered name changes only once the file has read without error.
    Settings.Menulist_FileName = fileName;
    PlanSlots().OpenMealPlan(fileName);
}

void TRecMainForm::MItemDatOefEinkaufslisteClick()
{
    if (!PlanSlots().ShowShoppingList)
        return;
    TFileDialogRequest &request = fileDialog(m_data.OpenDlg(), Settings.Shoppinglist_FileName,
                                             QStringLiteral("Einkaufslistendateien (*.shp)|*.shp|Alle Dateien (*.*)|*.*"),
                                             QStringLiteral("Einkaufsliste laden"));
    if (!PromptService().OpenFileDialog(request))
        return;
    const QString fileName = request.FileName;
    if (m_data.ShoppingList().Modified()
        && PromptService().Ask(QStringLiteral("Möchten Sie die Änderungen an der aktuellen Einkaufsliste zuerst speichern?"))
               == TModalResult::mrYes)
        m_data.SaveShoppingList(false);
    Settings.Shoppinglist_FileName = fileName;
    // As for the meal plan, the file must read whole before the open list changes.
    bool outOfMemory = false;
    // On failure the shopping list window is not shown.
    if (m_data.OpenShoppingListFile(fileName, &outOfMemory) != TFileResult::Success) {
        PromptService().ShowError(ReadStoppedText(ReadErrorText(fileName), outOfMemory));
        return;
    }
    PlanSlots().ShowShoppingList();
}

void TRecMainForm::MItemDatOefErnaehrungskalenderClick()
{
    if (!DietSlots().ShowDietCalendar || !DietSlots().OpenDietCalendar)
        return;
    // When its toggle is off, the calendar window is shown first; OpenDietCalendar then runs with
    // the window open.
    if (!SlotToggleChecked(DietSlots().DietCalendarToggle))
        DietSlots().ShowDietCalendar();
    DietSlots().OpenDietCalendar();
}

void TRecMainForm::MItemDatSpeichernClick()
{
    const QString fileName = Settings.Current_FileName;
    // A database without a name, such as one from startEmptyDatabase, or whose file has
    // disappeared, goes to the save-as dialog instead.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) {
        MItemDatSpeichernAlsClick();
        return;
    }
    // The save writes the food table beside the database too, unless it is kept unread.
    QStringList written{fileName};
    // For "koch.rez", the list becomes {"koch.rez", "koch.leb"}, unless the food table is kept.
    if (const QString foodTable = ReplaceFileExtension(fileName, QStringLiteral(".leb"));
        !m_data.FoodTableKept(foodTable, m_data.Foods()))
        written << foodTable;
    // Choosing another name leads into the save-as dialog, and Cancel stops without writing
    // anything.
    switch (m_data.AskBeforeWritingOver(written)) {
    case TOverwriteChoice::Overwrite: break;
    case TOverwriteChoice::OtherName: MItemDatSpeichernAlsClick(); return;
    case TOverwriteChoice::Cancel: return;
    }
    if (saveDatabase(fileName) != TFileResult::Success)
        PromptService().ShowError(saveErrorText(m_data, fileName));
    // Runs after both success and failure, so the save command stays enabled while changes remain
    // unsaved.
    UpdateModifiedState();
}

void TRecMainForm::MItemDatSpeichernAlsClick()
{
    TFileDialogRequest &request = fileDialog(m_data.SaveDlg(), Settings.Current_FileName, RecipeFileFilter,
                                             QStringLiteral("Rezeptdatei speichern"));
    request.DefaultExt = QStringLiteral("rez");
    // Whatever name the dialog returns is forced to end in .rez before saving.
    if (PromptService().SaveFileDialog(request))
        saveDatabaseAs(withRecipeExtension(request.FileName));
    // Runs on Cancel too, so the command states match the database afterwards.
    UpdateModifiedState();
}

bool TRecMainForm::saveDatabaseAs(const QString &fileName)
{
    // On failure the database keeps its old name, and the recent list is left untouched.
    if (saveDatabase(fileName) != TFileResult::Success) {
        PromptService().ShowError(saveErrorText(m_data, fileName));
        return false;
    }
    const QString foodTable = ReplaceFileExtension(fileName, QStringLiteral(".leb"));
    // A food table that FoodTableKept reports is not written. If the write fails, the database
    // does not take the new name.
    if (!m_data.FoodTableKept(foodTable, m_data.Foods())
        && m_data.SaveFoodTable(foodTable, m_data.Foods(), false, Settings.CreateBackupOnSaving)
               != TFileResult::Success) {
        PromptService().ShowError(WriteErrorText(foodTable));
        return false;
    }
    // The name changes only after both writes succeeded, so the next save goes to the new file.
    m_data.SetDatabaseFileName(fileName);
    AddToMRUList(CanonicalPath(fileName), m_recentDatabases, RecentDatabaseCount, true);
    rebuildRecentMenu();
    return true;
}

void TRecMainForm::MItemDatErstSpeiseplanClick()
{
    if (!RecipeSlots().RunRecipeFilterDialog || !PlanSlots().OpenMealPlan)
        return;
    // Yes empties the plan and forgets its file name, No keeps the menus already there, and Cancel
    // stops the command.
    if (m_data.MenuList().Count() > 0) {
        const TModalResult answer = PromptService().Ask(
            QStringLiteral("Der aktuelle Speiseplan enthält bereits Menüs. Soll der Speiseplan zuerst gelöscht werden?"),
            TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
        if (answer == TModalResult::mrCancel)
            return;
        if (answer == TModalResult::mrYes) {
            m_data.MenuList().Clear();
            m_data.SetMenuListFileName(QString());
            if (PlanSlots().UpdateMealPlanCaption)
                PlanSlots().UpdateMealPlanCaption();
        }
    }
    TRecipeFilter filter;
    // The stored filter is loaded here and saved back at the end, whatever the dialog returned.
    filter.LoadFromFile(UserSettingsFile(), MenuFilterSection);
    TRecipeFilterRun run;
    // The default range is the single next day.
    run.FirstDay = tomorrow();
    run.LastDay = run.FirstDay;
    if (RecipeSlots().RunRecipeFilterDialog(filter, run, this)) {
        // Meals and courses come from the dialog as bit sets and are turned into their flag types.
        m_data.GenerateMenuPlan(filter, run.FirstDay, run.LastDay, TMeals::fromBits(run.Meals),
                                TRecipeTypes::fromBits(run.Courses));
        // The plan window opens with no file name and is filled when its slot is set.
        PlanSlots().OpenMealPlan(QString());
        if (PlanSlots().FillMealPlan)
            PlanSlots().FillMealPlan();
    }
    filter.SaveToFile(UserSettingsFile(), MenuFilterSection);
}

void TRecMainForm::MItemDatErstRezeptvorschlaegeClick()
{
    if (!RecipeSlots().RunRecipeFilterDialog)
        return;
    TRecipeFilter &listFilter = *m_data.Recipes().Filter();
    TRecipeFilter filter;
    // The dialog edits a copy, so Cancel leaves the list's own filter as it was.
    filter.Assign(listFilter);
    TRecipeFilterRun run;
    run.ProposalMode = true;
    run.FirstDay = tomorrow();
    run.LastDay = run.FirstDay;
    if (!RecipeSlots().RunRecipeFilterDialog(filter, run, this))
        return;
    int available = 0;
    {
        TBusyCursor busy;
        // Only after OK does the list filter take the dialog's settings, with excluded IDs
        // cleared, the duplicate check following the run's option, and the filter active.
        listFilter.Assign(filter);
        listFilter.ClearExcludedIDs();
        listFilter.SetCheckDuplicates(!run.AllowDuplicates);
        listFilter.SetActive(true);
        available = DrawRecipeProposals(m_data.Recipes(), m_data.ResultList(), run.AdviceCount);
    }
    // The count is the number of matching recipes; asking for 10 when 7 match shows the note with
    // 7, and asking for exactly as many as match shows it too.
    if (run.AdviceCount >= available)
        PromptService().ShowInformation(QStringLiteral("In der Rezeptdatenbank sind nur %1 Rezepte gespeichert, die den "
                                                       "Filterkriterien entsprechen.")
                                            .arg(available));
    ShowSearchResult();
}

void TRecMainForm::refreshMasterData()
{
    // The origin filter is checked before the lists are refilled, and the recipe list is filled
    // last, keeping the focus.
    CheckFilterOrigin();
    FillFilterLists();
    FillRecipeList(true);
}

void TRecMainForm::MItemDatRezeptgruppenClick()
{
    // If the editor is missing or returns false, nothing is refreshed.
    if (!FoodSlots().EditRecipeGroups || !FoodSlots().EditRecipeGroups(this))
        return;
    UpdateModifiedState();
    // Changed groups mark the database as modified, and the attribute menus are rebuilt from the
    // groups before the filters use them.
    m_data.RebuildAttributeMenus();
    refreshMasterData();
}

void TRecMainForm::MItemDatLaenderClick()
{
    if (!FoodSlots().EditOrigins)
        return;
    // The editor's result is not checked, so the lists are refreshed every time.
    FoodSlots().EditOrigins();
    refreshMasterData();
}

void TRecMainForm::MItemDatPersonenClick()
{
    if (DietSlots().EditPersons)
        DietSlots().EditPersons(this);
}

void TRecMainForm::MItemDatBenutzerfelderClick()
{
    if (!FoodSlots().EditUserFields)
        return;
    // The editor works on a copy of the layout, which is applied to the recipes only when the
    // editor returns true.
    TUserFieldLayout layout = CurrentUserFieldLayout(m_data.Recipes());
    if (!FoodSlots().EditUserFields(layout))
        return;
    ApplyUserFieldLayout(m_data.Recipes(), layout);
    UpdateModifiedState();
    UpdateListColumns();
}

void TRecMainForm::MItemDatZubereitungsdatenClick()
{
    // Any answer other than OK stops the command.
    if (PromptService().Message(TMsgKind::Question,
                                QStringLiteral("Sollen jetzt die Zubereitungsdaten aller Rezepte gelöscht werden?"),
                                TMsgButton::OK | TMsgButton::Cancel)
        != TModalResult::mrOk)
        return;
    TRecipeList &recipes = m_data.Recipes();
    for (int i = 0; i < recipes.Count(); ++i)
        recipes.Items(i)->SetLastUsed(0);
    VTRecipes->Model().RecipesChanged();
    UpdateModifiedState();
    if (RecipeSlots().UpdateRecipeText)
        RecipeSlots().UpdateRecipeText();
}

void TRecMainForm::MItemDatWiederherstellenClick()
{
    // The callback asks about unsaved changes and, when the user agrees, empties the database and
    // its food table; returning false stops the restore.
    const QString restored = RunRestoreCommand(m_data, this, [this] {
        if (!askToSaveDatabase())
            return false;
        startEmptyDatabase(true);
        return true;
    });
    // An empty name means nothing to open; otherwise the restored file is opened after a further
    // save check.
    if (!restored.isEmpty() && askToSaveDatabase())
        openDatabaseFile(restored);
}

void TRecMainForm::MItemDatEigenschaftenClick()
{
    TFileInfoDlg dialog(m_data, this);
    // The dialog runs modally on the stack and is gone once it returns.
    ExecInPlace(dialog);
}
