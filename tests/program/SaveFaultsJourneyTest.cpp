#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "diet/DietCalendarDlg.h"
#include "diet/FeedDlg.h"
#include "foods/ScaleUnitsDlg.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/ScaleUnitList.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "platform/FileLink.h"
#include "platform/MachineFaults.h"
#include "platform/WorkerThreads.h"
#include "store/DatabaseFileNames.h"
#include "util/RecipeLogEntry.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace {

const QString UnitsKeptInTheDatabase = QStringLiteral("Die importierten Maßeinheiten konnten nicht gespeichert werden. "
                                                      "Sie werden statt dessen in der Rezeptdatei gespeichert.");

// The sample database opened at the start, its recipe and food files beside it.
struct SaveJourney : ::testing::Test, TProgramScope {
    QString database;
    QString foodTable;

    void startOn(const QString &folderName, bool withDietCalendar = false)
    {
        database = copySample(folderName);
        const QString folder = QFileInfo(database).path();
        foodTable = folder + QStringLiteral("/Beispiel.leb");
        ASSERT_TRUE(QFileInfo(foodTable).isFile());
        QStringList arguments{database};
        if (withDietCalendar)
            arguments << folder + QStringLiteral("/Beispiel.dlf");
        start(arguments);
        waitForTheStartInfoToGo();
    }
    [[nodiscard]] bool saveEnabled() const { return action("mItemDatSpeichern")->isEnabled(); }
    // What the database file holds once read back.
    static std::unique_ptr<TData> reopened(const QString &fileName, bool unitsFromFile = false)
    {
        auto read = std::make_unique<TData>();
        EXPECT_EQ(read->OpenDatabase(fileName, read->Recipes(), unitsFromFile, false), TFileResult::Success);
        return read;
    }
    // Ctrl+Q, typed in the main window.
    void quit()
    {
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        QTest::keyClick(main().windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    }
};

// Nothing of the per-user folder may be written: the unit file's place is taken
// by a folder.
struct UnwritableUnitFile {
    QString Path = UserDataFolder() + QStringLiteral("kulinaro.unt");
    UnwritableUnitFile() { EXPECT_TRUE(QDir().mkpath(Path)); }
    ~UnwritableUnitFile() { QDir(Path).removeRecursively(); }
};

} // namespace

