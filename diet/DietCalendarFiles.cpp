/*
 * Runs the calendar dialog's file handling. It builds the file actions and the reopen menu, and
 * asks whether pending changes are to be written first. It reads a calendar into lists of its own
 * before adopting them, and writes it back after name and overwrite checks. The enabled state of
 * the Save action serves as the modified flag, which askToSave, OpenFile and saveFile read and
 * reset. Settings.Dietlist_FileName is the current file name: it is set only after a read or write
 * that worked, and cleared by New or a failed open. m_presetsUnreadFile and m_loadedRecipeIDs
 * carry what a read learned over to later saves.
 */
#include "diet/DietCalendarDlg.h"

#include "controls/MenuFilling.h"
#include "diet/DietEntryRules.h"
#include "diet/ImportDietDlg.h"
#include "model/ConsumptionPreset.h"
#include "model/DietEntry.h"
#include "model/DietList.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "store/Data.h"
#include "util/FileRoutines.h"
#include "util/PromptService.h"
#include "util/RecentFiles.h"
#include "util/Settings.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include <cmath>
#include <memory>

// The calendar's file commands: new, open, reopen, save and save as.

namespace {

using A = TDietCalendarAction;

TFileDialogRequest &dietFileDialog(TFileDialogRequest &request, const QString &title)
{
    // Resets the shared request first, so no title, filter or name from an earlier dialog carries
    // over. The current calendar name and its folder are then offered; with no current name the
    // folder is left unset.
    request = TFileDialogRequest();
    request.Title = title;
    request.FileName = Settings.Dietlist_FileName;
    if (!Settings.Dietlist_FileName.isEmpty())
        request.InitialDir = QFileInfo(Settings.Dietlist_FileName).absolutePath();
    request.Filter = QStringLiteral("Ernährungskalender (*.dlf)|*.dlf|Alle Dateien (*.*)|*.*");
    request.DefaultExt = QStringLiteral("dlf");
    return request;
}

// One file reached by two spellings is one entry of the history.
QString historyPath(const QString &fileName)
{
    const QFileInfo file(fileName);
    // canonicalFilePath resolves links and ".." parts but is empty for a file that does not exist,
    // so such a name falls back to the plain absolute path.
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

QString saveErrorText(const QString &fileName)
{
    return QStringLiteral("Fehler beim Speichern der Datei \"%1\".").arg(fileName);
}

int todayNumber()
{
    // floor drops any fraction of the day (45000.75 gives 45000), so the result compares with
    // whole day numbers.
    return int(std::floor(Clock::today()));
}

} // namespace

void TDietCalendarDlg::createFileActions()
{
    // Builds QStrings from UTF-8 literals, which carry the umlauts of the German texts.
    const auto T = [](const char *utf8) { return QString::fromUtf8(utf8); };
    makeAction(A::SBTabNew, {T("Neu"), T("Einen neuen Ernährungskalender anlegen"), QKeySequence::New},
                            &TDietCalendarDlg::MItemKalNeuClick);
    makeAction(A::SBTabOpen, {T("Öffnen.."), T("Einen Ernährungskalender öffnen"), QKeySequence::Open},
                             &TDietCalendarDlg::MItemKalOeffnenClick);
    // The reopen menu is created here empty; rebuildRecentMenu fills in its entries.
    m_reopenMenu = new QMenu(QStringLiteral("Erneut öffnen"), this);
    m_reopenMenu->setObjectName(QStringLiteral("mItemKalNeuOeffnen"));
    makeAction(A::MItemKalSpeichernAls, {T("Speichern als.."),
                                         T("Den Ernährungskalender unter einem neuen Namen speichern")},
                                        &TDietCalendarDlg::MItemKalSpeichernAlsClick);
    makeAction(A::SBQuit, {T("Schließen"), T("Das Fenster schließen")}, &QWidget::close);
}

void TDietCalendarDlg::rebuildRecentMenu()
{
    // Each entry's status tip carries the file path, which the click hands to
    // MItemKalNeuOeffnenClick.
    ApplyMenuEntries(*m_reopenMenu, m_data.BuildFileHistoryMenu(m_fileHistory),
                     [this](QAction *item) { MItemKalNeuOeffnenClick(item->statusTip()); });
}

bool TDietCalendarDlg::askToSave(bool withCancel)
{
    // A disabled Save action means nothing is unsaved, so the caller may go on without a question.
    if (!m_actions[A::SBTabSave]->isEnabled())
        return true;
    TMsgButtons buttons = TMsgButton::Yes | TMsgButton::No;
    if (withCancel)
        buttons |= TMsgButton::Cancel;
    const TModalResult answer = PromptService().Ask(
        QStringLiteral("Möchten Sie die Änderungen am aktuellen Ernährungskalender zuerst speichern?"), buttons);
    if (answer == TModalResult::mrYes) {
        MItemKalSpeichernClick();
        // The save counts as done only if saveFile disabled the Save action again, which it does
        // only after a write that worked. A cancelled or failed save therefore returns false.
        return !m_actions[A::SBTabSave]->isEnabled();
    }
    // No lets the caller go on and drop the changes; Cancel, or any other answer, stops it.
    return answer == TModalResult::mrNo;
}

void TDietCalendarDlg::MItemKalNeuClick()
{
    if (!askToSave(true))
        return;
    m_data.DietList().Clear();
    m_presetsUnreadFile.clear();
    // The presets are asked about only when there are any; an empty list is cleared without a
    // question.
    if (m_presets->Count() == 0
        || PromptService().Ask(QStringLiteral("Möchten Sie die Verbrauchsvorgaben aus dem aktuellen "
                                              "Ernährungskalender übernehmen?"))
               != TModalResult::mrYes)
        m_presets->Clear();
    // With no name, the next Save opens the save dialog instead of writing over the old file.
    Settings.Dietlist_FileName.clear();
    SetSaveEnabled(false);
    personChanged();
}

void TDietCalendarDlg::MItemKalOeffnenClick()
{
    // The file is chosen before askToSave runs, so cancelling this dialog leaves the calendar
    // untouched without any question.
    TFileDialogRequest &request = dietFileDialog(m_data.OpenDlg(), QStringLiteral("Ernährungskalender laden"));
    if (!PromptService().OpenFileDialog(request))
        return;
    const QString fileName = request.FileName;
    if (!askToSave(true))
        return;
    (void)openAndReport(fileName);
}

// The entries of another calendar file, offered in the take-over dialog.
void TDietCalendarDlg::MItemEinUebDateiClick()
{
    TFileDialogRequest &request = dietFileDialog(m_data.OpenDlg(), QStringLiteral("Ernährungskalender öffnen"));
    if (!PromptService().OpenFileDialog(request))
        return;
    const QString fileName = request.FileName;
    // canonicalFilePath is empty for a file that does not exist. The isEmpty test keeps two such
    // empty paths from counting as the open calendar.
    const QString chosen = QFileInfo(fileName).canonicalFilePath();
    if (!chosen.isEmpty() && chosen == QFileInfo(Settings.Dietlist_FileName).canonicalFilePath()) {
        PromptService().ShowError(
            QStringLiteral("Die Datei \"%1\" ist bereits als Ernährungskalender geöffnet.").arg(fileName));
        return;
    }
    // The other file is read into the import list with no preset list, so the open calendar and
    // its presets stay untouched.
    if (m_data.LoadDietFile(fileName, m_data.ImpDietList(), nullptr) != TFileResult::Success) {
        PromptService().ShowError(QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".").arg(fileName));
        return;
    }
    showTakeOverDialog();
}

