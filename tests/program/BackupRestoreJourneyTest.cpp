#include "ControlLookup.h"
#include "DesktopProgress.h"
#include "EventRuns.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "app/BackupRestoreDlg.h"
#include "controls/FileNameEdit.h"
#include "diet/DietCalendarDlg.h"
#include "foods/FoodListDlg.h"
#include "model/DietEntry.h"
#include "model/DietList.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "platform/MachineFaults.h"
#include "store/DatabaseFileNames.h"
#include "util/FileKinds.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

#include <functional>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sample database backed up with every file the backup offers, then
// changed and saved: a recipe deleted in the list, a food in the food table.
struct BackupRestoreJourney : ::testing::Test, TProgramScope {
    QString database;
    QString foodTable;
    QString archive;
    int recipeCount = 0;
    QByteArray backedUpRecipes;
    QByteArray backedUpFoods;
    // Files beside the program the restore writes into the per-user folder.
    QStringList programFiles;

    void SetUp() override
    {
        database = copySample(QStringLiteral("journey-backup"));
        foodTable = ReplaceFileExtension(database, QStringLiteral(".leb"));
        archive = TestEnvironment::makeTempFolder(QStringLiteral("journey-backup-archive")) + QStringLiteral("/Sicherung.zip");
        for (const char *name : {"kulinaro.unt", "kulinaro.cvf"})
            if (const QString file = UserDataFolder() + QLatin1Char('/') + QLatin1String(name); !QFile::exists(file))
                programFiles << file;
        start({database});
        recipeCount = data().Recipes().Count();
        backedUpRecipes = fileBytes(database);
        backedUpFoods = fileBytes(foodTable);
        ASSERT_FALSE(backedUpFoods.isEmpty());

        backUp();
        ASSERT_EQ(lastMessage(), QStringLiteral("Die Dateien wurden erfolgreich gesichert."));
        changeAndSave();
    }
    // "Sichern.." with every file the backup offers into the archive.
    void backUp()
    {
        answerBackup();
        action("mItemDatSichern")->trigger();
    }
    // The backup dialog, once it shows, asks for every file the backup offers
    // into the archive; beforeOk runs just before its OK.
    void answerBackup(const std::function<void()> &beforeOk = {})
    {
        ModalTesting::whenShown<TBackupRestoreDlg>([this, beforeOk](TBackupRestoreDlg &dialog) {
            EXPECT_EQ(dialog.Mode(), TBackupMode::Backup);
            ControlNamed<TFileNameEdit>(dialog, "feBackupFile").SetText(archive);
            ControlNamed<QToolButton>(dialog, "sbUserdataAll").click();
            if (beforeOk)
                beforeOk();
            ControlNamed<QPushButton>(dialog, "btnOK").click();
        });
    }
    void TearDown() override
    {
        for (const QString &file : programFiles)
            QFile::remove(file);
    }

