#include "ControlLookup.h"
#include "EventRuns.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "model/IngredientList.h"
#include "plans/ExportDocDlg.h"
#include "plans/ExportFmtDlg.h"
#include "plans/MenuListDlg.h"
#include "platform/Clock.h"
#include "platform/MachineFaults.h"
#include "recipes/RecLogDlg.h"
#include "store/DatabaseFileNames.h"
#include "util/TextRoutines.h"
#include "util/WindowServices.h"

#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include <cmath>
#include <cstdint>

namespace {

struct OutOfMemoryJourney : ::testing::Test, TSampleJourney {
    static void failWrites(const QString &ending) { FileMemoryFaults::FailWritesEndingWith(ending); }
    static void machineWorksAgain()
    {
        FileMemoryFaults::FailWritesEndingWith(QString());
        MessageFaults::NextRefused = 0;
    }
    // A file that an export writes over, with bytes of its own.
    [[nodiscard]] QString oldTarget(const QString &name) const
    {
        const QString target = folder + QLatin1Char('/') + name;
        QFile file(target);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("alt");
        return target;
    }
};

} // namespace

// "Speichern" of the recipe log window, connected straight to its action: out
// of memory the log stays as it was and its write error names it; the changes
// stay to save, and the second try saves them.
TEST_F(OutOfMemoryJourney, TheRecipeLogsSaveNamesTheLogAndWorksOnTheSecondTry)
{
    const auto faultsEnd = qScopeGuard(&OutOfMemoryJourney::machineWorksAgain);
    startOn(QStringLiteral("memory-log-window"));
    // The database's save writes the log; then a day of use it does not hold
    // yet, for "Aktualisieren" to add.
    Settings.LogRecipes = true;
    TRecipe &cooked = *data().Recipes().Items(0);
    cooked.AddUsageDate(std::floor(Clock::today()) - 1);
    data().SetRecipesModified(true);
    ASSERT_TRUE(EventRuns::Trigger(*action("mItemDatSpeichern")));
    ASSERT_TRUE(QFileInfo::exists(DatabaseUserFileName(database, QStringLiteral(".log"))));
    cooked.AddUsageDate(std::floor(Clock::today()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return action("mItemAnsLogbuch")->isEnabled(); }));
    bool ran = false;
    ModalTesting::whenShown<TRecLogDlg>([&](TRecLogDlg &log) {
        ran = true;
        const auto close = qScopeGuard([&log] { log.close(); });
        const QString file = TRecLogDlg::LogFileName();
        ASSERT_TRUE(EventRuns::Trigger(ControlNamed<QAction>(log, "mItemLogAktualisieren")));
        QAction &save = ControlNamed<QAction>(log, "mItemLogSpeichern");
        ASSERT_TRUE(save.isEnabled());
        const QByteArray before = FileBytes(file);

        failWrites(QFileInfo(file).fileName());
        prompts.Clear();
        ASSERT_TRUE(EventRuns::Trigger(save));
        EXPECT_EQ(errorsAsked(),
                  QStringList{MessageWithReason(QStringLiteral("Die Änderungen am Rezept-Logbuch konnten nicht "
                                                               "gespeichert werden!"),
                                                WriteErrorText(file))});
        EXPECT_EQ(FileBytes(file), before);
        EXPECT_TRUE(save.isEnabled());
        EXPECT_TRUE(log.isVisible());

        machineWorksAgain();
        prompts.Clear();
        ASSERT_TRUE(EventRuns::Trigger(save));
        EXPECT_EQ(errorsAsked(), QStringList());
        EXPECT_NE(FileBytes(file), before);
        EXPECT_FALSE(save.isEnabled());
    });
    // Not saved first: the log window shows all the same.
    if (action("mItemDatSpeichern")->isEnabled())
        prompts.Answer(TModalResult::mrNo);
    ASSERT_TRUE(EventRuns::Trigger(*action("mItemAnsLogbuch")));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(main().isVisible());
}

// At quit the settings files find no memory: they are left as they were and
// the program ends, the main window's settings without a word. With windows
// beside the main window open the program ends all the same, a window beside
// it saying at most the message. The next quit writes them.
TEST_F(OutOfMemoryJourney, SettingsThatFindNoMemoryAtQuitAreLeftAndTheProgramEnds)
{
    const auto faultsEnd = qScopeGuard(&OutOfMemoryJourney::machineWorksAgain);
    const QStringList sideWindows{QStringLiteral("Beispiel.men"), QStringLiteral("Beispiel.shp")};
    startOn(QStringLiteral("memory-quit"));
    EXPECT_TRUE(main().close());
    program.reset();
    const QByteArray userBefore = FileBytes(UserSettingsFile());
    const QByteArray machineBefore = FileBytes(MachineSettingsFile());
    ASSERT_FALSE(userBefore.isEmpty());
    ASSERT_FALSE(machineBefore.isEmpty());
    // Something for the machine-wide settings to change.
    const auto changeAState = [] { Settings.Bundesland = std::uint8_t(Settings.Bundesland == 3 ? 4 : 3); };

    for (const bool besideOpen : {false, true}) {
        SCOPED_TRACE(besideOpen ? "windows beside open" : "the main window alone");
        startOn(QStringLiteral("memory-quit-%1").arg(int(besideOpen)), besideOpen ? sideWindows : QStringList());
        if (besideOpen) {
            ASSERT_TRUE(QTest::qWaitFor([] { return openWindow<TMenuListDlg>() && openWindow<TShoppingListDlg>(); }));
        }
        changeAState();
        failWrites(QFileInfo(UserSettingsFile()).fileName());
        prompts.Clear();
        EXPECT_TRUE(main().close());
        EXPECT_FALSE(main().isVisible());
        EXPECT_EQ(openWindow<TMenuListDlg>(), nullptr);
        EXPECT_EQ(openWindow<TShoppingListDlg>(), nullptr);
        EXPECT_EQ(errorsAsked(), besideOpen ? errorsAsked().filter(OutOfMemory) : QStringList());
        EXPECT_EQ(FileBytes(UserSettingsFile()), userBefore);
        EXPECT_EQ(FileBytes(MachineSettingsFile()), machineBefore);
        machineWorksAgain();
        program.reset();
    }

    startOn(QStringLiteral("memory-quit-written"));
    changeAState();
    EXPECT_TRUE(main().close());
    EXPECT_NE(FileBytes(MachineSettingsFile()), machineBefore);
}

