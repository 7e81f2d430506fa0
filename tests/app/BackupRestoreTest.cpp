/*
 * Tests backing up, restoring and exporting data files, and the dialog that chooses among them.
 * Each test runs in TAppTestScope: prompts are scripted and recorded, and the results are read
 * from the files on disk, from the archive as libzip lists it, and from the last prompt's text.
 * SetUp gives each test a fresh temporary folder with a database and its food table under "daten",
 * plus a log in the per-user folder. BackupDataFiles writes the archive from the file list the
 * dialog produces. ReadRestoreEntries sorts the archive's entries into restorable and refused
 * ones, which the tests then pass to RestoreDataFiles.
 */
#include "ControlLookup.h"
#include "AppTestScope.h"
#include "DeclaredZip.h"
#include "ResourceLimit.h"
#include "TestEnvironment.h"
#include "TestSlots.h"

#include "app/BackupRestore.h"
#include "app/BackupRestoreDlg.h"
#include "controls/CheckListBox.h"
#include "controls/FileNameEdit.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/MachineFaults.h"
#include "store/DatabaseFileNames.h"
#include "store/ZipArchive.h"
#include "util/ProgramFolders.h"
#include "util/Settings.h"
#include "util/slots/DocumentSlots.h"
#include "util/slots/MainSlots.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

#include <zip.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares equal to empty
// content. Tests that need a file to exist check the content as well.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The parent folders are created first. A failing ASSERT here ends only this helper, not the test
// that called it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Settings are reset before each test, and the open database is set to "daten/Familie.rez". The
// database holds 1600 bytes ("Rezepte " 200 times). The log lies in the per-user folder outside
// the temporary one, which is why TearDown removes it.
struct BackupRestore : ::testing::Test, TAppTestScope {
    QString folder;
    QString archive;
    QString database;
    QString log;

    void SetUp() override
    {
        Settings = TSettings();
        folder = TestEnvironment::makeTempFolder(QStringLiteral("sicherung"));
        archive = folder + QStringLiteral("/Sicherung.zip");
        database = folder + QStringLiteral("/daten/Familie.rez");
        Settings.Current_FileName = database;
        log = DatabaseUserFileName(database, QStringLiteral(".log"));
        writeFile(database, QByteArray("Rezepte ").repeated(200));
        writeFile(ReplaceFileExtension(database, QStringLiteral(".leb")), QByteArray("Lebensmittel"));
        writeFile(log, QByteArray("Logbuch"));
    }
    void TearDown() override { QFile::remove(log); }

    // Builds a backup dialog, ticks the given kinds and returns the files it would back up. Kinds
    // whose file is missing are not expected to appear in the list.
    QStringList backupFiles(std::uint32_t kinds)
    {
        TBackupRestoreDlg dialog(TBackupMode::Backup, nullptr);
        dialog.SetCheckedKinds(kinds);
        return dialog.GetBackupFiles();
    }
    // The text of the last prompt shown, or an empty string when none has been shown yet.
    QString lastMessage() const { return prompts.Asked().isEmpty() ? QString() : prompts.Asked().last().Text; }
};

struct TEntry {
    QString Name;
    // The compression method as libzip reports it; -1 means the entry was not read.
    int Method = -1;
};

// Opens the archive read-only and closes it with zip_discard, so listing never changes it. The
// entries come in index order. An archive that cannot be opened gives an empty list.
std::vector<TEntry> archiveEntries(const QString &path)
{
    std::vector<TEntry> entries;
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(zip, zip_uint64_t(i), 0, &stat);
        entries.push_back({QString::fromUtf8(stat.name), int(stat.comp_method)});
    }
    zip_discard(zip);
    return entries;
}

} // namespace

