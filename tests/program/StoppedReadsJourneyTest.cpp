#include "ControlLookup.h"
#include "EventRuns.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "app/BackupRestoreDlg.h"
#include "diet/DietCalendarDlg.h"
#include "foods/FoodEditDlg.h"
#include "foods/FoodListDlg.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/RecipeGroup.h"
#include "plans/ExportFmtDlg.h"
#include "plans/MenuListDlg.h"
#include "platform/MachineFaults.h"
#include "store/DatabaseFileNames.h"
#include "util/FileKinds.h"
#include "util/IniList.h"
#include "util/WindowServices.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// Far enough into a file that its first records were taken.
constexpr int RefusedText = 60;

struct StoppedReadsJourney : ::testing::Test, TSampleJourney {
    static void machineWorksAgain()
    {
        ReadMemoryFaults::FailTextOfReadsEndingWith(QString(), 0);
        FileMemoryFaults::FailWritesEndingWith(QString());
    }
    // Each file of the folder and a hash of its bytes.
    [[nodiscard]] static QMap<QString, QByteArray> filesOf(const QString &folder)
    {
        QMap<QString, QByteArray> files;
        for (const QString &name : QDir(folder).entryList(QDir::Files))
            files.insert(name, QCryptographicHash::hash(FileBytes(folder + QLatin1Char('/') + name),
                                                        QCryptographicHash::Sha1)
                                   .toHex());
        return files;
    }
    // A change to a recipe, saved with "Datenbank > Speichern".
    void changeAndSave()
    {
        data().Recipes().Items(0)->SetName(data().Recipes().Items(0)->Name() + QStringLiteral(" neu"));
        data().SetRecipesModified(true);
        ASSERT_TRUE(EventRuns::Trigger(*action("mItemDatSpeichern")));
    }
    // "Datenbank > Öffnen.." of the file.
    void openDatabase(const QString &fileName)
    {
        prompts.AnswerFile(fileName);
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(main(), *action("mItemDatOefRezeptdatei")));
    }
};

QString foodTableOf(const QString &database)
{
    return ReplaceFileExtension(database, QStringLiteral(".leb"));
}

} // namespace

// The remembered database's food table runs out of memory part-way at the
// start: the user is told, the start opens the recipes and the rest as ever,
// and the table, counted unread, is never written over by a later save.
TEST_F(StoppedReadsJourney, AFoodTableReadOutOfMemoryAtTheStartIsNeverWrittenOver)
{
    const auto faultsEnd = qScopeGuard(&StoppedReadsJourney::machineWorksAgain);
    database = copySample(QStringLiteral("stopped-food-table-start"));
    folder = QFileInfo(database).path();
    const QString foodTable = foodTableOf(database);
    const QByteArray foodsBefore = FileBytes(foodTable);
    ReadMemoryFaults::FailTextOfReadsEndingWith(QFileInfo(foodTable).fileName(), RefusedText);
    start({database});
    waitForTheStartInfoToGo();
    machineWorksAgain();
    EXPECT_TRUE(errorsAsked().contains(ReadStoppedText(ReadErrorText(foodTable), true)));
    EXPECT_FALSE(errorsAsked().contains(OutOfMemory));
    EXPECT_EQ(Settings.Current_FileName, database);
    const int recipes = data().Recipes().Count();
    EXPECT_GT(recipes, 0);
    EXPECT_EQ(main().StatusText(0), RecipeCountText(recipes, recipes));

    changeAndSave();
    EXPECT_TRUE(FileBytes(foodTable) == foodsBefore) << "the food table was written over";
}

// "Datenbank > Öffnen.." of a second database whose food table runs out of
// memory part-way: the first database's foods are never written as the
// second one's table.
TEST_F(StoppedReadsJourney, AFoodTableReadOutOfMemoryOnOpeningIsNeverWrittenOver)
{
    const auto faultsEnd = qScopeGuard(&StoppedReadsJourney::machineWorksAgain);
    startOn(QStringLiteral("stopped-food-table-first"));
    const QString second = copySample(QStringLiteral("stopped-food-table-second"));
    const QString foodTable = foodTableOf(second);
    const QByteArray foodsBefore = FileBytes(foodTable);
    ReadMemoryFaults::FailTextOfReadsEndingWith(foodTable, RefusedText);
    prompts.Clear();
    openDatabase(second);
    machineWorksAgain();
    EXPECT_EQ(errorsAsked(), QStringList{ReadStoppedText(ReadErrorText(foodTable), true)});
    EXPECT_EQ(Settings.Current_FileName, second);

    changeAndSave();
    EXPECT_TRUE(FileBytes(foodTable) == foodsBefore) << "the food table was written over";
}

