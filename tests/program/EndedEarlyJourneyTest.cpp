#include "ControlLookup.h"
#include "DietCalendarSteps.h"
#include "EventRuns.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "WindowTyping.h"

#include "controls/FileNameEdit.h"
#include "diet/ImportDietDlg.h"
#include "model/DietList.h"
#include "plans/ImportRecDlg.h"
#include "plans/ImportSelDlg.h"
#include "platform/MachineFaults.h"
#include "store/DatabaseFileNames.h"
#include "util/IniList.h"
#include "util/WindowServices.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

namespace {

const QString CalendarQuestion = QStringLiteral("Sollen die Änderungen am aktuellen Ernährungskalender gespeichert werden?");

struct EndedEarlyJourney : ::testing::Test, TSampleJourney {
    static void machineWorksAgain() { TakeOverFaults::RefusedAfter = 0; }

    [[nodiscard]] int memoryMessages() const { return int(errorsAsked().filter(OutOfMemory).size()); }
    [[nodiscard]] bool asked(const QString &question) const
    {
        for (const auto &prompt : prompts.Asked())
            if (prompt.Text == question)
                return true;
        return false;
    }
};

} // namespace

// All recipes of a file checked, as the selection lists them, and the import
// refused memory after it took the first: the selection closes as after a
// Cancel in its question, over recipes that all still live, with the memory
// message alone. What came in is in the database, marked for saving, and the
// main list shows it.
TEST_F(EndedEarlyJourney, ARecipeImportRefusedPartWayClosesItsSelectionAndKeepsWhatCameIn)
{
    const auto faultsEnd = qScopeGuard(&EndedEarlyJourney::machineWorksAgain);
    startOn(QStringLiteral("ended-early-import"));
    ASSERT_FALSE(data().RecipeDBModified());
    const int before = data().Recipes().Count();
    bool selectionClosed = false;
    ModalTesting::whenShown<TImportRecDlg>([&](TImportRecDlg &source) {
        ControlNamed<TFileNameEdit>(source, "fEFileName")
            .SetFileName(TestEnvironment::dataFile(QStringLiteral("exchange/four-recipes.mm")));
        ControlNamed<QCheckBox>(source, "cBConvertUnits").setChecked(false);
        ModalTesting::whenShown<TImportSelDlg>([&](TImportSelDlg &selection) {
            ASSERT_EQ(selection.CheckedCount(), data().ImpRecipes().Count());
            ASSERT_GE(selection.CheckedCount(), 3);
            TakeOverFaults::RefusedAfter = 1;
            prompts.Clear();
            const QPointer<TImportSelDlg> shown(&selection);
            EventRuns::Refused([&] { EventRuns::Click(ControlNamed<QPushButton>(selection, "btnOK")); });
            selectionClosed = !shown || !shown->isVisible();
            // A selection left open paints what it lists: freed recipes end the program here.
            if (!selectionClosed) {
                (void)shown->grab();
                shown->reject();
            }
        });
        ControlNamed<QPushButton>(source, "btnStart").click();
    });
    ASSERT_TRUE(EventRuns::Trigger(*action("mItemRezImpRezeptdatei")));
    EXPECT_TRUE(selectionClosed);
    EXPECT_EQ(memoryMessages(), 1);
    EXPECT_EQ(errorsAsked().size(), 1) << errorsAsked().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(data().Recipes().Count(), before + 1);
    EXPECT_TRUE(data().RecipeDBModified());
    EXPECT_TRUE(action("mItemDatSpeichern")->isEnabled());
    // The recipes not taken stay in the import list, whole.
    for (int i = 0; i < data().ImpRecipes().Count(); ++i)
        EXPECT_FALSE(data().ImpRecipes().Items(i)->Name().isEmpty());
    EXPECT_TRUE(main().SearchMode());
    EXPECT_NE(main().RecipeList().Model().FindRecipeNode(data().Recipes().Items(before)), nullptr);
    (void)main().grab();

    // The quit asks about what came in.
    prompts.Clear();
    prompts.Answer(TModalResult::mrNo);
    EXPECT_TRUE(main().close());
    EXPECT_FALSE(prompts.Asked().isEmpty());
}

