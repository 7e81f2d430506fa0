// The main window's recipe import and export commands: from another database,
// a text file or the exchange folder, creation dates, and exporting one recipe.
#include "app/RecMainForm.h"

#include "app/RecipeImportRules.h"
#include "app/RecipeListView.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/BusyCursor.h"
#include "store/Data.h"
#include "store/FileList.h"
#include "store/ResultList.h"
#include "util/FileRoutines.h"
#include "util/ProgressScope.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/TextRoutines.h"
#include "util/WindowServices.h"
#include "util/slots/DocumentSlots.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <utility>

namespace {

// The development tools the creation-date import serves.
bool developerMode()
{
    // Any value of the variable counts, even an empty one: only whether it is set matters.
    return qEnvironmentVariableIsSet("KULINARO_DEVELOPER");
}

// An empty name gives an empty folder instead of being resolved against any directory. Example:
// "/home/u/rezepte/a.txt" gives "/home/u/rezepte".
QString importFolderOf(const QString &fileName)
{
    return fileName.isEmpty() ? QString() : QFileInfo(fileName).absolutePath();
}

} // namespace

// Fills the "Importieren" submenu under the recipe menu: three import entries, a separator, then
// the creation-date entry. The export entry goes straight into the recipe menu. The separator is
// kept in m_importSeparator so that MItemRezImportierenClick can hide it together with the
// creation-date entry.
void TRecMainForm::CreateImportCommands()
{
    QMenu *recipe = m_menus[TMainMenu::Rez];
    recipe->addSeparator();
    QMenu *import = recipe->addMenu(QStringLiteral("&Importieren.."));
    import->setObjectName(QStringLiteral("mItemRezImportieren"));
    using A = TMainAction;
    addCommand(A::MItemRezImpRezeptdatei,
               {QStringLiteral("Aus &Rezeptdatei.."),
                QStringLiteral("Rezepte aus einer anderen Rezeptdatei importieren"),
                QKeySequence(Qt::CTRL | Qt::Key_I)},
               import, [this] { MItemRezImpRezeptdateiClick(); });
    addCommand(A::MItemRezImpTextdatei,
               {QStringLiteral("Aus &Textdatei.."),
                QStringLiteral("Ein Rezept aus einer Text- oder RTF-Datei importieren")},
               import, [this] { MItemRezImpTextdateiClick(); });
    addCommand(A::MItemRezImpAustauschordner,
               {QStringLiteral("Aus &Austauschordner.."),
                QStringLiteral("Neue Rezepte aus dem Austauschordner importieren"),
                QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I)},
               import, [this] { MItemRezImpAustauschordnerClick(true); });
    // Kept as a member because its visibility has to follow the creation-date entry below it; an
    // unhidden separator would leave a stray line at the end of the submenu.
    m_importSeparator = import->addSeparator();
    m_importSeparator->setObjectName(QStringLiteral("mItemRezImpTrenner"));
    addCommand(A::MItemRezImpErstellungsdaten,
               {QStringLiteral("&Erstellungsdaten.."),
                QStringLiteral("Die Erstellungsdaten der Rezepte aus einer anderen Rezeptdatei übernehmen")},
               import, [this] { MItemRezImpErstellungsdatenClick(); });
    addCommand(A::MItemRezExportieren,
               {QStringLiteral("E&xportieren.."),
                QStringLiteral("Das markierte Rezept exportieren"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E)},
               recipe, [this] { MItemRezExportierenClick(); });
}

