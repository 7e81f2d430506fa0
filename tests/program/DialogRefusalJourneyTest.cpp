#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "RefusedMessage.h"
#include "TestEnvironment.h"

#include "app/BackupRestoreDlg.h"
#include "controls/FileNameEdit.h"
#include "diet/DietCalendarDlg.h"
#include "foods/FoodListDlg.h"
#include "plans/ImportRecDlg.h"
#include "plans/ImportSelDlg.h"
#include "recipes/UnitsReplaceDlg.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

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
// "Tasse(n)" the import's "Maßeinheiten ersetzen" offers.
void importWithUnits(TProgramScope &scope, TRefusedMessage *refused)
{
    const QString file = TestEnvironment::makeTempFolder(QStringLiteral("journey-dialog-refusal-import"))
                         + QStringLiteral("/milchreis.mmf");
    ASSERT_TRUE(TestEnvironment::writeFile(file, "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n\r\n"
                                                 "      Title: Milchreis\r\n Categories: Dessert\r\n"
                                                 "      Yield: 2 Servings\r\n\r\n"
                                                 "      1 c  Milch\r\n    100 g  Reis\r\n\r\n"
                                                 "  Alles kochen.\r\n\r\nMMMMM\r\n"));
    bool unitsShown = false;
    ModalTesting::whenShown<TImportRecDlg>([&, refused](TImportRecDlg &source) {
        ControlNamed<TFileNameEdit>(source, "fEFileName").SetFileName(file);
        ControlNamed<QCheckBox>(source, "cBConvertUnits").setChecked(true);
        ModalTesting::whenShown<TImportSelDlg>([&, refused](TImportSelDlg &selection) {
            ModalTesting::whenShown<TUnitsReplaceDlg>([&, refused](TUnitsReplaceDlg &units) {
                unitsShown = true;
                auto &ok = ControlNamed<QPushButton>(units, "btnOK");
                ASSERT_TRUE(ok.isEnabled());
                if (refused)
                    refused->Post();
                clickLater(ok);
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

const TDialogRefusalCase DialogRefusalCases[] = {
    {"ImportUnits", importWithUnits, QStringLiteral("1 Rezepte wurden hinzugefügt oder ergänzt.")},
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
// until it closes: a message refused memory meanwhile is told once, when the
// command ends after the calendar closed, not while the calendar is open.
TEST(DialogRefusalJourney, ARefusalWhileTheModalCalendarWaitsEndsItsCommandOnce)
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
        int count = 0;
        for (const TPromptRecord &record : scope.prompts.Asked())
            count += record.Text == OutOfMemory ? 1 : 0;
        return count;
    };
    TRefusedMessage refused;
    bool shown = false;
    int toldWhileOpen = -1;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *calendar = qobject_cast<TDietCalendarDlg *>(QApplication::activeModalWidget());
        if (!calendar || !calendar->isVisible())
            return;
        if (!shown) {
            shown = true;
            refused.Post();
            return;
        }
        if (!refused.Handled())
            return;
        poll.stop();
        toldWhileOpen = memoryMessages();
        calendar->close();
    });
    poll.start();
    command->trigger();
    ASSERT_TRUE(shown) << "the calendar was not shown modally";
    EXPECT_TRUE(refused.Handled());
    EXPECT_EQ(toldWhileOpen, 0);
    EXPECT_EQ(memoryMessages(), 1);
}
