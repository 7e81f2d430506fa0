#include "ControlLookup.h"
#include "EventRuns.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "RefusedMessage.h"
#include "TestEnvironment.h"
#include "WindowTyping.h"

#include "app/BackupRestoreDlg.h"
#include "app/SettingsDlg.h"
#include "controls/FileNameEdit.h"
#include "diet/DietCalendarDlg.h"
#include "foods/FoodListDlg.h"
#include "plans/ImportRecDlg.h"
#include "plans/ImportSelDlg.h"
#include "platform/MachineFaults.h"
#include "recipes/UnitsReplaceDlg.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>
#include <string>

namespace {

// Clicks the button after the messages posted before it ran in the dialog's loop.
void clickLater(QPushButton &button)
{
    QMetaObject::invokeMethod(&button, &QAbstractButton::click, Qt::QueuedConnection);
}

// A command whose own dialog waits: run answers that dialog with OK, a
// message refused memory posted first when refused is given.
struct TDialogRefusalCase {
    const char *Name;
    std::function<void(TProgramScope &, TRefusedMessage *)> Run;
    QString Success;
};

// The import with unit conversion: a Meal-Master recipe whose unit
// "Tasse(n)" the import's "Maßeinheiten ersetzen" offers, which answer answers.
void importWithUnits(TProgramScope &scope, const std::function<void(TUnitsReplaceDlg &)> &answer)
{
    const QString file = TestEnvironment::makeTempFolder(QStringLiteral("journey-dialog-refusal-import"))
                         + QStringLiteral("/milchreis.mmf");
    ASSERT_TRUE(TestEnvironment::writeFile(file, "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n\r\n"
                                                 "      Title: Milchreis\r\n Categories: Dessert\r\n"
                                                 "      Yield: 2 Servings\r\n\r\n"
                                                 "      1 c  Milch\r\n    100 g  Reis\r\n\r\n"
                                                 "  Alles kochen.\r\n\r\nMMMMM\r\n"));
    bool unitsShown = false;
    ModalTesting::whenShown<TImportRecDlg>([&](TImportRecDlg &source) {
        ControlNamed<TFileNameEdit>(source, "fEFileName").SetFileName(file);
        ControlNamed<QCheckBox>(source, "cBConvertUnits").setChecked(true);
        ModalTesting::whenShown<TImportSelDlg>([&](TImportSelDlg &selection) {
            ModalTesting::whenShown<TUnitsReplaceDlg>([&](TUnitsReplaceDlg &units) {
                unitsShown = true;
                answer(units);
            });
            ControlNamed<QPushButton>(selection, "btnOK").click();
        });
        ControlNamed<QPushButton>(source, "btnStart").click();
    });
    scope.action("mItemRezImpRezeptdatei")->trigger();
    EXPECT_TRUE(unitsShown);
    // What came in before the dialog stays, whatever stopped the import after it.
    EXPECT_NE(scope.data().Recipes().FindByName(QStringLiteral("Milchreis")), nullptr);
}

// The same, the units confirmed with OK after the refused message, if any, was posted.
void importWithUnits(TProgramScope &scope, TRefusedMessage *refused)
{
    importWithUnits(scope, [refused](TUnitsReplaceDlg &units) {
        auto &ok = ControlNamed<QPushButton>(units, "btnOK");
        ASSERT_TRUE(ok.isEnabled());
        if (refused)
            refused->Post();
        clickLater(ok);
    });
}

// "Sichern.." with every file the backup offers.
void backUp(TProgramScope &scope, TRefusedMessage *refused)
{
    const QString archive = TestEnvironment::makeTempFolder(QStringLiteral("journey-dialog-refusal-backup"))
                            + QStringLiteral("/Sicherung.zip");
    ModalTesting::whenShown<TBackupRestoreDlg>([&, refused](TBackupRestoreDlg &dialog) {
        ControlNamed<TFileNameEdit>(dialog, "feBackupFile").SetText(archive);
        ControlNamed<QToolButton>(dialog, "sbUserdataAll").click();
        if (refused)
            refused->Post();
        clickLater(ControlNamed<QPushButton>(dialog, "btnOK"));
    });
    scope.action("mItemDatSichern")->trigger();
    EXPECT_EQ(QFileInfo::exists(archive), refused == nullptr);
}

const QString ImportSuccess = QStringLiteral("1 Rezepte wurden hinzugefügt oder ergänzt.");

const TDialogRefusalCase DialogRefusalCases[] = {
    {"ImportUnits", [](TProgramScope &scope, TRefusedMessage *refused) { importWithUnits(scope, refused); },
     ImportSuccess},
    {"Backup", backUp, QStringLiteral("Die Dateien wurden erfolgreich gesichert.")},
};

} // namespace