// "Speichern" on a failing machine: the German error names the file that was
// not written, which stays as it was, and the changes it holds stay unsaved,
// so that closing still asks. The food table is written after a failed
// database; when only the food table failed, the recipes are saved and the
// message says so.
TEST_F(SaveJourney, AFailedSaveNamesTheFileItCouldNotWriteAndKeepsIt)
{
    startOn(QStringLiteral("journey-save-faults"));
    const QString databaseError = QStringLiteral("Fehler beim Schreiben der Datei \"%1\".").arg(database);
    const QString foodTableError = QStringLiteral("Fehler beim Schreiben der Datei \"%1\".\n\nDie Rezepte wurden "
                                                  "gespeichert, die Änderungen an der Lebensmitteltabelle nicht.")
                                       .arg(foodTable);
    const struct {
        const char *Fault;
        std::function<void()> Happen;
        QString Message;
        bool RecipesSaved;
        bool FoodTableSaved;
    } cases[] = {
        {"the disk fails to sync the database",
         [] { SyncFaults::FailFilesEndingWith(QStringLiteral(".rez")); }, databaseError, false, true},
        {"the disk fails to sync the food table",
         [] { SyncFaults::FailFilesEndingWith(QStringLiteral(".leb")); }, foodTableError, true, false},
        {"no memory for the backup copy before the write",
         [] {
             Settings.CreateBackupOnSaving = true;
             // The backup is a copy where the file system refuses a link.
             FileLinkFaults::Refused = true;
             WorkerFaults::AllocationsFailFrom = qsizetype(1) << 20;
         },
         databaseError, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Fault);
        Settings.CreateBackupOnSaving = false;
        data().Recipes().Items(0)->SetName(data().Recipes().Items(0)->Name() + QStringLiteral(" neu"));
        data().Foods().Items(0)->SetName(data().Foods().Items(0)->Name() + QStringLiteral(" neu"));
        ASSERT_TRUE(saveEnabled());
        const QByteArray databaseBefore = FileBytes(database);
        const QByteArray foodTableBefore = FileBytes(foodTable);
        const QStringList filesBefore = QDir(QFileInfo(database).path()).entryList(QDir::Files | QDir::Hidden);
        prompts.Clear();
        c.Happen();
        {
            const auto machineWorksAgain = qScopeGuard([] {
                SyncFaults::FailFilesEndingWith(QString());
                WorkerFaults::AllocationsFailFrom = 0;
                FileLinkFaults::Refused = false;
            });
            action("mItemDatSpeichern")->trigger();
        }
        ASSERT_EQ(prompts.Asked().size(), 1);
        EXPECT_EQ(prompts.Asked()[0].Kind, TMsgKind::Error);
        EXPECT_EQ(prompts.Asked()[0].Text, c.Message);
        EXPECT_EQ(FileBytes(database) == databaseBefore, !c.RecipesSaved);
        EXPECT_EQ(data().RecipeDBModified(), !c.RecipesSaved);
        EXPECT_EQ(FileBytes(foodTable) == foodTableBefore, !c.FoodTableSaved);
        EXPECT_EQ(data().FoodTableModified(), !c.FoodTableSaved);
        EXPECT_TRUE(saveEnabled());
        EXPECT_EQ(QDir(QFileInfo(database).path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
    }

    // The machine works again: closing asks, and the save goes through.
    prompts.Clear();
    prompts.Answer(TModalResult::mrYes);
    EXPECT_TRUE(main().close());
    EXPECT_EQ(prompts.Asked().value(0).Text,
              QStringLiteral("Sollen die Änderungen an der Rezeptdatenbank gespeichert werden?"));
    EXPECT_FALSE(saveEnabled());
}

// "Rezept > Zubereitet > Heute", then Strg+S while the disk fails the recipe
// log: the database is written, the message names the log, and the database
// stays marked, so that the next save, or "Ja" to the question at quit, brings
// the day into the log.
TEST_F(SaveJourney, ALogThatCouldNotBeWrittenIsToldAndTheDayReachesItLater)
{
    const struct {
        const char *Label;
        bool ByQuitting;
    } cases[] = {{"the next Strg+S", false}, {"Beenden, then Ja", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Label);
        startOn(c.ByQuitting ? QStringLiteral("journey-log-at-quit") : QStringLiteral("journey-log-next-save"));
        Settings.LogRecipes = true;
        const QString log = DatabaseUserFileName(database, QStringLiteral(".log"));
        const TRecipe *cooked = selectRecipe(QStringLiteral("Linseneintopf"));
        ASSERT_NE(cooked, nullptr);
        const TItemID cookedID = cooked->ID();
        const std::int32_t today = std::int32_t(std::floor(Clock::today()));
        // Whether the log holds the day the recipe was cooked.
        const auto dayLogged = [&log, cookedID, today] {
            QStringList lines;
            if (!LoadListSkipHeader(log, lines))
                return false;
            return std::any_of(lines.cbegin(), lines.cend(), [cookedID, today](const QString &line) {
                TLogEntry entry;
                StrToLogEntry(line, CurrentLogLayout, entry);
                return SameID(entry.ID, cookedID) && entry.Day == today;
            });
        };
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(main(), *action("mItemRezZubHeute")));
        ASSERT_TRUE(saveEnabled());
        const QByteArray databaseBefore = FileBytes(database);

        prompts.Clear();
        SyncFaults::FailFilesEndingWith(QStringLiteral(".log"));
        {
            const auto machineWorksAgain = qScopeGuard([] { SyncFaults::FailFilesEndingWith(QString()); });
            main().activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
            QTest::keyClick(main().windowHandle(), Qt::Key_S, Qt::ControlModifier);
        }
        ASSERT_EQ(prompts.Asked().size(), 1);
        EXPECT_EQ(prompts.Asked()[0].Kind, TMsgKind::Error);
        EXPECT_EQ(prompts.Asked()[0].Text.toStdString(),
                  QStringLiteral("Fehler beim Schreiben der Datei \"%1\".\n\nDie neuen Einträge des Rezept-Logbuchs "
                                 "werden beim nächsten Speichern der Rezeptdatenbank nachgetragen.")
                      .arg(log)
                      .toStdString());
        EXPECT_NE(FileBytes(database), databaseBefore);
        EXPECT_FALSE(dayLogged());
        EXPECT_TRUE(data().RecipeDBModified());
        EXPECT_TRUE(saveEnabled());

        prompts.Clear();
        if (c.ByQuitting) {
            prompts.Answer(TModalResult::mrYes);
            quit();
            EXPECT_FALSE(main().isVisible());
            EXPECT_EQ(prompts.Asked().value(0).Text,
                      QStringLiteral("Sollen die Änderungen an der Rezeptdatenbank gespeichert werden?"));
        } else {
            QTest::keyClick(main().windowHandle(), Qt::Key_S, Qt::ControlModifier);
            EXPECT_FALSE(saveEnabled());
        }
        EXPECT_TRUE(std::none_of(prompts.Asked().cbegin(), prompts.Asked().cend(),
                                 [](const TPromptRecord &asked) { return asked.Kind == TMsgKind::Error; }));
        EXPECT_TRUE(dayLogged());
        program.reset();
    }
}

// No unit file and no room for one: the units the start imports from the
// shipped table are kept in the database file, as the message says, so the
// database counts as changed and saving it keeps them.
TEST_F(SaveJourney, UnitsImportedAtTheStartWithoutTheirFileAreSavedWithTheDatabase)
{
    const UnwritableUnitFile unitFile;
    prompts.Answer(TModalResult::mrYes);
    prompts.AnswerFile(TestEnvironment::sourceFile(QStringLiteral("data/scale-units.csv")));
    startOn(QStringLiteral("journey-units-start"));
    ASSERT_GE(prompts.Asked().size(), 3);
    EXPECT_TRUE(prompts.Asked()[0].Text.startsWith(QStringLiteral("Die Maßeinheiten konnten nicht geladen werden.")));
    EXPECT_EQ(prompts.Asked()[2].Text, UnitsKeptInTheDatabase);
    const int imported = data().ScaleUnits().Count();
    ASSERT_GT(imported, 10);
    EXPECT_TRUE(data().RecipeDBModified());
    EXPECT_TRUE(saveEnabled());

    prompts.Clear();
    prompts.Answer(TModalResult::mrYes);
    EXPECT_TRUE(main().close());
    EXPECT_EQ(prompts.Asked().value(0).Text,
              QStringLiteral("Sollen die Änderungen an der Rezeptdatenbank gespeichert werden?"));
    EXPECT_EQ(reopened(database, true)->ScaleUnits().Count(), imported);
}

// The unit table's own import, its file again without room: the database
// takes the units.
TEST_F(SaveJourney, UnitsImportedInTheUnitTableWithoutTheirFileMarkTheDatabase)
{
    const UnwritableUnitFile unitFile;
    prompts.Answer(TModalResult::mrNo);
    startOn(QStringLiteral("journey-units-table"));
    ASSERT_FALSE(saveEnabled());
    prompts.Clear();
    prompts.AnswerFile(TestEnvironment::sourceFile(QStringLiteral("data/scale-units.csv")));
    ModalTesting::whenShown<TScaleUnitsDlg>([](TScaleUnitsDlg &dialog) {
        ControlNamed<QPushButton>(dialog, "btnImport").click();
        dialog.reject();
    });
    action("mItemAnsEinheitentabelle")->trigger();
    EXPECT_EQ(prompts.Asked().value(1).Text, UnitsKeptInTheDatabase);
    EXPECT_TRUE(data().RecipeDBModified());
    EXPECT_TRUE(saveEnabled());
}

// A recipe eaten today, entered in the diet calendar: saving the calendar while
// the program closes takes its usage date over into the database, which is
// then asked about and saved, whichever window closes first.
TEST_F(SaveJourney, UsageDatesTakenOverWhileClosingReachTheDatabaseFile)
{
    for (const bool calendarClosedFirst : {false, true}) {
        SCOPED_TRACE(calendarClosedFirst ? "the calendar closed first" : "Ctrl+Q in the main window");
        const QString folderName = calendarClosedFirst ? QStringLiteral("journey-close-calendar-first")
                                                       : QStringLiteral("journey-close-main-first");
        startOn(folderName, true);
        TDietCalendarDlg *calendar = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&calendar] { return (calendar = openWindow<TDietCalendarDlg>()) != nullptr; }));
        ControlNamed<QTreeView>(*calendar, "vTCalendar").clearSelection();
        std::optional<TItemID> eaten;
        ModalTesting::whenShown<TFeedDlg>([&eaten](TFeedDlg &dialog) {
            ControlNamed<QRadioButton>(dialog, "rbRecipe").click();
            ControlNamed<QComboBox>(dialog, "comboRecipe").setCurrentIndex(0);
            if (dialog.Recipe())
                eaten = dialog.Recipe()->ID();
            ControlNamed<QPushButton>(dialog, "btnOK").click();
        });
        ControlNamed<QAction>(*calendar, "rxSpeedButton3").trigger();
        ASSERT_TRUE(eaten.has_value());
        ASSERT_TRUE(ControlNamed<QAction>(*calendar, "sBTabSave").isEnabled());
        ASSERT_FALSE(saveEnabled());
        const QByteArray before = FileBytes(database);

        prompts.Clear();
        // Save the calendar, take the usage dates over, save the database.
        for (int i = 0; i < 3; ++i)
            prompts.Answer(TModalResult::mrYes);
        if (calendarClosedFirst)
            calendar->close();
        quit();
        EXPECT_FALSE(main().isVisible());
        EXPECT_EQ(prompts.Asked().size(), 3);
        EXPECT_EQ(prompts.Asked().value(2).Text,
                  QStringLiteral("Sollen die Änderungen an der Rezeptdatenbank gespeichert werden?"));
        EXPECT_NE(FileBytes(database), before);
        const std::unique_ptr<TData> saved = reopened(database);
        const TRecipe *recipe = saved->Recipes().FindByID(*eaten);
        ASSERT_NE(recipe, nullptr);
        EXPECT_EQ(DateTimeValue::dayNumber(recipe->LastUsed()), int(std::floor(Clock::today())));
        program.reset();
    }
}