// Two runs into the same archive must each leave exactly three entries, so the second run replaces
// the first run's entries instead of adding to them. Every entry is stored without folders and
// compressed with deflate. The first prompt is the progress display, which must be closed once per
// run.
TEST_F(BackupRestore, BackupHoldsTheBareNamesDeflatedAndReplacesThemOnTheNextRun)
{
    const std::uint32_t kinds = 1 | 2 | 256 | 64; // no ".vsf" file exists
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(BackupDataFiles(data.ZipMaster(), archive, backupFiles(kinds))) << lastMessage().toStdString();
        EXPECT_EQ(lastMessage(), QStringLiteral("Die Dateien wurden erfolgreich gesichert."));
        const std::vector<TEntry> entries = archiveEntries(archive);
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[0].Name, QStringLiteral("Familie.rez"));
        EXPECT_EQ(entries[1].Name, QStringLiteral("Familie.leb"));
        EXPECT_EQ(entries[2].Name, QFileInfo(log).fileName());
        for (const TEntry &entry : entries)
            EXPECT_EQ(entry.Method, ZIP_CM_DEFLATE) << entry.Name.toStdString();
    }
    EXPECT_EQ(prompts.Asked().at(0).What, TPromptKind::Progress);
    EXPECT_EQ(prompts.ProgressClosed(), 2);
}

// The favourites file belongs to the user's data folder, not to a database, so its backup source
// stays the same when no database is open. It is removed at the end because it lies outside the
// temporary folder.
TEST_F(BackupRestore, FavouritesAreTheProgramsOwnFileWithOrWithoutADatabase)
{
    writeFile(FavoritesFile(), QByteArray("; NoTitle\r\n"));
    EXPECT_EQ(QFileInfo(FavoritesFile()).fileName(), QStringLiteral("Kulinaro.fav"));
    EXPECT_EQ(QFileInfo(FavoritesFile()).absolutePath() + QLatin1Char('/'), UserDataFolder());
    EXPECT_EQ(BackupSourceFile(TFileKind::Favourites), FavoritesFile());
    Settings.Current_FileName.clear();
    EXPECT_EQ(BackupSourceFile(TFileKind::Favourites), FavoritesFile());
    QFile::remove(FavoritesFile());
}

TEST_F(BackupRestore, FailedOrCancelledBackupLeavesTheArchiveAsItWas)
{
    // The first archive holds only the database. The database is then changed so that a later
    // backup which did get through would alter the archive.
    ASSERT_TRUE(BackupDataFiles(data.ZipMaster(), archive, backupFiles(1)));
    const QByteArray before = readAll(archive);
    writeFile(database, QByteArray("geändert"));

    // Cancelling at the first progress step must fail the backup and leave the earlier archive's
    // bytes unchanged. Setting -1 afterwards stops the cancelling for the next case.
    prompts.CancelProgressAt(1);
    EXPECT_FALSE(BackupDataFiles(data.ZipMaster(), archive, backupFiles(1 | 2)));
    EXPECT_EQ(readAll(archive), before);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Fehler beim Sichern der Dateien!\n")));

    prompts.CancelProgressAt(-1);
    const QString unwritable = database + QStringLiteral("/Sicherung.zip"); // a file as its folder
    EXPECT_FALSE(BackupDataFiles(data.ZipMaster(), unwritable, backupFiles(1)));
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Fehler beim Sichern der Dateien!\n")));
}

// Rewritten by a backup, each entry sharing data would get a copy of its own:
// the backup takes such an archive no more than the restore does.
TEST_F(BackupRestore, ABackupIntoAnArchiveWhoseEntriesOverlapIsRefused)
{
    // Besides failing with the overlap message, the backup must leave the archive the same in size
    // and bytes. It must also leave no other file in the folder, hidden ones included.
    ASSERT_NO_FATAL_FAILURE(archiveSharingOneEntry(archive, false));
    const QByteArray before = readAll(archive);
    EXPECT_FALSE(BackupDataFiles(data.ZipMaster(), archive, backupFiles(1 | 2)));
    EXPECT_EQ(lastMessage(), QStringLiteral("Fehler beim Sichern der Dateien!\nDie Einträge der Sicherungsdatei \"%1\" "
                                            "überschneiden sich; die Sicherungsdatei ist beschädigt.")
                                 .arg(archive));
    EXPECT_EQ(QFileInfo(archive).size(), before.size());
    EXPECT_TRUE(readAll(archive) == before);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("daten"), QStringLiteral("Sicherung.zip")}));
}