// The import entries are enabled only when their document slot is connected. Export also needs
// exactly one selected row, and that row must map to a recipe: a group or kind row gives nullptr
// from RecipeOf and leaves export disabled.
void TRecMainForm::UpdateImportActions()
{
    using A = TMainAction;
    const auto set = [this](A id, bool enabled) { m_actions[id]->setEnabled(enabled); };
    set(A::MItemRezImpRezeptdatei, bool(DocumentSlots().ImportRecipes));
    set(A::MItemRezImpAustauschordner, bool(DocumentSlots().ImportRecipes));
    set(A::MItemRezImpTextdatei, bool(DocumentSlots().ImportRecipeFromText));
    const std::vector<TRecipeListView::Node *> selected = VTRecipes->SelectedNodes();
    set(A::MItemRezExportieren,
        bool(DocumentSlots().ExportRecipes) && selected.size() == 1
            && VTRecipes->Model().RecipeOf(selected.front()) != nullptr);
    // Recomputes the developer-only visibility on each update, so the creation-date entry and its
    // separator follow the environment at that moment.
    MItemRezImportierenClick();
}

// Shows the creation-date entry and its separator only in developer mode; otherwise the submenu
// ends after the exchange-folder entry.
void TRecMainForm::MItemRezImportierenClick()
{
    const bool shown = developerMode();
    m_actions[TMainAction::MItemRezImpErstellungsdaten]->setVisible(shown);
    m_importSeparator->setVisible(shown);
}

// Recipes taken over whole are moved out of the import list into the database.
bool TRecMainForm::importBroughtRecipes() const
{
    // Either list counts as a result. A run whose recipes all went through the result list can
    // leave ImpRecipes empty and still report success here.
    return m_data.ImpRecipes().Count() > 0 || m_data.ResultList().Count() > 0;
}

// The state is cleared with std::exchange before the single fill, so that fill is not held itself.
// The fill runs only if one of the three calls asked for it, and it uses the focus flag they left.
void TRecMainForm::showImportedRecipes()
{
    // The search mode, the filter lists and the reset filter each fill the
    // list anew, which takes long for tens of thousands of imported recipes.
    m_heldFill = {true, false, true};
    ShowSearchResult();
    FillFilterLists();
    ResetFilter();
    const THeldFill held = std::exchange(m_heldFill, {});
    if (held.Asked)
        FillRecipeList(held.KeepFocus);
}

// The recipe that came in is shown by one fill after search mode is left. The filter is reset only
// when the new recipe fails it, so a filter the recipe passes stays in place.
void TRecMainForm::showRecipesFromText(const TRecipe *focus)
{
    // An earlier search result, or a filter the recipe fails, would hide what came in.
    m_heldFill = {true, false, true};
    SetSearchMode(false);
    if (focus && !focus->MatchesFilter())
        ResetFilter();
    m_heldFill = {};
    // This fill runs after m_heldFill is cleared so that it really rebuilds the rows. The focus
    // has to be set afterwards, because the fill replaces the nodes FocusRecipe searches.
    FillRecipeList(false);
    if (focus)
        VTRecipes->FocusRecipe(focus);
}

// The dialog opens on the last import file. The list is rebuilt only if the slot reports success
// and recipes actually arrived; a cancelled or empty import leaves the view untouched.
void TRecMainForm::MItemRezImpRezeptdateiClick()
{
    if (!DocumentSlots().ImportRecipes)
        return;
    TRecipeImportRequest request;
    request.FileName = Settings.Import_FileName;
    if (DocumentSlots().ImportRecipes(request, this) && importBroughtRecipes())
        showImportedRecipes();
}

void TRecMainForm::MItemRezImpTextdateiClick()
{
    if (!DocumentSlots().ImportRecipeFromText)
        return;
    // The request object belongs to m_data and is shared with other open dialogs, so every field
    // the dialog reads is set again here.
    TFileDialogRequest &request = m_data.OpenDlg();
    request.FileName = Settings.Import_FileName;
    request.Filter = QStringLiteral(
        "Textdateien (*.txt)|*.txt|Rich Text Format-Dateien (*.rtf)|*.rtf|Alle Dateien (*.*)|*.*");
    // The filter index is counted from 1. It selects the RTF entry when the last import file ends
    // in "rtf" in any case: "Suppe.RTF" gives 2, "Suppe.txt" or a name without a suffix gives 1.
    request.FilterIndex = QFileInfo(Settings.Import_FileName).suffix().toLower() == QLatin1String("rtf") ? 2 : 1;
    request.InitialDir = importFolderOf(Settings.Import_FileName);
    request.Title = QStringLiteral("Rezept aus Textdatei importieren");
    if (!PromptService().OpenFileDialog(request))
        return;
    // The name is remembered as soon as the dialog is accepted, before the import runs, so a
    // failed import still opens on that file next time.
    Settings.Import_FileName = request.FileName;
    if (const TRecipe *recipe = DocumentSlots().ImportRecipeFromText(request.FileName))
        showRecipesFromText(recipe);
    else
        FillRecipeList(false);
}