void TDietCalendarDlg::MItemKalNeuOeffnenClick(const QString &fileName)
{
    // A history entry whose file has gone is ignored silently. askToSave(false) offers only Yes
    // and No here.
    if (!QFileInfo(fileName).isFile() || !askToSave(false))
        return;
    (void)openAndReport(fileName);
}

TFileResult TDietCalendarDlg::openAndReport(const QString &fileName)
{
    bool outOfMemory = false;
    const TFileResult result = OpenFile(fileName, &outOfMemory);
    // DependentNotWritten is reported as well, although OpenFile has then taken the entries and
    // only the presets are lost.
    if (result != TFileResult::Success)
        PromptService().ShowError(ReadStoppedText(ReadErrorText(fileName), outOfMemory));
    return result;
}

TFileResult TDietCalendarDlg::OpenFile(const QString &fileName, bool *outOfMemory)
{
    // An empty name reads nothing and changes no state, not even the caption.
    if (fileName.isEmpty())
        return TFileResult::Missing;
    // Read into lists of their own, taken only when read: a read that stops
    // leaves the open calendar as it was.
    TDietList entries;
    auto presets = std::make_unique<TPresetList>();
    const TFileResult result = m_data.LoadDietFile(fileName, entries, presets.get(), outOfMemory);
    // Without the presets the entries are there all the same.
    const bool opened = result == TFileResult::Success || result == TFileResult::DependentNotWritten;
    if (opened) {
        m_data.DietList().TakeEntriesOf(entries);
        m_presets = std::move(presets);
        // Remembering the file whose presets failed lets a later save over it ask first and keep a
        // .old copy; any other result clears the marker.
        m_presetsUnreadFile = result == TFileResult::DependentNotWritten ? fileName : QString();
        m_data.DocumentStamps().Note(fileName);
        Settings.Dietlist_FileName = fileName;
        AddToMRUList(historyPath(fileName), m_fileHistory, FileHistoryLength, true);
        // Every recipe link read from the file is recorded, so saveFile can tell a newly added
        // recipe use from one already stored.
        m_loadedRecipeIDs.Clear();
        for (int i = 0; i < m_data.DietList().Count(); ++i) {
            if (const TDietEntry *entry = m_data.DietList().Items(i); entry->Kind() == TDietEntryKind::Recipe)
                m_loadedRecipeIDs.Add(entry->LinkID());
        }
    } else {
        // The calendar in memory stays as it was, unnamed: a save asks for a
        // name instead of writing it over a file it was not read from.
        Settings.Dietlist_FileName.clear();
    }
    // On failure the modified state stays as it was, so changes in memory still count as unsaved.
    personChanged();
    if (opened)
        SetSaveEnabled(false);
    UpdateCaption();
    return result;
}