// The disk does not take the first archive: none is left, not even in part
// under another name, and the backup says it failed.
TEST_F(BackupRestore, ANewArchiveTheDiskDidNotTakeLeavesNothing)
{
    // Makes syncing fail for the archive's name. The scope guard clears this again even when an
    // expectation fails, so later tests can sync normally.
    SyncFaults::FailFilesEndingWith(QStringLiteral("Sicherung.zip"));
    const auto syncsAgain = qScopeGuard([] { SyncFaults::FailFilesEndingWith(QString()); });
    EXPECT_FALSE(BackupDataFiles(data.ZipMaster(), archive, backupFiles(1 | 2)));
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Fehler beim Sichern der Dateien!\n"))) << lastMessage().toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("daten")});
}

// An archive the user keeps to himself stays so when a backup replaces it.
TEST_F(BackupRestore, TheReplacedArchiveKeepsItsPermissions)
{
    // The archive is first limited to read and write for its owner, then replaced by a backup of
    // two files.
    ASSERT_TRUE(BackupDataFiles(data.ZipMaster(), archive, backupFiles(1)));
    ASSERT_TRUE(QFile::setPermissions(archive, QFile::ReadOwner | QFile::WriteOwner));
    writeFile(database, QByteArray("geändert"));
    ASSERT_TRUE(BackupDataFiles(data.ZipMaster(), archive, backupFiles(1 | 2)));
    // The user bits are masked off before comparing, since Qt may report them beside the owner
    // bits for the current user. The entry count of 2 shows the archive really was replaced.
    EXPECT_EQ(QFile::permissions(archive) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(archiveEntries(archive).size(), 2U);
}

// The target "neu/tief" does not exist yet, and the restore must create it. The log is changed to
// "neuer" after the backup, so the test can tell whether the restore kept it or overwrote it with
// the backed-up "Logbuch".
TEST_F(BackupRestore, RestoreKeepsOrReplacesExistingFilesAndPutsTheLogIntoTheUserFolder)
{
    ASSERT_TRUE(BackupDataFiles(data.ZipMaster(), archive, backupFiles(1 | 256)));
    const QString logName = QFileInfo(log).fileName();
    const QStringList names{QStringLiteral("Familie.rez"), logName};
    const QString target = folder + QStringLiteral("/neu/tief");
    writeFile(log, QByteArray("neuer"));

    ASSERT_TRUE(RestoreDataFiles(data.ZipMaster(), archive, names, {}, target, false)) << lastMessage().toStdString();
    EXPECT_EQ(readAll(target + QStringLiteral("/Familie.rez")), readAll(database)) << "missing folder made";
    EXPECT_EQ(readAll(log), QByteArray("neuer")) << "kept without overwriting";
    // The log is restored into the per-user folder, never into the chosen target.
    EXPECT_FALSE(QFileInfo::exists(target + QLatin1Char('/') + logName));

    ASSERT_TRUE(RestoreDataFiles(data.ZipMaster(), archive, names, {}, target, true));
    EXPECT_EQ(readAll(UserDataFolder() + logName), QByteArray("Logbuch"));
    EXPECT_EQ(lastMessage(), QStringLiteral("Die Dateien wurden erfolgreich wiederhergestellt."));
}

TEST_F(BackupRestore, RestoreRefusesEntriesThatAreNoPlainFiles)
{
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    // Static, because libzip reads buffer sources only when the archive is closed. The size leaves
    // out the terminating zero, giving 11 bytes per entry.
    static const char content[] = "geschrieben";
    // Each pair is a name and whether it is made a symbolic link. Of these, only "a.rez" is a
    // plain file in the archive's top level.
    const std::pair<const char *, bool> entries[] = {
        {"../../evil.rez", false}, {"/abs.rez", false}, {"link.rez", true}, {"sub/b.rez", false}, {"a.rez", false}};
    for (const auto &[name, link] : entries) {
        zip_source_t *source = zip_source_buffer(zip, content, sizeof content - 1, 0);
        const zip_int64_t index = zip_file_add(zip, name, source, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << name;
        // A Unix file mode in the upper 16 bits of the external attributes marks the entry as a
        // symbolic link.
        if (link)
            zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    // A folder entry, which libzip stores under the name "ordner.rez/".
    ASSERT_GE(zip_dir_add(zip, "ordner.rez", 0), 0);
    ASSERT_EQ(zip_close(zip), 0);

    const TRestoreEntries listed = ReadRestoreEntries(data.ZipMaster(), archive);
    EXPECT_EQ(listed.Restorable, QStringList{QStringLiteral("a.rez")});
    // The four refused file entries and the folder entry make the five refused names.
    EXPECT_EQ(listed.Refused.size(), 5);

    const QString target = folder + QStringLiteral("/a/b/ziel");
    // Even when the refused names reach the restore, none is written.
    EXPECT_FALSE(RestoreDataFiles(data.ZipMaster(), archive, listed.Restorable + listed.Refused, listed.Refused,
                                  target, true));
    // The restorable entry is still written, even though the restore as a whole reports failure.
    EXPECT_EQ(readAll(target + QStringLiteral("/a.rez")), QByteArray("geschrieben"));
    EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList{QStringLiteral("a.rez")});
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/a/evil.rez")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/abs.rez")));
    const QString message = lastMessage();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Fehler beim Wiederherstellen der Dateien!\n")));
    // The message must name every refused entry, the folder entry with its trailing slash.
    for (const char *name : {"../../evil.rez", "/abs.rez", "link.rez", "sub/b.rez", "ordner.rez/"})
        EXPECT_TRUE(message.contains(QString::fromLatin1(name))) << name;
}