// Gathers the names of new exchange files into files. In local mode these are the paths found in
// the exchange folder. Otherwise the server listing is downloaded into folder. It returns false on
// an empty listing, on a cancel, or when nothing new remains.
bool TRecMainForm::collectNewExchangeFiles(bool asked, const QString &folder, QStringList &files)
{
    TFileList list;
    const QString server = ExchangeServerPath(Settings.ExchangeFolder);
    if (Settings.LocalRecipeExchange) {
        if (!Settings.ExchangeFolder.isEmpty())
            list.ScanFolder(Settings.ExchangeFolder, QStringLiteral("*.ref"));
        // An unset exchange folder is never scanned, so it lands here with an empty list and gets
        // the same message as an empty folder.
        if (list.Count() == 0) {
            if (asked)
                PromptService().ShowError(QStringLiteral("Im Ordner \"%1\" gibt es keine neuen Rezeptdateien.")
                                              .arg(Settings.ExchangeFolder));
            return false;
        }
    } else {
        // The box's Abbruch stops a listing that hangs, also at the start of the program.
        const Net::NetResult listed = [&] {
            const TProgressScope progress(QStringLiteral("Rezeptaustausch"), 0);
            return m_data.GetFTPFileList(server, QStringLiteral("*.ref"), nullptr, list);
        }();
        if (list.Count() == 0) {
            // A listing cancelled from the box ends without a message. A failed listing shows the
            // network error text; a successful but empty one says there are no new files.
            if (asked && listed.error != Net::NetError::Cancelled)
                PromptService().ShowError(listed.ok()
                                              ? QStringLiteral("Es gibt keine neuen Rezeptdateien auf dem Tarvos-Server.")
                                              : m_data.NetErrorText());
            return false;
        }
    }
    // Files that RemoveKnownExchangeFiles matches against the open recipes are dropped. If every
    // listed file is dropped, the run ends with false and without the empty-folder message above.
    RemoveKnownExchangeFiles(list, m_data.Recipes());
    if (Settings.LocalRecipeExchange) {
        for (int i = 0; i < list.Count(); ++i)
            files << list.GetItem(i)->FileName;
        return !files.isEmpty();
    }
    return downloadExchangeFiles(asked, server, list, folder, files);
}

namespace {

// One run fetches at most this much; the rest stays new for the next run.
constexpr int MaxExchangeFilesPerRun = 200;
// This is 256 MiB (256 << 20 = 268,435,456 bytes). The message below divides it back by 2^20 to
// show 256.
constexpr qint64 MaxExchangeBytesPerRun = qint64(256) << 20;

}

