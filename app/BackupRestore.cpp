/*
 * Runs the backup, restore and export commands that share one dialog. Each Run...Command fills
 * TBackupRestoreDlg from Settings and writes the accepted choices back to Settings. It then calls
 * BackupDataFiles, RestoreDataFiles or ExportDatabase, which do the file work and end with one
 * prompt. A restore reads the archive twice: first through ReadRestoreEntries, which splits
 * entries into restorable and refused, then through extractRestored, which groups the chosen names
 * into per-folder sets for a single ExtractFiles call. Before writing, filesRestoredOver compares
 * each entry's target path with the files the open database and windows hold, so those can be
 * closed first and the database reopened afterwards.
 */
#include "app/BackupRestore.h"

#include "app/BackupRestoreDlg.h"
#include "app/TippsTricksDlg.h"
#include "app/TipsTreeModel.h"
#include "controls/CheckListBox.h"
#include "controls/CommandDialog.h"
#include "controls/FileNameEdit.h"
#include "controls/OutOfMemoryGuard.h"
#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Person.h"
#include "model/PersonList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/BinaryWriter.h"
#include "platform/Cp1252.h"
#include "platform/RtfWriter.h"
#include "store/BusyCursor.h"
#include "store/Data.h"
#include "store/ZipArchive.h"
#include "util/FileKinds.h"
#include "util/FileRoutines.h"
#include "util/ProgramFolders.h"
#include "util/ProgressScope.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/SlotToggle.h"
#include "util/TextRoutines.h"
#include "util/slots/DietSlots.h"
#include "util/slots/DocumentSlots.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSet>
#include <QTextDocument>

#include <memory>
#include <new>
#include <vector>