// A restore that writes nothing is no success: the archive cannot be read, holds
// no file of a backup kind, or no longer holds the files chosen. The dialog
// tells the first two below the archive.
TEST_F(BackupRestore, ARestoreThatWritesNothingSaysWhy)
{
    // The three reasons: an archive that cannot be read, one without any file of a backup kind,
    // and one lacking the chosen file.
    const QString unreadable = QStringLiteral("Die Sicherungsdatei \"%1\" kann nicht gelesen werden.").arg(archive);
    const QString nothing =
        QStringLiteral("Die Sicherungsdatei \"%1\" enthält keine Dateien, die wiederhergestellt werden können.").arg(archive);
    const QString missing =
        QStringLiteral("Diese Dateien fehlen in der Sicherungsdatei \"%1\": Familie.rez. Es wurde nichts wiederhergestellt.")
            .arg(archive);
    const QString notes = folder + QStringLiteral("/Notizen.txt");
    const QString other = folder + QStringLiteral("/Andere.rez");
    writeFile(notes, "Notiz");
    writeFile(other, "Rezepte");
    // listed is the problem text ReadRestoreEntries gives and the dialog shows below the archive.
    // reason is the text the restore reports. When the archive can be read but lacks the chosen
    // file, nothing is listed.
    const struct {
        const char *why;
        std::function<void()> make;
        QStringList names;
        QString listed;
        QString reason;
    } cases[] = {
        {"no archive at all", [&] { writeFile(archive, QByteArray("PK\x05\x06", 4) + QByteArray(40, 'x')); }, {},
         unreadable, unreadable},
        {"no file of a backup kind", [&] { ASSERT_TRUE(BackupDataFiles(data.ZipMaster(), archive, {notes})); }, {},
         nothing, nothing},
        {"the chosen file gone", [&] { ASSERT_TRUE(BackupDataFiles(data.ZipMaster(), archive, {other})); },
         {QStringLiteral("Familie.rez")}, QString(), missing},
    };
    const QString target = folder + QStringLiteral("/ziel");
    for (const auto &c : cases) {
        // Removed first so that no case finds the archive of the case before it.
        QFile::remove(archive);
        c.make();
        const TRestoreEntries entries = ReadRestoreEntries(data.ZipMaster(), archive);
        EXPECT_EQ(entries.Problem, c.listed) << c.why;
        TBackupRestoreDlg dialog(TBackupMode::Restore, nullptr);
        dialog.ListArchiveEntries(entries.Restorable, entries.Problem);
        const QLabel &label = ControlNamed<QLabel>(dialog, "lblSourceFile");
        // The label below the archive is shown only when there is a problem text to show.
        EXPECT_EQ(label.isVisibleTo(&dialog), !c.listed.isEmpty()) << c.why;
        EXPECT_EQ(label.text(), c.listed) << c.why;

        EXPECT_FALSE(RestoreDataFiles(data.ZipMaster(), archive, c.names, {}, target, true)) << c.why;
        EXPECT_EQ(lastMessage(), QStringLiteral("Fehler beim Wiederherstellen der Dateien!\n") + c.reason) << c.why;
        // No case writes the database into the target.
        EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/Familie.rez"))) << c.why;
    }
}