    [[nodiscard]] QString lastMessage() const
    {
        return prompts.Asked().isEmpty() ? QString() : prompts.Asked().last().Text;
    }
    void changeAndSave()
    {
        selectRecipe(QStringLiteral("Rote Grütze"));
        action("mItemRezLoeschen")->trigger();
        ASSERT_EQ(data().Recipes().FindByName(QStringLiteral("Rote Grütze")), nullptr);
        action("mItemAnsLebensmitteltabelle")->trigger();
        TFoodListDlg *table = openWindow<TFoodListDlg>();
        ASSERT_NE(table, nullptr);
        table->FocusFood(data().Foods().FindByName(QStringLiteral("Kartoffeln")));
        table->findChild<QAction *>(QStringLiteral("mItemLebLoeschen"))->trigger();
        ASSERT_EQ(data().Foods().FindByName(QStringLiteral("Kartoffeln")), nullptr);
        action("mItemDatSpeichern")->trigger();
        ASSERT_FALSE(data().RecipeDBModified());
        ASSERT_NE(fileBytes(database), backedUpRecipes);
        ASSERT_NE(fileBytes(foodTable), backedUpFoods);
    }
    // Restores every file of the archive over the database's folder.
    void restore(bool openRestored)
    {
        answerRestore(openRestored);
        // the restore writes over the open database: yes, close and reopen it
        prompts.Answer(TModalResult::mrYes);
        action("mItemDatWiederherstellen")->trigger();
    }
    // The restore dialog, once it shows, asks for every file of the archive
    // over the database's folder; beforeOk runs just before its OK.
    void answerRestore(bool openRestored, const std::function<void()> &beforeOk = {})
    {
        ModalTesting::whenShown<TBackupRestoreDlg>([this, openRestored, beforeOk](TBackupRestoreDlg &dialog) {
            EXPECT_EQ(dialog.Mode(), TBackupMode::Restore);
            EXPECT_EQ(ControlNamed<TFileNameEdit>(dialog, "feBackupFile").FileName(), archive);
            ControlNamed<TDirectoryEdit>(dialog, "deRestoreFolder").SetText(QFileInfo(database).path());
            ControlNamed<QCheckBox>(dialog, "cbOverwrite").setChecked(true);
            ControlNamed<QToolButton>(dialog, "sbUserdataAll").click();
            ASSERT_TRUE(ControlNamed<QCheckBox>(dialog, "cbOpenFile").isVisible());
            ControlNamed<QCheckBox>(dialog, "cbOpenFile").setChecked(openRestored);
            if (beforeOk)
                beforeOk();
            ControlNamed<QPushButton>(dialog, "btnOK").click();
        });
    }
    // The database as it was backed up: on disk and in the program.
    void expectBackedUpState() const
    {
        EXPECT_EQ(fileBytes(database), backedUpRecipes);
        EXPECT_EQ(fileBytes(foodTable), backedUpFoods);
        EXPECT_EQ(QFileInfo(Settings.Current_FileName).canonicalFilePath(), QFileInfo(database).canonicalFilePath());
        EXPECT_EQ(data().Recipes().Count(), recipeCount);
        EXPECT_NE(data().Recipes().FindByName(QStringLiteral("Rote Grütze")), nullptr);
        const TFood *potatoes = data().Foods().FindByName(QStringLiteral("Kartoffeln"));
        ASSERT_NE(potatoes, nullptr);
        const TRecipe *soup = data().Recipes().FindByName(QStringLiteral("Kartoffelsuppe"));
        ASSERT_NE(soup, nullptr);
        bool linked = false;
        for (int i = 0; i < soup->Ingredients().Count(); ++i)
            linked = linked || soup->Ingredients().Items(i)->Food() == potatoes;
        EXPECT_TRUE(linked) << "the restored recipes use the restored foods";
        EXPECT_FALSE(data().RecipeDBModified());
        EXPECT_FALSE(data().FoodTableModified());
    }
};

} // namespace

// The disk fails to take the new archive: the backup says so, and the older
// archive stays as it was, with nothing left beside it.
TEST_F(BackupRestoreJourney, ABackupTheDiskDidNotTakeSaysSoAndKeepsTheOlderOne)
{
    const QByteArray older = fileBytes(archive);
    ASSERT_FALSE(older.isEmpty());
    const QStringList besideBefore = QDir(QFileInfo(archive).path()).entryList(QDir::Files | QDir::Hidden);
    SyncFaults::FailFilesEndingWith(QStringLiteral("Sicherung.zip"));
    const auto syncsAgain = qScopeGuard([] { SyncFaults::FailFilesEndingWith(QString()); });
    prompts.Clear();
    backUp();
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Fehler beim Sichern der Dateien!"))) << lastMessage().toStdString();
    for (const auto &asked : prompts.Asked())
        EXPECT_NE(asked.Text, QStringLiteral("Die Dateien wurden erfolgreich gesichert."));
    EXPECT_TRUE(fileBytes(archive) == older) << "the older archive was changed";
    EXPECT_EQ(QDir(QFileInfo(archive).path()).entryList(QDir::Files | QDir::Hidden), besideBefore);

    // Once the disk takes it, the next backup replaces it.
    SyncFaults::FailFilesEndingWith(QString());
    backUp();
    EXPECT_EQ(lastMessage(), QStringLiteral("Die Dateien wurden erfolgreich gesichert."));
    EXPECT_FALSE(fileBytes(archive) == older) << "the archive was not replaced";
    EXPECT_EQ(QDir(QFileInfo(archive).path()).entryList(QDir::Files | QDir::Hidden), besideBefore);
}

