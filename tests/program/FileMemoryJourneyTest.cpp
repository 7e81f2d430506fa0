#include "ProgramScope.h"

#include "model/MenuList.h"
#include "platform/Clock.h"
#include "platform/MachineFaults.h"
#include "store/DatabaseFileNames.h"
#include "util/ProgramFolders.h"
#include "util/WindowServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cmath>

namespace {

struct FileMemoryJourney : ::testing::Test, TSampleJourney {};

} // namespace

// A meal plan larger than memory on the command line, as a sparse file on a
// large disk reports itself: its read error is shown and the program stays
// open on its database.
TEST_F(FileMemoryJourney, AMealPlanLargerThanMemoryOnTheCommandLineIsARecordedReadError)
{
    const QString folderName = QStringLiteral("journey-huge-plan");
    const QString huge = TestEnvironment::makeTempFolder(folderName + QStringLiteral("-plan"))
                         + QStringLiteral("/huge.men");
    QFile sparse(huge);
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    ASSERT_TRUE(sparse.resize(qint64(64) << 30));
    sparse.close();
    database = copySample(folderName);
    start({database, huge});
    waitForTheStartInfoToGo();
    EXPECT_TRUE(errorsAsked().contains(ReadErrorText(huge)));
    EXPECT_TRUE(main().isVisible());
    EXPECT_GT(data().Recipes().Count(), 0);
}

// Out of memory while the meal plan is saved on closing: its write error names
// it, the old file stays, the plan keeps its changes, and the program stays
// open instead of ending with every window's unsaved work.
TEST_F(FileMemoryJourney, AMealPlanSaveOutOfMemoryKeepsTheProgramAndThePlan)
{
    startOn(QStringLiteral("journey-plan-memory"), {QStringLiteral("Beispiel.men")});
    const QString plan = folder + QStringLiteral("/Beispiel.men");
    ASSERT_EQ(data().MenuListFileName(), plan);
    ASSERT_GT(data().MenuList().Count(), 0);
    data().MenuList().AddCopy(*data().MenuList().Items(0));
    data().MenuList().SetModified(true);
    const int entries = data().MenuList().Count();
    const QByteArray before = FileBytes(plan);

    FileMemoryFaults::FailWritesEndingWith(QStringLiteral(".men"));
    const auto machineWorksAgain = qScopeGuard([] { FileMemoryFaults::FailWritesEndingWith(QString()); });
    prompts.Clear();
    prompts.Answer(TModalResult::mrYes);
    EXPECT_FALSE(main().close());
    EXPECT_EQ(errorsAsked(), QStringList{WriteErrorText(plan)});
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(FileBytes(plan), before);
    EXPECT_TRUE(data().MenuList().Modified());
    EXPECT_EQ(data().MenuList().Count(), entries);
}

// The recipe log is updated after the database was written whole: out of
// memory there names the log, not the database, which is written and stays
// marked for the log's sake.
TEST_F(FileMemoryJourney, ALogUpdateOutOfMemoryNamesTheLog)
{
    startOn(QStringLiteral("journey-log-memory"));
    Settings.LogRecipes = true;
    // A day of use the log does not hold yet: the log is written.
    data().Recipes().Items(0)->AddUsageDate(std::floor(Clock::today()));
    data().Recipes().Items(0)->SetName(data().Recipes().Items(0)->Name() + QStringLiteral(" neu"));
    data().SetRecipesModified(true);
    const QString log = DatabaseUserFileName(database, QStringLiteral(".log"));
    const QByteArray logBefore = FileBytes(log);
    const QByteArray databaseBefore = FileBytes(database);

    FileMemoryFaults::FailWritesEndingWith(QStringLiteral(".log"));
    const auto machineWorksAgain = qScopeGuard([] { FileMemoryFaults::FailWritesEndingWith(QString()); });
    prompts.Clear();
    action("mItemDatSpeichern")->trigger();
    EXPECT_EQ(errorsAsked(), QStringList{WriteErrorText(log) + QStringLiteral("\n\nDie neuen Einträge des "
                                                                              "Rezept-Logbuchs werden beim nächsten "
                                                                              "Speichern der Rezeptdatenbank "
                                                                              "nachgetragen.")});
    EXPECT_NE(FileBytes(database), databaseBefore);
    EXPECT_TRUE(data().RecipeDBModified());
    EXPECT_EQ(FileBytes(log), logBefore);
}

// Out of memory while the settings are read back at quit: the program ends as
// asked, and the settings file stays as it was.
TEST_F(FileMemoryJourney, SettingsReadBackOutOfMemoryAtQuitLeaveTheFileAsItWas)
{
    startOn(QStringLiteral("journey-settings-memory"));
    EXPECT_TRUE(main().close());
    program.reset();
    startOn(QStringLiteral("journey-settings-memory-again"));
    const QString settings = UserSettingsFile();
    ASSERT_TRUE(QFileInfo(settings).isFile());
    const QByteArray before = FileBytes(settings);

    FileMemoryFaults::FailReadsEndingWith(QFileInfo(settings).fileName());
    const auto machineWorksAgain = qScopeGuard([] { FileMemoryFaults::FailReadsEndingWith(QString()); });
    prompts.Clear();
    EXPECT_TRUE(main().close());
    EXPECT_FALSE(main().isVisible());
    EXPECT_EQ(FileBytes(settings), before);
}