TEST_F(BackupRestore, OneCapCoversTheWholeRestoreAndAStoppedRestoreChangesNoFile)
{
    // The database goes to the restore folder and the log to the per-user
    // folder; each entry lies under the cap, together they pass it.
    const QByteArray logName = QFileInfo(log).fileName().toUtf8();
    const QString target = folder + QStringLiteral("/ziel");
    writeFile(target + QStringLiteral("/Familie.rez"), "alt");
    struct Case {
        const char *what;
        std::vector<TDeclaredEntry> entries;
        QString reason;
    };
    // Each declared entry is a name, its data and the size it claims. In the first case each
    // claims 0xC0000000 bytes (3 GiB), together 6 GiB, above the 4 GB cap. In the second case the
    // log claims 1000 bytes but holds 1 MiB of zeros, while the database entry is honest.
    const Case cases[] = {
        {"together beyond the cap", {{"Familie.rez", "neu", 0xC0000000U}, {logName, "neu", 0xC0000000U}},
         QStringLiteral("Die Einträge der Sicherungsdatei \"%1\" sind zusammen größer als 4 GB; so große "
                        "Sicherungen werden nicht wiederhergestellt.")
             .arg(archive)},
        {"the log damaged", {{"Familie.rez", "neu", 3}, {logName, QByteArray(1 << 20, '\0'), 1000}},
         QStringLiteral("Der Eintrag \"%1\" der Sicherungsdatei ist größer, als er angibt; die Sicherungsdatei "
                        "ist beschädigt. Es wurde nichts wiederhergestellt.")
             .arg(QString::fromUtf8(logName))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(archiveDeclaring(archive, c.entries));
        EXPECT_FALSE(RestoreDataFiles(data.ZipMaster(), archive, {QStringLiteral("Familie.rez"), QString::fromUtf8(logName)},
                                      {}, target, true));
        EXPECT_EQ(lastMessage(), QStringLiteral("Fehler beim Wiederherstellen der Dateien!\n") + c.reason);
        // A restore stopped for either reason must leave the old database "alt" and the log
        // "Logbuch" as they were.
        EXPECT_EQ(readAll(target + QStringLiteral("/Familie.rez")), QByteArray("alt"));
        EXPECT_EQ(readAll(log), QByteArray("Logbuch"));
    }
}

// OpenFilesRestoredOver gives the native paths of the open database's own files that a restore
// would overwrite. The log does not count even when it is restored. A path through "../daten"
// still names the database's folder. Not overwriting, a different folder or a different database
// give none.
TEST_F(BackupRestore, OnlyTheOpenDatabasesOwnFilesCountAsRestoredOver)
{
    const QString daten = QFileInfo(database).absolutePath();
    const QString foodTable = QDir::toNativeSeparators(ReplaceFileExtension(database, QStringLiteral(".leb")));
    const QString logName = QFileInfo(log).fileName();
    struct Case {
        const char *what;
        QStringList names;
        QString restoreFolder;
        bool overwrite;
        QStringList open;
    };
    const Case cases[] = {
        {"both into their folder", {"Familie.rez", "Familie.leb", logName}, daten, true,
         {QDir::toNativeSeparators(database), foodTable}},
        {"the food table alone", {"Familie.leb"}, daten + QStringLiteral("/../daten"), true, {foodTable}},
        {"kept, not overwritten", {"Familie.rez", "Familie.leb"}, daten, false, {}},
        {"into another folder", {"Familie.rez", "Familie.leb"}, folder, true, {}},
        {"another database", {"Andere.rez"}, daten, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OpenFilesRestoredOver(c.names, c.restoreFolder, c.overwrite), c.open);
    }
}

TEST_F(BackupRestore, ExportWritesTheListsAndDocumentsAndReportsUnwritableFiles)
{
    // One recipe and no foods, so the food table exports as its header alone.
    TRecipe *recipe = data.Recipes().Add();
    recipe->SetName(QStringLiteral("Käsekuchen"));
    // Each document slot is filled with a builder that writes only the given text. The export can
    // then be checked for that text.
    const auto document = [](const QString &text) {
        return [text](QTextDocument &target) { target.setPlainText(text); };
    };
    TestSlots().Fill(DocumentSlots().BuildUnitTableDocument, document(QStringLiteral("Gramm")));
    TestSlots().Fill(DocumentSlots().BuildTipsDocument, document(QStringLiteral("Hefe")));
    TestSlots().Fill(MainWindowSlots().TipRows, [] { return std::vector<TTipRow>(); });
    Settings.TippsTricks_FileName = TestEnvironment::dataFile(QStringLiteral("tips/Tipps.tip"));
    // The export target "export/neu" does not exist yet and must be made by the export.
    const QList<std::uint16_t> kinds{1, 2, ExportPersonsKind, ExportDealersKind, 16, 4};
    const QString target = folder + QStringLiteral("/export/neu");

    ASSERT_TRUE(ExportDatabase(data, kinds, target, true, QLatin1Char('|'))) << lastMessage().toStdString();
    EXPECT_EQ(QDir(target).entryList(QDir::Files, QDir::Name),
              (QStringList{"Haendler.csv", "Lebensmittel.csv", "Masseinheiten.rtf", "Personen.csv", "Rezepte.csv",
                           "TippsUndTricks.rtf"}));
    const QByteArray foods = readAll(target + QStringLiteral("/Lebensmittel.csv"));
    // The file ends its lines with CRLF, so one CRLF means the header is the only line.
    EXPECT_EQ(foods.count("\r\n"), 1) << "only the header line";
    const QList<QByteArray> recipes = readAll(target + QStringLiteral("/Rezepte.csv")).split('\n');
    ASSERT_GE(recipes.size(), 2);
    // The recipe export is in Latin-1, where "ä" is the single byte E4. The header and the
    // recipe's line must hold the same number of "|" separators.
    EXPECT_TRUE(recipes[1].split('|').contains(QByteArray("K\xE4sekuchen"))) << recipes[1].constData();
    EXPECT_EQ(recipes[0].count('|'), recipes[1].count('|'));
    EXPECT_TRUE(readAll(target + QStringLiteral("/TippsUndTricks.rtf")).contains("Hefe"));

    // Unticked "überschreiben" keeps the files; a target that cannot be replaced is named.
    writeFile(target + QStringLiteral("/Lebensmittel.csv"), QByteArray("alt"));
    QFile::remove(target + QStringLiteral("/Rezepte.csv"));
    ASSERT_TRUE(ExportDatabase(data, {1, 2}, target, false, QLatin1Char(';')));
    EXPECT_EQ(readAll(target + QStringLiteral("/Lebensmittel.csv")), QByteArray("alt"));
    EXPECT_EQ(prompts.Asked().constLast().Kind, TMsgKind::Warning);
    EXPECT_EQ(lastMessage(), QStringLiteral("Die übrigen Daten wurden exportiert.\nDiese Dateien existieren bereits "
                                            "und wurden nicht überschrieben: %1")
                                 .arg(QDir::toNativeSeparators(target + QStringLiteral("/Lebensmittel.csv"))));
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/Rezepte.csv")));
    QFile::remove(target + QStringLiteral("/Rezepte.csv"));
    // A folder in place of the recipe table makes that one file unwritable. The error must name it
    // and not the food table, which was replaced.
    QDir().mkpath(target + QStringLiteral("/Rezepte.csv"));
    EXPECT_FALSE(ExportDatabase(data, {1, 2}, target, true, QLatin1Char(';')));
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Fehler beim Export der Daten!\n")));
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("Rezepte.csv")));
    EXPECT_FALSE(lastMessage().contains(QStringLiteral("Lebensmittel.csv")));
    // Clears the slots filled above so that later tests do not inherit them.
    TestSlots().Empty();
}