// A message refused memory while a command's own dialog waits stops that
// command once the dialog is confirmed: the memory message shows once, and no
// success follows. Without a refusal the same command ends with its success.
TEST(DialogRefusalJourney, ARefusalWhileACommandsDialogWaitsStopsTheCommandOnce)
{
    for (const TDialogRefusalCase &c : DialogRefusalCases) {
        for (const bool refusing : {true, false}) {
            SCOPED_TRACE(std::string(c.Name) + (refusing ? ", refusing" : ""));
            TProgramScope scope;
            scope.start({TProgramScope::copySample(QStringLiteral("journey-dialog-refusal"))});
            TRefusedMessage refused;
            c.Run(scope, refusing ? &refused : nullptr);
            EXPECT_EQ(refused.Handled(), refusing);
            int memoryMessages = 0;
            int successes = 0;
            for (const TPromptRecord &record : scope.prompts.Asked()) {
                memoryMessages += record.Text == OutOfMemory ? 1 : 0;
                successes += record.Text.startsWith(c.Success) ? 1 : 0;
            }
            EXPECT_EQ(memoryMessages, refusing ? 1 : 0);
            EXPECT_EQ(successes, refusing ? 0 : 1);
        }
    }
}

// The food table's "Ernährungskalender" shows the calendar modally and waits
// until it closes. The calendar saves its own work: a paint refused memory
// meanwhile is told at once, once, as its drawing left out, and nothing is
// said after it closed.
TEST(DialogRefusalJourney, ARefusalWhileTheModalCalendarWaitsIsToldAtOnceAndOnlyThen)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-calendar-refusal"))});
    TProgramScope::waitForTheStartInfoToGo();
    scope.action("mItemAnsLebensmitteltabelle")->trigger();
    TFoodListDlg *table = TProgramScope::openWindow<TFoodListDlg>();
    ASSERT_NE(table, nullptr);
    QAction *command = table->findChild<QAction *>(QStringLiteral("mItemAnsErnaehrungsKalender"));
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->isEnabled());

    const auto memoryMessages = [&scope] {
        QStringList told;
        for (const TPromptRecord &record : scope.prompts.Asked())
            if (IsMemoryMessage(record.Text))
                told << record.Text;
        return told;
    };
    TRefusedPaint refused;
    QStringList toldWhileOpen{QStringLiteral("the calendar was not shown modally")};
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *calendar = qobject_cast<TDietCalendarDlg *>(QApplication::activeModalWidget());
        if (!calendar || !calendar->isVisible() || !calendar->windowHandle()->isExposed())
            return;
        poll.stop();
        refused.Refuse(*calendar);
        toldWhileOpen = memoryMessages();
        calendar->close();
    });
    poll.start();
    command->trigger();
    EXPECT_TRUE(refused.Handled());
    EXPECT_EQ(toldWhileOpen, QStringList{DrawingOutOfMemory});
    EXPECT_EQ(memoryMessages(), QStringList{DrawingOutOfMemory});
}