// A database read that runs out of memory part-way, at the start and on
// opening: it is not opened in part but refused for want of memory, the
// program goes on with an empty, unnamed database, and a later save leaves
// every file of the database as it was.
TEST_F(StoppedReadsJourney, ADatabaseReadOutOfMemoryIsRefusedNotOpenedInPart)
{
    const auto faultsEnd = qScopeGuard(&StoppedReadsJourney::machineWorksAgain);
    for (const bool atStart : {true, false}) {
        SCOPED_TRACE(atStart ? "at the start" : "on opening");
        const QString name = QStringLiteral("stopped-database-%1").arg(int(atStart));
        const QString refused = copySample(name);
        const QMap<QString, QByteArray> before = filesOf(QFileInfo(refused).path());
        ReadMemoryFaults::FailTextOfReadsEndingWith(refused, RefusedText);
        if (atStart) {
            start({refused});
            waitForTheStartInfoToGo();
        } else {
            startOn(name + QStringLiteral("-first"));
            prompts.Clear();
            openDatabase(refused);
        }
        machineWorksAgain();
        EXPECT_EQ(errorsAsked(), QStringList{ReadErrorText(refused) + QStringLiteral("\n\n") + ReadOutOfMemorySentence()});
        EXPECT_EQ(data().Recipes().Count(), 0);
        EXPECT_EQ(data().RecipeGroups().Count(), 0);
        EXPECT_TRUE(Settings.Current_FileName.isEmpty());
        EXPECT_FALSE(data().RecipeDBModified());

        const QString elsewhere = TestEnvironment::makeTempFolder(name + QStringLiteral("-saved"))
                                  + QStringLiteral("/Neu.rez");
        data().Recipes().Add()->SetName(QStringLiteral("Bratkartoffeln"));
        data().SetRecipesModified(true);
        prompts.AnswerFile(elsewhere);
        ASSERT_TRUE(EventRuns::Trigger(*action("mItemDatSpeichern")));
        EXPECT_TRUE(QFileInfo::exists(elsewhere));
        EXPECT_EQ(filesOf(QFileInfo(refused).path()), before);
        program.reset();
    }
}

// Each window's settings written as it closes find no memory: they stay as
// they were, and the windows close, free and the program ends without
// being ended by a write out of memory.
TEST_F(StoppedReadsJourney, SettingsWritesOutOfMemoryOnClosingLeaveTheProgramRunning)
{
    const auto faultsEnd = qScopeGuard(&StoppedReadsJourney::machineWorksAgain);
    startOn(QStringLiteral("stopped-settings"), {QStringLiteral("Beispiel.men"), QStringLiteral("Beispiel.shp")});
    ASSERT_TRUE(QTest::qWaitFor([] { return openWindow<TMenuListDlg>() && openWindow<TShoppingListDlg>(); }));
    ASSERT_TRUE(EventRuns::Trigger(*action("mItemAnsErnaehrungsKalender")));
    ASSERT_TRUE(QTest::qWaitFor([] { return openWindow<TDietCalendarDlg>() != nullptr; }));
    ASSERT_NE(selectRecipe(QStringLiteral("Linseneintopf")), nullptr);
    const QByteArray settingsBefore = FileBytes(UserSettingsFile());

    FileMemoryFaults::FailWritesEndingWith(QFileInfo(UserSettingsFile()).fileName());
    prompts.Clear();
    bool exportShown = false;
    bool exportClosed = false;
    ModalTesting::whenShown<TExportFmtDlg>([&exportShown, &exportClosed](TExportFmtDlg &format) {
        exportShown = true;
        ControlNamed<QPushButton>(format, "btnCancel").click();
        exportClosed = !format.isVisible();
        if (format.isVisible())
            format.QDialog::done(QDialog::Rejected);
    });
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(main(), *action("mItemRezExportieren")));
    EXPECT_TRUE(exportShown);
    EXPECT_TRUE(exportClosed) << "\"Abbruch\" left the dialog open";
    for (QWidget *window : QList<QWidget *>{openWindow<TMenuListDlg>(), openWindow<TShoppingListDlg>(),
                                            openWindow<TDietCalendarDlg>()}) {
        const QPointer<QWidget> closing(window);
        EXPECT_TRUE(window->close()) << window->metaObject()->className();
        EXPECT_TRUE(QTest::qWaitFor([&closing] { return closing.isNull() || !closing->isVisible(); }));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(errorsAsked(), QStringList());
    EXPECT_EQ(FileBytes(UserSettingsFile()), settingsBefore);
    prompts.Answer(TModalResult::mrNo);
    prompts.Answer(TModalResult::mrNo);
    EXPECT_TRUE(main().close());
    program.reset();
    EXPECT_EQ(FileBytes(UserSettingsFile()), settingsBefore);
}