// In every mode the dialog starts with nothing ticked, and "All" and "None" tick or untick every
// entry. OK also needs the modes' paths: an archive for backup, a folder for export, and both for
// restore. The "open file" box shows only in restore mode and only while something is ticked.
TEST_F(BackupRestore, OkFollowsEachModesRuleAndAllOrNoneTickEveryEntry)
{
    ASSERT_TRUE(BackupDataFiles(data.ZipMaster(), archive, backupFiles(1 | 2)));
    for (const TBackupMode mode : {TBackupMode::Backup, TBackupMode::Restore, TBackupMode::Export}) {
        SCOPED_TRACE(int(mode));
        TBackupRestoreDlg dialog(mode, nullptr);
        if (mode == TBackupMode::Restore)
            dialog.ListArchiveEntries(ReadRestoreEntries(data.ZipMaster(), archive).Restorable);
        ASSERT_GT(ControlNamed<TCheckListBox>(dialog, "clbData").count(), 1);
        EXPECT_EQ(dialog.CheckedCount(), 0);
        ControlNamed<QToolButton>(dialog, "sbUserdataAll").click();
        EXPECT_EQ(dialog.CheckedCount(), ControlNamed<TCheckListBox>(dialog, "clbData").count());
        EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled()) << "no file or folder yet";
        if (mode != TBackupMode::Export)
            ControlNamed<TFileNameEdit>(dialog, "feBackupFile")
                .SetText(mode == TBackupMode::Backup ? QStringLiteral("neu.zip") : archive);
        if (mode != TBackupMode::Backup) {
            EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
            ControlNamed<TDirectoryEdit>(dialog, "deRestoreFolder").SetText(folder);
        }
        EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
        EXPECT_EQ(ControlNamed<QCheckBox>(dialog, "cbOpenFile").isVisibleTo(&dialog), mode == TBackupMode::Restore);
        ControlNamed<QToolButton>(dialog, "sbUserdataNone").click();
        EXPECT_EQ(dialog.CheckedCount(), 0);
        EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
        EXPECT_FALSE(ControlNamed<QCheckBox>(dialog, "cbOpenFile").isVisibleTo(&dialog));
    }
}