void TDietCalendarDlg::MItemKalSpeichernClick()
{
    // written ends up holding the name actually tried, so the error names the right file. After
    // the dialog or an "other name" answer, that name differs from the one passed in. No value
    // means the user stopped, and then no error is shown.
    QString written;
    if (const std::optional<TFileResult> result = saveFile(Settings.Dietlist_FileName, written);
        result && *result != TFileResult::Success)
        PromptService().ShowError(saveErrorText(written));
}

void TDietCalendarDlg::MItemKalSpeichernAlsClick()
{
    QString written;
    if (const std::optional<TFileResult> result = saveFile(QString(), written);
        result && *result != TFileResult::Success)
        PromptService().ShowError(saveErrorText(written));
}

std::optional<TFileResult> TDietCalendarDlg::saveFile(const QString &fileName, QString &written)
{
    // With a name, AskBeforeWritingOver decides what happens. Overwrite goes on, OtherName starts
    // over with no name and so leads to the save dialog, and Cancel stops with no value.
    written = fileName;
    if (!written.isEmpty()) {
        switch (m_data.AskBeforeWritingOver({written})) {
        case TOverwriteChoice::Overwrite: break;
        // The restart passes an empty name, so it skips this question and recurses at most once.
        case TOverwriteChoice::OtherName: return saveFile(QString(), written);
        case TOverwriteChoice::Cancel: return std::nullopt;
        }
    }
    if (written.isEmpty()) {
        TFileDialogRequest &request =
            dietFileDialog(m_data.SaveDlg(), QStringLiteral("Ernährungskalender speichern"));
        if (!PromptService().SaveFileDialog(request))
            return std::nullopt;
        written = request.FileName;
    }
    if (!mayDropUnreadPresets(written))
        return std::nullopt;
    // The rows are scanned before writing. An entry row counts when its image is the recipe kind
    // and IsNewRecipeUse judges its link ID (Values[7]) new for its day, given the IDs read with
    // the file and today. Once one is found, the || skips the remaining calls.
    bool newUses = false;
    m_rows.ForEach([&](const TDietRow &row) {
        newUses = newUses
                  || (row.Kind() == TDietRowKind::Entry
                      && IsNewRecipeUse(row.Data.ImageIndex == int(TDietEntryKind::Recipe), row.Data.Values[7],
                                        row.Day(), m_loadedRecipeIDs, todayNumber()));
    });
    const TFileResult result = m_data.SaveDietFile(written, m_data.DietList(), *m_presets);
    if (result == TFileResult::Success) {
        m_data.DocumentStamps().Note(written);
        // The written file now holds the presets again, so the unread marker goes. When the
        // calendar is saved under another name, the marker stays for the old file.
        if (SameFilePath(written, m_presetsUnreadFile))
            m_presetsUnreadFile.clear();
        // The name changes only once the file is there.
        Settings.Dietlist_FileName = written;
        AddToMRUList(historyPath(written), m_fileHistory, FileHistoryLength, true);
        SetSaveEnabled(false);
        // Usage dates are offered only after the file was written.
        if (newUses)
            askForUsageDates();
    }
    UpdateCaption();
    return result;
}