TEST_F(BackupRestoreJourney, TheRestoreOpensTheBackedUpDatabase)
{
    restore(true);
    EXPECT_EQ(lastMessage(), QStringLiteral("Die Dateien wurden erfolgreich wiederhergestellt."));
    expectBackedUpState();
}

// Restored over, the open database is closed and reopened, also when the user
// did not ask to open the restored file: memory and file never mix.
TEST_F(BackupRestoreJourney, TheRestoredDatabaseOpensAgain)
{
    restore(false);
    EXPECT_EQ(lastMessage(), QStringLiteral("Die Dateien wurden erfolgreich wiederhergestellt."));
    expectBackedUpState();
}

// A change not saved when the restore opens the database it wrote over: saving
// it first would write the change over the restored file.
TEST_F(BackupRestoreJourney, AnUnsavedChangeDoesNotWriteOverTheRestoredDatabase)
{
    selectRecipe(QStringLiteral("Linseneintopf"));
    action("mItemRezLoeschen")->trigger();
    ASSERT_TRUE(data().RecipeDBModified());
    prompts.Answer(TModalResult::mrYes); // save the change before the database is closed
    restore(true);
    expectBackedUpState();
    EXPECT_NE(data().Recipes().FindByName(QStringLiteral("Linseneintopf")), nullptr);
}

namespace {

// The desktop's progress box; each question is answered Ja.
struct TAgreeingDesktop : TDesktopProgress {
    TModalResult Message(TMsgKind kind, const QString &text, TMsgButtons buttons) override
    {
        TDesktopProgress::Message(kind, text, buttons);
        return kind == TMsgKind::Question ? TModalResult::mrYes : TModalResult::mrOk;
    }
};

} // namespace

// Memory refused inside the backup and inside the restore, as each opens the
// archive: the progress box closes, the command ends with the memory message,
// the database the restore closed is open again, and the main window takes
// the next click.
TEST_F(BackupRestoreJourney, OutOfMemoryTheProgressBoxClosesAndTheMainWindowGoesOn)
{
    waitForTheStartInfoToGo();
    TAgreeingDesktop desktop;
    const TScopedPromptService desktopPrompts(desktop);
    const QString archiveName = QFileInfo(archive).fileName();
    const auto refuseArchive = [&archiveName] { ReadMemoryFaults::FailOpeningOfReadsEndingWith(archiveName); };
    const auto memoryAgain = qScopeGuard([] { ReadMemoryFaults::FailOpeningOfReadsEndingWith(QString()); });
    const QByteArray saved = fileBytes(database);
    const struct {
        const char *command;
        std::function<void()> answer;
    } commands[] = {
        {"mItemDatSichern", [&] { answerBackup(refuseArchive); }},
        {"mItemDatWiederherstellen", [&] { answerRestore(true, refuseArchive); }},
    };
    for (const auto &c : commands) {
        SCOPED_TRACE(c.command);
        const QByteArray older = fileBytes(archive);
        desktop.Messages.clear();
        c.answer();
        ASSERT_TRUE(EventRuns::Refused([&] { return EventRuns::Trigger(*action(c.command)); }));
        ReadMemoryFaults::FailOpeningOfReadsEndingWith(QString());
        EXPECT_EQ(desktop.MsgDlg(), nullptr) << "the progress box stayed";
        EXPECT_TRUE(desktop.Messages.contains(
            QStringLiteral("Der Arbeitsspeicher reicht für diesen Befehl nicht aus; er wurde abgebrochen.")))
            << desktop.Messages.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(fileBytes(archive) == older) << "the archive was changed";
        EXPECT_TRUE(fileBytes(database) == saved) << "the database was changed";
        EXPECT_EQ(QFileInfo(Settings.Current_FileName).canonicalFilePath(), QFileInfo(database).canonicalFilePath());
        EXPECT_EQ(data().Recipes().Count(), recipeCount - 1);

        // Offscreen no window manager gives the activation back when a box goes
        // before it was activated; a box still there keeps it.
        main().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main()));
        answerBackup();
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(main(), *action("mItemDatSichern"))) << "the main window is blocked";
        ASSERT_FALSE(desktop.Messages.isEmpty());
        EXPECT_EQ(desktop.Messages.last(), QStringLiteral("Die Dateien wurden erfolgreich gesichert."));
    }
}