// Works in three phases: it plans which listed files fit the run, checks free space in folder for
// the planned bytes, then downloads one by one. Each call either ends with no report (on a
// cancel), or fills files with local paths and, when asked, reports what did not come. With 350
// files listed, only the first 200 are looked at.
bool TRecMainForm::downloadExchangeFiles(bool asked, const QString &server, const TFileList &list,
                                         const QString &folder, QStringList &files)
{
    const int count = std::min(list.Count(), MaxExchangeFilesPerRun);
    // Each file that did not come, with its reason; a server that cannot be
    // reached is said once, with the files it kept.
    QStringList missed;
    // The files that fit the run's bytes as listed, in the list's order; one
    // that does not fit is named and the next ones are still taken.
    QList<const TFileListItem *> planned;
    qint64 plannedBytes = 0;
    for (int i = 0; i < count; ++i) {
        const TFileListItem *item = list.GetItem(i);
        // A negative listed size is counted as zero bytes, so it can never grow the room left for
        // the other files.
        const qint64 size = std::max<qint64>(0, item->Size);
        // The comparison subtracts instead of adding, so the sum never exceeds the limit. Example:
        // with 200 MB planned, an 80 MB file fails (80 > 56) and is named in missed, while a
        // following 30 MB file still fits.
        if (size > MaxExchangeBytesPerRun - plannedBytes) {
            missed << QStringLiteral("\"%1\": Die Datei ist zu groß für diesen Rezeptaustausch: Er holt höchstens %2 MB "
                                     "auf einmal.")
                          .arg(item->FileName)
                          .arg(MaxExchangeBytesPerRun >> 20);
            continue;
        }
        plannedBytes += size;
        planned << item;
    }
    const QStorageInfo storage(folder);
    // The check is skipped when no storage information can be had for folder. It uses the listed
    // sizes, not the actual downloaded ones.
    if (storage.isValid() && storage.bytesAvailable() < plannedBytes) {
        if (asked)
            PromptService().ShowError(QStringLiteral("Im Ordner \"%1\" ist nicht genug Platz frei für die neuen "
                                                     "Rezeptdateien.")
                                          .arg(folder));
        return false;
    }
    // What came may be larger than listed; the run's bytes still hold.
    qint64 budget = MaxExchangeBytesPerRun;
    QStringList unreached;
    QString connectFailure;
    bool cancelled = false;
    {
        const TProgressScope progress(QStringLiteral("Rezeptaustausch"), int(planned.size()));
        TProgressBox &box = progress.Box();
        bool loginCancelled = false;
        for (qsizetype i = 0; i < planned.size() && !box.Cancelled(); ++i) {
            const QString name = planned[i]->FileName;
            box.SetText(name);
            // A limit of 0 would be none.
            const Net::NetResult result = m_data.DownloadFileFTP(server, name, folder, std::max<qint64>(budget, 1));
            // A cancel reported by the download itself ends the loop and the whole run. The run
            // returns false even if some files already arrived.
            if (result.error == Net::NetError::Cancelled) {
                loginCancelled = true;
                break;
            }
            // After a connection failure the current file and every later one count as unreached.
            // The failure text is kept once instead of being repeated for each file.
            if (Net::isConnectFailure(result.error)) {
                connectFailure = result.message;
                for (qsizetype rest = i; rest < planned.size(); ++rest)
                    unreached << planned[rest]->FileName;
                break;
            }
            if (!result.ok()) {
                missed << QStringLiteral("\"%1\": %2").arg(name, result.message);
            } else {
                budget -= QFileInfo(AddPathDelimiter(folder) + name).size();
                files << AddPathDelimiter(folder) + name;
            }
            // The bar also steps after a failed download, so it counts attempts rather than
            // successes.
            box.StepIt();
        }
        cancelled = box.Cancelled() || loginCancelled;
    }
    if (cancelled)
        return false;
    // Both oversized files from planning and failed downloads are in missed. Example: 3 fetched, 1
    // missed and 2 unreached gives "3 von 6". Files past the 200-file cap are not counted.
    if (asked && (!missed.isEmpty() || !unreached.isEmpty())) {
        QString text = files.isEmpty()
                           ? QStringLiteral("Die neuen Rezeptdateien konnten nicht vom Server geholt werden.")
                           : QStringLiteral("%1 von %2 neuen Rezeptdateien wurden vom Server geholt.")
                                 .arg(files.size())
                                 .arg(files.size() + missed.size() + unreached.size());
        if (!missed.isEmpty())
            text += QStringLiteral("\n\n") + ShortenedList(missed, QStringLiteral("\n"));
        if (!unreached.isEmpty())
            text += QStringLiteral("\n\n") + connectFailure + QStringLiteral("\n\nNicht geholt: ")
                    + ShortenedList(unreached, QStringLiteral(", "));
        PromptService().ShowError(text);
    }
    return !files.isEmpty();
}