// Tens of thousands of refused entries beside a few restorable ones: the
// refused names are looked up at once, and the message names a few of them.
// What the look-up costs as the names grow is timed by backup_restore_bench;
// the processor limit here only ends a run that hangs.
TEST_F(BackupRestore, ManyRefusedEntriesAreNamedInShortBesideTheRestoredOnes)
{
    constexpr int Restorable = 100;
    constexpr int Refused = 100000;
    // Names of one length that differ only at their end cost a comparison each their whole length.
    const QByteArray prefix(200, 'x');
    // Every name has the same 212 characters: the 200-character prefix, a kind letter, a six-digit
    // number and ".rez". For example, nameOf('a', 7) ends in "a000007.rez".
    const auto nameOf = [&prefix](char kind, int i) {
        return QString::fromLatin1(prefix + kind + QByteArray::number(i).rightJustified(6, '0') + ".rez");
    };
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (int i = 0; i < Restorable; ++i) {
        zip_source_t *source = zip_source_buffer(zip, "x", 1, 0);
        const zip_int64_t index = zip_file_add(zip, nameOf('a', i).toLatin1().constData(), source, ZIP_FL_ENC_RAW);
        // The entries are stored uncompressed.
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(zip), 0);
    const QStringList restorable = ReadRestoreEntries(data.ZipMaster(), archive).Restorable;
    ASSERT_EQ(restorable.size(), Restorable);

    QStringList refused;
    // The refused names use the letter 'l' and numbers from 100 upward, so none of them is in the
    // archive.
    for (int i = 0; i < Refused; ++i)
        refused << nameOf('l', Restorable + i);
    const QString target = folder + QStringLiteral("/ziel");
    // The restore runs in a child process limited to 600 seconds of processor time and 256 MiB of
    // memory. The flags it returns become the child's exit code.
    const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 600, .memoryBytes = 256LL << 20}, [&] {
        const bool restored = RestoreDataFiles(data.ZipMaster(), archive, restorable + refused, refused, target, true);
        const QString message = lastMessage();
        // Ten refused names are listed and the rest are counted in German number format. The end
        // must therefore read " ... und 99.990 weitere" for 100000 - 10 names.
        const bool namedInShort = message.size() < 4000 && message.contains(refused.first())
                                  && message.endsWith(QStringLiteral(" ... und %1 weitere")
                                                          .arg(QLocale(QLocale::German).toString(Refused - 10)));
        // All 100 restorable entries must be written although refused names were passed as well.
        const bool restorableWritten = QDir(target).entryList(QDir::Files).size() == Restorable;
        return (restored ? 1 : 0) | (namedInShort ? 0 : 2) | (restorableWritten ? 0 : 4);
    });
    // 1: reported as success, 2: not named in short, 4: the restorable entries not written.
    EXPECT_EQ(usage.ExitCode, 0);
}