namespace {

// Clicks Abbruch refused memory, then again: the first is told once, at once,
// with the dialog kept; the second closes it.
void cancelRefusedThenAgain(const TProgramScope &scope, QDialog &dialog)
{
    auto &cancel = ControlNamed<QPushButton>(dialog, "btnCancel");
    CommandFaults::NextRefused = true;
    EventRuns::Refused([&cancel] { MenuClicks::ClickInItsWindow(cancel); });
    EXPECT_FALSE(CommandFaults::NextRefused.exchange(false)) << "Abbruch passed no door";
    EXPECT_EQ(MemoryMessagesTold(scope), QStringList{OutOfMemory});
    EXPECT_TRUE(dialog.isVisible());
    MenuClicks::ClickInItsWindow(cancel);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace

// Abbruch of a dialog refused memory, in a dialog that waits inside the
// command that opened it: the settings dialog, and the import's units dialog,
// both of which closed past the door before. One message, the dialog kept;
// the second Abbruch closes it, and nothing more is said of the refusal.
TEST(DialogRefusalJourney, ARefusedAbbruchIsToldOnceWithTheDialogKept)
{
    const auto faultsEnd = qScopeGuard([] { CommandFaults::NextRefused = false; });
    {
        SCOPED_TRACE("settings");
        TProgramScope scope;
        scope.start({TProgramScope::copySample(QStringLiteral("journey-refused-abbruch-settings"))});
        TProgramScope::waitForTheStartInfoToGo();
        bool shown = false;
        ModalTesting::whenShown<TSettingsDlg>([&](TSettingsDlg &settings) {
            shown = true;
            cancelRefusedThenAgain(scope, settings);
        });
        scope.action("mItemPrgEinstellungen")->trigger();
        EXPECT_TRUE(shown);
        EXPECT_EQ(MemoryMessagesTold(scope), QStringList{OutOfMemory});
    }
    {
        SCOPED_TRACE("units");
        TProgramScope scope;
        scope.start({TProgramScope::copySample(QStringLiteral("journey-refused-abbruch-units"))});
        importWithUnits(scope, [&scope](TUnitsReplaceDlg &units) { cancelRefusedThenAgain(scope, units); });
        EXPECT_EQ(MemoryMessagesTold(scope), QStringList{OutOfMemory});
        EXPECT_TRUE(scope.prompts.Asked().last().Text.startsWith(ImportSuccess)) << "the import goes on";
    }
}

// "-5" typed into "Menge (neu)" and left by Abbruch without Enter: the dialog
// closes without a word about it, and the import goes on to its success.
TEST(DialogRefusalJourney, TheUnitsDialogsAbbruchDropsATypedSlipWithoutAWord)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-units-slip-abbruch"))});
    bool typed = false;
    importWithUnits(scope, [&typed](TUnitsReplaceDlg &units) {
        units.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&units));
        units.EditCell(0, TUnitsReplaceModel::NewAmount);
        auto &amount = ControlNamed<QLineEdit>(units, "editAmount");
        ASSERT_TRUE(QTest::qWaitFor([&amount] { return amount.hasFocus(); }));
        KeyThroughWindow(units, Qt::Key_A, Qt::ControlModifier);
        TypeThroughWindow(units, QStringLiteral("-5"));
        typed = amount.text() == QStringLiteral("-5");
        MenuClicks::ClickInItsWindow(ControlNamed<QPushButton>(units, "btnCancel"));
        EXPECT_FALSE(units.isVisible());
    });
    EXPECT_TRUE(typed);
    // What was posted as the dialog closed has run.
    QCoreApplication::processEvents();
    QStringList errors;
    for (const TPromptRecord &record : scope.prompts.Asked())
        if (record.Kind == TMsgKind::Error)
            errors << record.Text;
    EXPECT_EQ(errors, QStringList());
    EXPECT_TRUE(scope.prompts.Asked().last().Text.startsWith(ImportSuccess)) << "the import goes on";
}