// The exports' "Starten" and "Speichern.." run inside their dialog's exec():
// out of memory the old file keeps its bytes, the dialog stays open with the
// message, and the second click writes the file.
TEST_F(OutOfMemoryJourney, AnExportsButtonOutOfMemoryKeepsTheFileAndWorksOnTheSecondClick)
{
    const auto faultsEnd = qScopeGuard(&OutOfMemoryJourney::machineWorksAgain);
    startOn(QStringLiteral("memory-export"));
    ASSERT_NE(selectRecipe(QStringLiteral("Linseneintopf")), nullptr);
    const QString mealMaster = oldTarget(QStringLiteral("Linsen.mmf"));
    const QString rtf = oldTarget(QStringLiteral("Linsen.rtf"));

    // Out of memory, then again with memory: the file's bytes after each.
    const auto twice = [this](QAbstractButton &button, const QString &target) {
        failWrites(QFileInfo(target).fileName());
        prompts.Clear();
        prompts.AnswerFile(target);
        EventRuns::Refused([&button] { EventRuns::Click(button); });
        EXPECT_EQ(errorsAsked().size(), 1) << errorsAsked().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(FileBytes(target), "alt");
        EXPECT_TRUE(button.window()->isVisible());
        machineWorksAgain();
        prompts.Clear();
        prompts.AnswerFile(target);
        EventRuns::Click(button);
        EXPECT_EQ(errorsAsked(), QStringList());
        EXPECT_NE(FileBytes(target), "alt");
    };
    ModalTesting::whenShown<TExportFmtDlg>([&](TExportFmtDlg &format) {
        ControlNamed<QRadioButton>(format, "rbMealMaster").click();
        twice(ControlNamed<QPushButton>(format, "btnStart"), mealMaster);
        if (format.isVisible())
            format.reject();
    });
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(main(), *action("mItemRezExportieren")));
    EXPECT_EQ(errorsAsked(), QStringList());

    bool saved = false;
    ModalTesting::whenShown<TExportFmtDlg>([&](TExportFmtDlg &format) {
        ControlNamed<QRadioButton>(format, "rbText").click();
        ModalTesting::whenShown<TExportDocDlg>([&](TExportDocDlg &document) {
            twice(ControlNamed<QPushButton>(document, "btnSave"), rtf);
            saved = true;
            ControlNamed<QPushButton>(document, "btnClose").click();
        });
        ControlNamed<QPushButton>(format, "btnStart").click();
        if (format.isVisible())
            format.reject();
    });
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(main(), *action("mItemRezExportieren")));
    EXPECT_TRUE(saved);
    EXPECT_TRUE(main().isVisible());
}

// The shopping list's save out of memory while memory stays short: the write
// error finds none for its box, nor does the last message, which is left as a
// line on standard error. The list stays unsaved, its file as it was, and the
// next save writes it.
TEST_F(OutOfMemoryJourney, ASaveWhileMemoryStaysShortEndsQuietlyAndWorksOnTheSecondTry)
{
    const auto faultsEnd = qScopeGuard(&OutOfMemoryJourney::machineWorksAgain);
    startOn(QStringLiteral("memory-short"), {QStringLiteral("Beispiel.shp")});
    TShoppingListDlg *shopping = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&shopping] { return (shopping = openWindow<TShoppingListDlg>()) != nullptr; }));
    const QString file = data().ShoppingListFileName();
    ASSERT_TRUE(file.endsWith(QStringLiteral("Beispiel.shp")));
    const QByteArray before = FileBytes(file);
    ASSERT_NE(selectRecipe(QStringLiteral("Linseneintopf")), nullptr);
    ASSERT_TRUE(EventRuns::Trigger(ControlNamed<QAction>(*shopping, "mItemAktuellesRezept")));
    QAction &save = ControlNamed<QAction>(*shopping, "sBSave");
    ASSERT_TRUE(save.isEnabled());

    failWrites(QStringLiteral(".shp"));
    MessageFaults::NextRefused = 2;
    prompts.Clear();
    ::testing::internal::CaptureStderr();
    const bool ended = EventRuns::Trigger(save);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended);
    EXPECT_NE(said.find(OutOfMemory.toStdString()), std::string::npos) << said;
    EXPECT_EQ(MessageFaults::NextRefused, 0);
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_TRUE(data().ShoppingList().Modified());
    EXPECT_TRUE(shopping->isVisible());

    machineWorksAgain();
    prompts.Clear();
    ASSERT_TRUE(EventRuns::Trigger(save));
    EXPECT_EQ(errorsAsked(), QStringList());
    EXPECT_NE(FileBytes(file), before);
    EXPECT_FALSE(data().ShoppingList().Modified());
}