// Twelve recipes of a Meal-Master file, all checked, and the import refused
// memory as its eighth recipe came in: the main list's search result shows
// the eight that are in the database, the one the refusal hit among them.
TEST_F(EndedEarlyJourney, ARecipeImportRefusedAtItsEighthRecipeListsEight)
{
    const auto faultsEnd = qScopeGuard(&EndedEarlyJourney::machineWorksAgain);
    startOn(QStringLiteral("ended-early-import-eight"));
    const QString file = folder + QStringLiteral("/zwoelf.mm");
    {
        QFile mm(file);
        ASSERT_TRUE(mm.open(QIODevice::WriteOnly));
        for (int i = 1; i <= 12; ++i)
            mm.write(QStringLiteral("MMMMM----- Recipe via Meal-Master (tm) v8.02\r\n\r\n      Title: Eintopf Nr. %1\r\n"
                                    " Categories: Suppe\r\n      Yield: 4 servings\r\n\r\n      2    Karotten\r\n\r\n"
                                    "  Alles kochen.\r\n\r\nMMMMM\r\n\r\n")
                         .arg(i)
                         .toLatin1());
    }
    const int before = data().Recipes().Count();
    ModalTesting::whenShown<TImportRecDlg>([&](TImportRecDlg &source) {
        ControlNamed<TFileNameEdit>(source, "fEFileName").SetFileName(file);
        ModalTesting::whenShown<TImportSelDlg>([&](TImportSelDlg &selection) {
            ASSERT_EQ(selection.CheckedCount(), 12);
            TakeOverFaults::RefusedAfter = 8;
            prompts.Clear();
            const QPointer<TImportSelDlg> shown(&selection);
            EventRuns::Refused([&] { EventRuns::Click(ControlNamed<QPushButton>(selection, "btnOK")); });
            if (shown && shown->isVisible())
                shown->reject();
        });
        ControlNamed<QPushButton>(source, "btnStart").click();
    });
    ASSERT_TRUE(EventRuns::Trigger(*action("mItemRezImpRezeptdatei")));
    EXPECT_EQ(memoryMessages(), 1);
    ASSERT_EQ(data().Recipes().Count(), before + 8);
    EXPECT_TRUE(main().SearchMode());
    for (int i = before; i < data().Recipes().Count(); ++i)
        EXPECT_NE(main().RecipeList().Model().FindRecipeNode(data().Recipes().Items(i)), nullptr)
            << data().Recipes().Items(i)->Name().toStdString();
    EXPECT_EQ(main().StatusText(0), RecipeCountText(8, before + 8));
    (void)main().grab();
    prompts.Answer(TModalResult::mrNo);
    EXPECT_TRUE(main().close());
}

// The recipe log's entries taken over into the calendar, refused memory late,
// after the first entry stood in the tree: the calendar shows itself changed,
// its total counts what it shows, the quit asks about it, and the
// program ends without a fault.
TEST_F(EndedEarlyJourney, ADietTakeOverRefusedLateLeavesTheCalendarMarkedChanged)
{
    const auto faultsEnd = qScopeGuard(&EndedEarlyJourney::machineWorksAgain);
    const QString sample = copySample(QStringLiteral("ended-early-diet"));
    TIniList settings;
    settings.WriteString(QStringLiteral("Settings"), QStringLiteral("Dietlist_FileName"),
                         QFileInfo(sample).path() + QStringLiteral("/Beispiel.dlf"));
    QDir().mkpath(QFileInfo(UserSettingsFile()).path());
    ASSERT_TRUE(settings.SaveToFile(UserSettingsFile()));
    // The recipe log kept for the database, the sample's.
    const QString log = DatabaseUserFileName(sample, QStringLiteral(".log"));
    QDir().mkpath(QFileInfo(log).path());
    ASSERT_TRUE(QFile::copy(QFileInfo(sample).path() + QStringLiteral("/Beispiel.log"), log));
    start({sample});
    waitForTheStartInfoToGo();
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    KeyThroughWindow(main(), Qt::Key_K, Qt::AltModifier);
    TDietCalendarDlg *calendar = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&calendar] { return (calendar = openWindow<TDietCalendarDlg>()) != nullptr; }));
    const QAction &save = ControlNamed<QAction>(*calendar, "sBTabSave");
    ASSERT_FALSE(save.isEnabled());
    const int entries = data().DietList().Count();

    int offered = 0;
    ModalTesting::whenShown<TImportDietDlg>([&offered](TImportDietDlg &dialog) {
        offered = dialog.CheckedEntryCount();
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    TakeOverFaults::RefusedAfter = 1;
    prompts.Clear();
    EventRuns::Refused([&] {
        EXPECT_TRUE(MenuClicks::ChooseInMenuBar(*calendar, ControlNamed<QAction>(*calendar, "mItemEinUebLogbuch")));
    });
    ASSERT_GE(offered, 2);
    EXPECT_EQ(memoryMessages(), 1);
    EXPECT_EQ(data().DietList().Count(), entries + 1);
    EXPECT_TRUE(save.isEnabled());
    EXPECT_TRUE(calendar->windowTitle().endsWith(QStringLiteral(" *"))) << calendar->windowTitle().toStdString();
    EXPECT_EQ(calendar->Total(), calendar->Rows().Total());
    (void)calendar->grab();

    prompts.Clear();
    prompts.Answer(TModalResult::mrNo);
    prompts.Answer(TModalResult::mrNo);
    EXPECT_TRUE(main().close());
    EXPECT_TRUE(asked(CalendarQuestion));
    program.reset();
}