// A restore over the diet calendar file the calendar window holds: the user is
// asked with the file named, the window closes first, and no window is left
// to save its older content over the restored file.
TEST(RestoreOverOpenWindows, TheDietCalendarClosesBeforeItsFileIsRestored)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("journey-restore-calendar"));
    const QString calendarFile = QFileInfo(database).path() + QStringLiteral("/Beispiel.dlf");
    scope.start({database, calendarFile});
    TDietCalendarDlg *calendar = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&calendar] {
        return (calendar = TProgramScope::openWindow<TDietCalendarDlg>()) != nullptr;
    }));
    TProgramScope::waitForTheStartInfoToGo();
    const QString archive = TestEnvironment::makeTempFolder(QStringLiteral("journey-restore-calendar-archive"))
                            + QStringLiteral("/Sicherung.zip");
    ModalTesting::whenShown<TBackupRestoreDlg>([&archive](TBackupRestoreDlg &dialog) {
        ControlNamed<TFileNameEdit>(dialog, "feBackupFile").SetText(archive);
        dialog.SetCheckedKinds(std::uint32_t(TFileKind::DietCalendar));
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    scope.action("mItemDatSichern")->trigger();
    const QByteArray backedUp = fileBytes(calendarFile);
    ASSERT_FALSE(backedUp.isEmpty());

    // A later entry, saved from the window.
    scope.data().DietList().Add()->SetDescription(QStringLiteral("Apfel"));
    QAction *save = calendar->findChild<QAction *>(QStringLiteral("sBTabSave"));
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());
    save->trigger();
    ASSERT_NE(fileBytes(calendarFile), backedUp);

    ModalTesting::whenShown<TBackupRestoreDlg>([&database](TBackupRestoreDlg &dialog) {
        ControlNamed<TDirectoryEdit>(dialog, "deRestoreFolder").SetText(QFileInfo(database).path());
        ControlNamed<QCheckBox>(dialog, "cbOverwrite").setChecked(true);
        ControlNamed<QToolButton>(dialog, "sbUserdataAll").click();
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    scope.prompts.Clear();
    scope.prompts.Answer(TModalResult::mrYes);
    scope.action("mItemDatWiederherstellen")->trigger();
    ASSERT_FALSE(scope.prompts.Asked().isEmpty());
    EXPECT_TRUE(scope.prompts.Asked().first().Text.contains(QDir::toNativeSeparators(calendarFile)))
        << scope.prompts.Asked().first().Text.toStdString();
    EXPECT_EQ(scope.prompts.Asked().last().Text, QStringLiteral("Die Dateien wurden erfolgreich wiederhergestellt."));
    EXPECT_EQ(fileBytes(calendarFile), backedUp);
    EXPECT_TRUE(QTest::qWaitFor([] { return TProgramScope::openWindow<TDietCalendarDlg>() == nullptr; }));
}