// "Datenbank > Exportieren.." of the tips builds them in a tips window never
// shown: it leaves no placement of its own in the settings.
TEST_F(StoppedReadsJourney, TheTipsExportsUnshownWindowWritesNoPlacement)
{
    startOn(QStringLiteral("stopped-tips-export"));
    Settings.TippsTricks_FileName = folder + QStringLiteral("/Beispiel.tip");
    const QString target = TestEnvironment::makeTempFolder(QStringLiteral("stopped-tips-export-target"));
    ModalTesting::whenShown<TBackupRestoreDlg>([&target](TBackupRestoreDlg &dialog) {
        dialog.SetTargetFolder(target);
        dialog.SetCheckedKinds(std::uint32_t(TFileKind::Tips));
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    ASSERT_TRUE(EventRuns::Trigger(*action("mItemDatExportieren")));
    ASSERT_TRUE(QFileInfo::exists(target + QStringLiteral("/TippsUndTricks.rtf")));
    TIniList settings;
    (void)settings.LoadFromFile(UserSettingsFile());
    for (const char *key : {"SplitterPosistion", "Width"})
        EXPECT_EQ(settings.ReadString(QStringLiteral("TippsTricksDlg"), QLatin1String(key), QStringLiteral("-")),
                  QStringLiteral("-"))
            << key;
}

// "Lebensmittel hinzufügen" of the food table left open across "Datenbank >
// Öffnen..": the dialog ends with the database it was opened for, and its
// food goes into neither.
TEST_F(StoppedReadsJourney, AFoodDialogEndsWithTheDatabaseItWasOpenedFor)
{
    startOn(QStringLiteral("stopped-food-dialog-first"));
    const QString second = copySample(QStringLiteral("stopped-food-dialog-second"));
    const QByteArray secondFoods = FileBytes(foodTableOf(second));
    ASSERT_TRUE(EventRuns::Trigger(*action("mItemAnsLebensmitteltabelle")));
    ASSERT_TRUE(QTest::qWaitFor([] { return openWindow<TFoodListDlg>() != nullptr; }));
    TFoodListDlg &foodTable = *openWindow<TFoodListDlg>();
    const QString food = QStringLiteral("Zwischendurchkost");

    bool endedByTheOpening = false;
    ModalTesting::whenShown<TFoodEditDlg>([&](TFoodEditDlg &editor) {
        ControlNamed<QComboBox>(editor, "comboName").setEditText(food);
        const QPointer<TFoodEditDlg> running(&editor);
        openDatabase(second);
        endedByTheOpening = !running || !running->isVisible();
        // Left open, the user finishes the dialog.
        if (running && running->isVisible())
            ControlNamed<QPushButton>(*running, "btnOK").click();
    });
    ASSERT_TRUE(EventRuns::Trigger(ControlNamed<QAction>(foodTable, "mItemLebNeu")));
    EXPECT_TRUE(endedByTheOpening);
    EXPECT_EQ(Settings.Current_FileName, second);
    EXPECT_EQ(data().Foods().FindByName(food), nullptr);
    EXPECT_FALSE(data().FoodTableModified());
    EXPECT_TRUE(FileBytes(foodTableOf(second)) == secondFoods);
}