void TDietCalendarDlg::TakeEntriesWrittenTo(const QString &fileName, const std::vector<const TDietEntry *> &entries)
{
    // Only entries written to the open calendar's own file are copied in; any other file leaves
    // the list alone.
    if (!SameFilePath(fileName, Settings.Dietlist_FileName))
        return;
    const bool modified = SaveEnabled();
    TDietList &list = m_data.DietList();
    // The index is built from the list's present entries. A recipe use already there, or one
    // repeated within entries, is skipped; other entry kinds are always copied.
    TRecipeEntryIndex known(list);
    {
        // The bracket's scope closes before RecalculateCalendar, so the list's update is finished
        // when the calendar is recalculated.
        const TUpdateBracket bracket(list);
        for (const TDietEntry *entry : entries) {
            if (entry->Kind() == TDietEntryKind::Recipe) {
                if (known.Contains(entry->Date(), entry->PersonName(), entry->LinkID()))
                    continue;
                known.Add(entry->Date(), entry->PersonName(), entry->LinkID());
                // Read with the file, the recipe's use is no new one to take over.
                m_loadedRecipeIDs.Add(entry->LinkID());
            }
            list.AddCopy(*entry);
        }
    }
    RecalculateCalendar();
    // Restores the modified state from before the copy, whatever the added entries and the
    // recalculation did to it.
    SetSaveEnabled(modified);
}

bool TDietCalendarDlg::mayDropUnreadPresets(const QString &fileName)
{
    // No question is needed when no presets were lost, when the target is another file, or when
    // the file is not there to lose. Saving to "a.dlf" after its presets failed to read asks
    // first, then copies it to "a.dlf.old".
    if (m_presetsUnreadFile.isEmpty() || !SameFilePath(fileName, m_presetsUnreadFile) || !QFileInfo::exists(fileName))
        return true;
    if (PromptService().Ask(QStringLiteral("Die Verbrauchsvorgaben in der Datei \"%1\" konnten nicht gelesen werden "
                                           "und fehlen beim Speichern. Die Datei bleibt, wie sie war, als \"%1.old\" "
                                           "erhalten. Trotzdem speichern?")
                                .arg(fileName))
        != TModalResult::mrYes)
        return false;
    // A failed copy stops the save, so the file is not overwritten without its copy.
    if (CopyFileAtomically(fileName, fileName + QStringLiteral(".old")))
        return true;
    PromptService().ShowError(WriteErrorText(fileName + QStringLiteral(".old")));
    return false;
}

void TDietCalendarDlg::askForUsageDates()
{
    if (PromptService().Ask(QStringLiteral("Sollen die Verwendungsdaten der Rezepte aus dem Ernährungskalender in "
                                           "die Rezeptdatenbank übernommen werden?"))
        == TModalResult::mrYes)
        MoveUsageDates(m_data.DietList(), m_loadedRecipeIDs, m_data.Recipes(), todayNumber());
}