namespace {

// 4 << 30 is 4294967296 bytes (4 GiB); ReadRestoreEntries refuses an entry whose recorded size
// exceeds it, while an entry of exactly this size stays restorable.
constexpr quint64 MaxRestoredSize = quint64(4) << 30;

QString withReason(const QString &message, const QString &reason)
{
    // An empty reason leaves the message alone, so callers can pass an error text that may be
    // empty without getting a trailing line break.
    return reason.isEmpty() ? message : message + QLatin1Char('\n') + reason;
}

// Used both when an archive lists no restorable entry and when a restore finds nothing left to
// write.
QString nothingToRestoreText(const QString &archiveName)
{
    return QStringLiteral("Die Sicherungsdatei \"%1\" enthält keine Dateien, die wiederhergestellt werden können.")
        .arg(archiveName);
}

// Trailing slashes are stripped first, so a folder entry such as "a.rez/" gets the kind of
// "a.rez"; it is then still sorted by ReadRestoreEntries, where plainFileName refuses it because
// of the slash. Zero means no known kind.
std::uint16_t kindOf(const QString &entryName)
{
    QString name = entryName;
    while (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return std::uint16_t(GetFileKind(name).toInt());
}

// A name that stays a single file inside whatever folder it is written to.
bool plainFileName(const QString &name)
{
    // For example "../x.rez" fails on its slash, "sub\\x.rez" on the backslash, and "." or ".."
    // fail here, so joining an accepted name to a folder gives a path directly inside that folder.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString joinLines(const QStringList &lines)
{
    // Every line, the last included, ends in CRLF: {"a","b"} gives "a\r\nb\r\n", and an empty list
    // gives a lone "\r\n".
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Gives the header line first, then one ToText line per item in list order. A kind with no case
// gives an empty list, and a database without a person list (Persons() null) still gives the
// persons header alone.
QStringList csvLines(TData &data, std::uint16_t kind, QChar separator)
{
    QStringList lines;
    const auto addAll = [&lines, separator](const auto &list) {
        for (int i = 0; i < list.Count(); ++i)
            lines << list.Items(i)->ToText(separator);
    };
    switch (kind) {
    case std::uint16_t(TFileKind::RecipeDatabase):
        lines << data.Recipes().HeaderText(separator);
        addAll(data.Recipes());
        break;
    case std::uint16_t(TFileKind::FoodTable):
        lines << TFoodList::HeaderText(separator);
        addAll(data.Foods());
        break;
    case ExportPersonsKind:
        lines << TPersonList::HeaderText(separator);
        if (const TPersonList *persons = data.Recipes().Persons())
            addAll(*persons);
        break;
    case ExportDealersKind:
        lines << TDealerList::HeaderText(separator);
        addAll(data.Dealers());
        break;
    default:
        break;
    }
    return lines;
}

// The name each export kind writes inside the export folder; the empty name for any other kind
// makes ExportDatabase skip that kind without counting it as written or failed.
QString exportFileName(std::uint16_t kind)
{
    switch (kind) {
    case std::uint16_t(TFileKind::RecipeDatabase): return QStringLiteral("Rezepte.csv");
    case std::uint16_t(TFileKind::FoodTable): return QStringLiteral("Lebensmittel.csv");
    case ExportPersonsKind: return QStringLiteral("Personen.csv");
    case ExportDealersKind: return QStringLiteral("Haendler.csv");
    case std::uint16_t(TFileKind::ScaleUnits): return QStringLiteral("Masseinheiten.rtf");
    case std::uint16_t(TFileKind::Tips): return QStringLiteral("TippsUndTricks.rtf");
    default: return {};
    }
}

// The tips document from the open tips window, else from the tips file loaded
// into an unshown one; false when neither gives tips.
bool buildTipsDocument(TData &data, QTextDocument &document)
{
    // Without a registered builder there is nothing to render, whether or not a tips window is
    // open.
    if (!DocumentSlots().BuildTipsDocument)
        return false;
    std::unique_ptr<TTippsTricksDlg> loaded;
    // With no tips window open, a hidden one is loaded from the tips file in Settings; a missing
    // file, a dialog left without a file name, or a file holding no tips means nothing to export.
    if (!TTippsTricksDlg::Instance()) {
        if (!QFileInfo(Settings.TippsTricks_FileName).isFile())
            return false;
        loaded = std::make_unique<TTippsTricksDlg>(data, nullptr);
        if (loaded->FileName().isEmpty() || loaded->Model().Tips().empty())
            return false;
    }
    // loaded is destroyed only at the return, so a window created above still exists while the
    // builder runs.
    DocumentSlots().BuildTipsDocument(document);
    return true;
}

// Writes one export file; false with nothing changed when it cannot be written.
bool writeExportFile(TData &data, std::uint16_t kind, const QString &path, QChar separator)
{
    // An existing file that cannot be written counts as failed before any document is built, so
    // that file stays as it was.
    if (QFileInfo::exists(path) && !QFileInfo(path).isWritable())
        return false;
    if (kind == std::uint16_t(TFileKind::ScaleUnits) || kind == std::uint16_t(TFileKind::Tips)) {
        QTextDocument document;
        if (kind == std::uint16_t(TFileKind::ScaleUnits)) {
            if (!DocumentSlots().BuildUnitTableDocument)
                return false;
            DocumentSlots().BuildUnitTableDocument(document);
        } else if (!buildTipsDocument(data, document)) {
            // Returning true makes ExportDatabase count the tips kind as written although no file
            // is created.
            return true; // no tips to export
        }
        return RtfWriter::saveFile(path, document);
    }
    // The CSV kinds are joined with CRLF and encoded with Cp1252::encode before writing; the two
    // document kinds above go through RtfWriter instead.
    return BinaryWriter::saveFile(path, Cp1252::encode(joinLines(csvLines(data, kind, separator))));
}

} // namespace

bool BackupDataFiles(TZipArchive &zip, const QString &archiveName, const QStringList &files)
{
    zip.SetArchiveName(archiveName);
    // The lambda bounds the progress scope, so it ends before the success or error prompt is
    // shown; ErrorText is read only after AddFiles returned false.
    const bool saved = [&] {
        const TProgressScope progress(QStringLiteral("Daten sichern"), int(files.size()));
        return zip.AddFiles(files);
    }();
    TPromptService &prompts = PromptService();
    if (saved)
        prompts.ShowInformation(QStringLiteral("Die Dateien wurden erfolgreich gesichert."));
    else
        prompts.ShowError(withReason(QStringLiteral("Fehler beim Sichern der Dateien!"), zip.ErrorText()));
    return saved;
}

TRestoreEntries ReadRestoreEntries(TZipArchive &zip, const QString &archiveName)
{
    zip.SetArchiveName(archiveName);
    TRestoreEntries entries;
    // Entries of no known kind go into neither list, so other files in the archive are ignored
    // without a message; any other entry is restorable only with a plain name, the regular-file
    // flag and a size of at most MaxRestoredSize.
    for (const TZipEntryInfo &entry : zip.EntryInfos()) {
        if (kindOf(entry.Name) == 0)
            continue;
        const bool restorable = plainFileName(entry.Name) && entry.RegularFile && entry.Size <= MaxRestoredSize;
        (restorable ? entries.Restorable : entries.Refused).append(entry.Name);
    }
    // A read error from the archive wins over the nothing-to-restore text; an archive whose only
    // known entries are refused also gets that text, since Restorable stays empty.
    if (!zip.ErrorText().isEmpty())
        entries.Problem = zip.ErrorText();
    else if (entries.Restorable.isEmpty())
        entries.Problem = nothingToRestoreText(archiveName);
    return entries;
}

namespace {

// Extracts the entries, each into the folder of its kind; why the restore
// failed, empty when it wrote every entry.
QStringList extractRestored(TZipArchive &zip, const QString &archiveName, const QStringList &names,
                            const QStringList &refused, const QString &restoreFolder, bool overwrite)
{
    const TProgressScope progress(QStringLiteral("Daten wiederherstellen"), int(names.size()));
    QStringList reasons;
    // The database's own files, the per-user files, then the units and
    // activities, extracted as one restore under one cap.
    const std::pair<std::uint16_t, std::uint16_t> passes[] = {{1, 8}, {64, 256}, {16, 32}};
    const QSet<QString> refusedNames(refused.begin(), refused.end());
    std::vector<TZipArchive::TExtractSet> sets;
    // Each pass gathers the names whose kind lies in its closed range, e.g. kind 4 falls in {1,
    // 8}; names of a kind outside all three ranges are dropped, and plainFileName and the refused
    // set are checked again so the caller's list cannot bring such a name back.
    for (const auto &[low, high] : passes) {
        QStringList pass;
        for (const QString &name : names) {
            const std::uint16_t kind = kindOf(name);
            if (kind >= low && kind <= high && plainFileName(name) && !refusedNames.contains(name))
                pass.append(name);
        }
        // The set's folder comes from the pass's low kind, so every entry of a pass lands in the
        // folder RestoreTargetFolder gives that lowest kind; an empty pass adds no set.
        if (!pass.isEmpty())
            sets.push_back({RestoreTargetFolder(TFileKind(low), restoreFolder), pass});
    }
    // All sets go to one ExtractFiles call, so its overwrite rule and its error text cover the
    // whole restore; nothing is extracted when no set was built.
    if (!sets.empty() && !zip.ExtractFiles(sets, overwrite))
        reasons.append(zip.ErrorText());
    // Nothing to write is no restore: the archive cannot be read now, or
    // every entry asked for was refused.
    if (sets.empty() && refused.isEmpty()) {
        // Reading the archive again gives its current error, or the nothing-to-restore text when
        // it reads but offers nothing. When entries were refused instead, RestoreDataFiles adds
        // its own message, so an empty set list always ends in an error.
        const TRestoreEntries entries = ReadRestoreEntries(zip, archiveName);
        reasons.append(entries.Problem.isEmpty() ? nothingToRestoreText(archiveName) : entries.Problem);
    }
    return reasons;
}

} // namespace

bool RestoreDataFiles(TZipArchive &zip, const QString &archiveName, const QStringList &names,
                      const QStringList &refused, const QString &restoreFolder, bool overwrite)
{
    zip.SetArchiveName(archiveName);
    QStringList reasons = extractRestored(zip, archiveName, names, refused, restoreFolder, overwrite);
    TPromptService &prompts = PromptService();
    // Refused entries turn the whole result into an error even when every other entry was written;
    // their names are shortened into one line after the extraction reasons.
    if (!refused.isEmpty())
        reasons.append(QStringLiteral("Diese Einträge der Sicherungsdatei sind keine einfachen Dateien und wurden "
                                      "nicht wiederhergestellt: %1")
                           .arg(ShortenedList(refused, QStringLiteral(", "))));
    if (reasons.isEmpty()) {
        prompts.ShowInformation(QStringLiteral("Die Dateien wurden erfolgreich wiederhergestellt."));
        return true;
    }
    prompts.ShowError(
        withReason(QStringLiteral("Fehler beim Wiederherstellen der Dateien!"), reasons.join(QLatin1Char('\n'))));
    return false;
}

bool ExportDatabase(TData &data, const QList<std::uint16_t> &kinds, const QString &folder, bool overwrite,
                    QChar separator)
{
    TPromptService &prompts = PromptService();
    const QString message = QStringLiteral("Fehler beim Export der Daten!");
    // mkpath returns true for a folder that already exists, so only an empty name or a folder that
    // cannot be made stops the export here.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        prompts.ShowError(withReason(message, QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(folder)));
        return false;
    }
    QStringList failed;
    QStringList kept;
    int written = 0;
    {
        // The busy cursor is scoped to the writing loop, so it is gone before any prompt is shown.
        const TBusyCursor busy;
        for (const std::uint16_t kind : kinds) {
            const QString name = exportFileName(kind);
            if (name.isEmpty())
                continue;
            const QString path = QDir(folder).filePath(name);
            // Without overwrite an existing file is kept and listed, not counted as failed; each
            // list keeps the order of kinds.
            if (!overwrite && QFileInfo::exists(path))
                kept.append(QDir::toNativeSeparators(path));
            else if (writeExportFile(data, kind, path, separator))
                ++written;
            else
                failed.append(QDir::toNativeSeparators(path));
        }
    }
    const QString keptText =
        kept.isEmpty() ? QString()
                       : QStringLiteral("Diese Dateien existieren bereits und wurden nicht überschrieben: %1")
                             .arg(kept.join(QStringLiteral(", ")));
    // Any failed file makes the result an error, and that error also names the kept files.
    if (!failed.isEmpty()) {
        QStringList reasons{QStringLiteral("Diese Dateien konnten nicht geschrieben werden: %1")
                                .arg(failed.join(QStringLiteral(", ")))};
        if (!keptText.isEmpty())
            reasons.append(keptText);
        prompts.ShowError(withReason(message, reasons.join(QLatin1Char('\n'))));
        return false;
    }
    // Kept files alone give a warning and still a true result; for example, with kinds
    // RecipeDatabase and FoodTable, overwrite off and an existing Rezepte.csv, Lebensmittel.csv is
    // written, written is 1, and the warning starts with the remaining-data line before naming
    // Rezepte.csv.
    if (!keptText.isEmpty()) {
        const QString done = written > 0 ? QStringLiteral("Die übrigen Daten wurden exportiert.\n") : QString();
        prompts.ShowWarning(done + keptText);
        return true;
    }
    prompts.ShowInformation(QStringLiteral("Die Daten wurden erfolgreich exportiert."));
    return true;
}

void RunBackupCommand(TData &data, QWidget *opener)
{
    TBackupRestoreDlg dialog(TBackupMode::Backup, opener);
    // The dialog starts from the last archive name and from the kinds saved in
    // Settings.BackupFiles, which RunRestoreCommand writes.
    dialog.SetArchiveName(Settings.BackupFileName);
    dialog.SetCheckedKinds(Settings.BackupFiles.toInt());
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return;
    // The archive name is stored as soon as the dialog is accepted, before the backup runs, so it
    // is kept even when the backup fails.
    Settings.BackupFileName = dialog.ArchiveName();
    BackupDataFiles(data.ZipMaster(), Settings.BackupFileName, dialog.GetBackupFiles());
}

namespace {

// The files of the kinds, as they are open now, that a restore of the named
// entries would write over.
QStringList filesRestoredOver(std::initializer_list<TFileKind> kinds, const QStringList &names,
                              const QString &restoreFolder, bool overwrite)
{
    QStringList open;
    // Without overwrite no existing file is written over, so the list stays empty.
    if (!overwrite)
        return open;
    // Kinds whose file is unset or missing are skipped; for each remaining file the first entry of
    // the same kind whose target path is that file lists it, so each file appears at most once.
    for (const TFileKind kind : kinds) {
        const QString file = BackupSourceFile(kind);
        if (file.isEmpty() || !QFileInfo::exists(file))
            continue;
        for (const QString &name : names) {
            if (kindOf(name) == std::uint16_t(kind) && plainFileName(name)
                && SameFilePath(QDir(RestoreTargetFolder(kind, restoreFolder)).filePath(name), file)) {
                open.append(QDir::toNativeSeparators(file));
                break;
            }
        }
    }
    return open;
}

QString restoreQuestion(const QStringList &databaseFiles, const QStringList &windowFiles)
{
    QStringList parts;
    if (!databaseFiles.isEmpty())
        parts.append(QStringLiteral("Die Wiederherstellung überschreibt Dateien der geöffneten Datenbank:\n%1\n\nDie "
                                    "Datenbank wird dazu geschlossen und danach neu geöffnet.")
                         .arg(databaseFiles.join(QLatin1Char('\n'))));
    if (!windowFiles.isEmpty())
        parts.append(QStringLiteral("Die Wiederherstellung überschreibt Dateien, die in einem Fenster geöffnet "
                                    "sind:\n%1\n\nDas Fenster wird dazu geschlossen.")
                         .arg(windowFiles.join(QLatin1Char('\n'))));
    // Parts are separated by a blank line, and the question follows the last part after a space on
    // the same line.
    return parts.join(QStringLiteral("\n\n")) + QStringLiteral(" Sollen die Dateien wiederhergestellt werden?");
}

// The open tips window and diet calendar whose files a restore writes over.
struct TWindowsRestoredOver {
    QStringList Tips;
    QStringList DietCalendar;
};

TWindowsRestoredOver windowsRestoredOver(const QStringList &names, const QString &restoreFolder, bool overwrite)
{
    TWindowsRestoredOver windows;
    // Only windows open now are checked: the tips window when its instance exists, the diet
    // calendar when its toggle is checked.
    if (TTippsTricksDlg::Instance())
        windows.Tips = filesRestoredOver({TFileKind::Tips}, names, restoreFolder, overwrite);
    if (SlotToggleChecked(DietSlots().DietCalendarToggle))
        windows.DietCalendar = filesRestoredOver({TFileKind::DietCalendar}, names, restoreFolder, overwrite);
    return windows;
}

// Each window closes, asking about its own changes; false when one stays open.
bool closeWindows(const TWindowsRestoredOver &windows)
{
    // A tips window that refuses to close ends here before the diet calendar is touched; a window
    // whose file is not written over is left open.
    if (TTippsTricksDlg *tips = TTippsTricksDlg::Instance(); tips && !windows.Tips.isEmpty() && !tips->close())
        return false;
    if (windows.DietCalendar.isEmpty() || !SlotToggleChecked(DietSlots().DietCalendarToggle))
        return true;
    // The diet calendar closes by triggering its toggle, and counts as closed only when the toggle
    // is unchecked afterwards.
    TriggerSlotToggle(DietSlots().DietCalendarToggle);
    return !SlotToggleChecked(DietSlots().DietCalendarToggle);
}

} // namespace

QStringList OpenFilesRestoredOver(const QStringList &names, const QString &restoreFolder, bool overwrite)
{
    return filesRestoredOver({TFileKind::RecipeDatabase, TFileKind::FoodTable}, names, restoreFolder, overwrite);
}

QStringList WindowFilesRestoredOver(const QStringList &names, const QString &restoreFolder, bool overwrite)
{
    const TWindowsRestoredOver windows = windowsRestoredOver(names, restoreFolder, overwrite);
    // Tips files come first, then the diet calendar's, the same order RunRestoreCommand puts in
    // its question.
    return windows.Tips + windows.DietCalendar;
}

QString RunRestoreCommand(TData &data, QWidget *opener, const std::function<bool()> &closeDatabase)
{
    TBackupRestoreDlg dialog(TBackupMode::Restore, opener);
    dialog.SetArchiveName(Settings.BackupFileName);
    dialog.SetTargetFolder(Settings.RestoreFolder);
    dialog.SetOverwrite(Settings.RestoreOverwrite);
    TZipArchive &zip = data.ZipMaster();
    TRestoreEntries entries;
    // Re-reads the archive each time its name changes and refills the dialog's list; entries keeps
    // the latest result, whose Refused list the restore passes on.
    const auto listArchive = [&] {
        entries = ReadRestoreEntries(zip, dialog.ArchiveName());
        // An archive still being named is no problem yet.
        dialog.ListArchiveEntries(entries.Restorable,
                                  QFileInfo(dialog.ArchiveName()).isFile() ? entries.Problem : QString());
    };
    listArchive();
    QObject::connect(&dialog, &TBackupRestoreDlg::ArchiveChanged, &dialog, listArchive);
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return {};
    // Every dialog choice is stored before anything is closed or written, so the choices persist
    // even when the restore is then declined at the question.
    Settings.BackupFiles = TFileKinds::fromInt(dialog.GetCheckedKinds());
    Settings.RestoreFolder = dialog.TargetFolder();
    Settings.RestoreOverwrite = dialog.Overwrite();
    Settings.BackupFileName = dialog.ArchiveName();
    const QStringList names = dialog.CheckedEntryNames();
    // Restored under the open database, its lists in memory and the pictures it
    // reads from the file later would be mixed with the restored files.
    // A window's file written over under it would get the window's content back
    // with its next save.
    QString reopened;
    const QStringList openFiles = OpenFilesRestoredOver(names, Settings.RestoreFolder, Settings.RestoreOverwrite);
    const TWindowsRestoredOver windows =
        windowsRestoredOver(names, Settings.RestoreFolder, Settings.RestoreOverwrite);
    const QStringList windowFiles = windows.Tips + windows.DietCalendar;
    // One question covers the database and the windows; No ends the command with nothing closed.
    // Windows close before the database, so a window that stays open ends the command with the
    // database still open.
    if (!openFiles.isEmpty() || !windowFiles.isEmpty()) {
        if (PromptService().Ask(restoreQuestion(openFiles, windowFiles), TMsgButton::Yes | TMsgButton::No)
            != TModalResult::mrYes)
            return {};
        if (!closeWindows(windows))
            return {};
    }
    if (!openFiles.isEmpty()) {
        // reopened is set before closeDatabase runs, but a missing or failed closeDatabase returns
        // empty, since the database is then still open.
        reopened = Settings.Current_FileName;
        if (!closeDatabase || !closeDatabase())
            return {};
    }
    bool restored = false;
    try {
        restored = RestoreDataFiles(zip, Settings.BackupFileName, names, entries.Refused, Settings.RestoreFolder,
                                    Settings.RestoreOverwrite);
    } catch (const std::bad_alloc &) {
        // The database closed for the restore opens again, as after any restore that failed.
        ReportCommandOutOfMemory();
        return reopened;
    }
    // From here every outcome returns reopened when the database was closed, so the caller opens
    // it again; reopened is empty when it was never closed.
    if (!restored || !dialog.OpenRestoredDatabase())
        return reopened;
    // The first checked entry of the recipe kind is the file to open, joined to the restore folder
    // from Settings.
    for (const QString &name : names) {
        if (kindOf(name) == std::uint16_t(TFileKind::RecipeDatabase))
            return QDir(Settings.RestoreFolder).filePath(name);
    }
    return reopened;
}

void RunExportCommand(TData &data, QWidget *opener)
{
    TBackupRestoreDlg dialog(TBackupMode::Export, opener);
    dialog.SetTargetFolder(Settings.ExportFolder);
    // The export shares Settings.RestoreOverwrite with the restore, so the box starts as either
    // command last left it.
    dialog.SetOverwrite(Settings.RestoreOverwrite);
    dialog.SetSeparator(Settings.CSVSeparator);
    dialog.SetCheckedKinds(Settings.Export_Data);
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return;
    Settings.Export_Data = std::uint16_t(dialog.GetCheckedKinds());
    Settings.ExportFolder = dialog.TargetFolder();
    Settings.RestoreOverwrite = dialog.Overwrite();
    // An empty field keeps the previous separator; the field holds at most one character, so
    // front() takes all of it.
    if (const QString separator = dialog.Separator(); !separator.isEmpty())
        Settings.CSVSeparator = separator.front();
    ExportDatabase(data, dialog.CheckedExportKinds(), Settings.ExportFolder, Settings.RestoreOverwrite,
                   Settings.CSVSeparator);
}