// asked selects between a run that reports every problem (the menu passes true) and one that ends
// silently. The temporary directory is created and must be valid even in local mode. A
// QTemporaryDir removes itself and the downloaded files when the function returns.
void TRecMainForm::MItemRezImpAustauschordnerClick(bool asked)
{
    if (!DocumentSlots().ImportRecipes)
        return;
    // Files from the server live as long as the command.
    const QTemporaryDir downloads;
    TRecipeImportRequest request;
    request.ExchangeMode = true;
    if (!downloads.isValid() || !collectNewExchangeFiles(asked, downloads.path(), request.Files))
        return;
    // The source text is built from the number of files collected, which is at most 200 in server
    // mode.
    request.SourceText = ExchangeImportText(int(request.Files.size()));
    if (DocumentSlots().ImportRecipes(request, this) && importBroughtRecipes())
        showImportedRecipes();
}

// Copies creation dates from another recipe file into the open recipes. The other file is read
// into ImpRecipes, TakeCreationDates transfers the dates, and the database is then marked
// modified, whatever the transfer changed.
void TRecMainForm::MItemRezImpErstellungsdatenClick()
{
    TFileDialogRequest &request = m_data.OpenDlg();
    request.FileName = Settings.Import_FileName;
    request.Filter = QStringLiteral("Rezeptdateien (*.rez)|*.rez|Alle Dateien (*.*)|*.*");
    request.FilterIndex = 1;
    // The dialog opens in the folder of the open database, while the proposed name is still the
    // last import file. The chosen name is not saved back to Settings.
    request.InitialDir = importFolderOf(Settings.Current_FileName);
    request.Title = QStringLiteral("Erstellungsdaten importieren");
    if (!PromptService().OpenFileDialog(request))
        return;
    const QString fileName = request.FileName;
    // The open database is refused by path comparison. When no database is open (empty current
    // name), every file is accepted.
    if (!Settings.Current_FileName.isEmpty() && SameFilePath(fileName, Settings.Current_FileName)) {
        PromptService().ShowError(
            QStringLiteral("Die Datei \"%1\" ist bereits als Rezeptdatenbank geöffnet.").arg(fileName));
        return;
    }
    // The busy cursor lasts until the function returns, which covers the read, the date transfer
    // and the refill.
    const TBusyCursor busy;
    const TFileResult result = m_data.OpenDatabase(fileName, m_data.ImpRecipes(), false, false);
    if (result != TFileResult::Success) {
        PromptService().ShowError(m_data.DatabaseReadErrorText(fileName));
        return;
    }
    TakeCreationDates(m_data.Recipes(), m_data.ImpRecipes());
    m_data.SetRecipesModified(true);
    FillRecipeList(false);
}

// Exports only the first selected row, and only if that row is a recipe. The recipe's group, if it
// has a group row above it, is looked up by ID and sent along; otherwise Group stays unset.
void TRecMainForm::MItemRezExportierenClick()
{
    const std::vector<TRecipeListView::Node *> selected = VTRecipes->SelectedNodes();
    if (!DocumentSlots().ExportRecipes || selected.empty())
        return;
    TRecipeTreeModel &model = VTRecipes->Model();
    TRecipeExportRequest request;
    request.Recipe = model.RecipeOf(selected.front());
    if (!request.Recipe)
        return;
    if (const TRecipeListView::Node *group = model.GroupNodeOf(selected.front()))
        request.Group = m_data.RecipeGroups().FindByID(group->Data.ID);
    request.Total = 1;
    DocumentSlots().ExportRecipes(request, this);
}
