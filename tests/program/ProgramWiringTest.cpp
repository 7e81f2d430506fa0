#include "ModalTesting.h"
#include "ProgramScope.h"

#include "recipes/RecEditDlg.h"
#include "util/WindowServices.h"
#include "util/WindowSlotTable.h"
#include "util/WindowSlots.h"

#include <QApplication>
#include <QCloseEvent>
#include <QStringList>
#include <QTimer>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// The slots the open recipe editor fills while it exists.
const QStringList editorSlots{
    QStringLiteral("Recipes.RaiseRecipeEditor"), QStringLiteral("Recipes.AddFoodsToRecipeEditor"),
    QStringLiteral("Recipes.RecipeEditorIngredientTree"),
    QStringLiteral("Recipes.RecalculateRecipeNutrients")};

QStringList emptySlots()
{
    QStringList empty;
    for (const TWindowSlotEntry &slot : WindowSlotTable())
        if (!slot.Filled(WindowSlots()))
            empty << QString::fromLatin1(slot.Name);
    return empty;
}

// The handlers connected to the application's end (the receiver count is
// reached through a class of QObject's own).
int quitHandlers()
{
    struct TReceivers : QObject {
        static auto Count() { return &TReceivers::receivers; }
    };
    return (QCoreApplication::instance()->*TReceivers::Count())(SIGNAL(aboutToQuit()));
}

} // namespace

// Every window library registers what it offers the others: a slot left empty
// is a command the user can never run.
TEST(ProgramWiring, EverySlotButTheEditorsIsFilledOnceTheProgramStarted)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("wiring-start"))});
    EXPECT_EQ(emptySlots(), editorSlots) << "empty slots: " << emptySlots().join(QStringLiteral(", ")).toStdString();

    // A journey's command under a wrong name fails it with the name, not a crash.
    try {
        (void)scope.action("mItemGibtEsNicht");
        ADD_FAILURE() << "a missing command was found";
    } catch (const std::runtime_error &error) {
        EXPECT_NE(std::string(error.what()).find("mItemGibtEsNicht"), std::string::npos) << error.what();
    }
}

// Each window and registration takes back what it filled: nothing left behind
// calls into a window or data module that is gone.
TEST(ProgramWiring, NoSlotStaysFilledOnceTheProgramWent)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("wiring-end"))});
    scope.program.reset();
    QStringList filled;
    for (const TWindowSlotEntry &slot : WindowSlotTable())
        if (slot.Filled(WindowSlots()))
            filled << QString::fromLatin1(slot.Name);
    EXPECT_TRUE(filled.isEmpty()) << filled.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(WindowServices().MainWindow, nullptr);
    EXPECT_FALSE(WindowServices().AskProxyCredentials || WindowServices().CreateUnitsReplaceDialog);
}

TEST(ProgramWiring, EverySlotIsFilledOnceTheProgramStartedOrItsEditorOpened)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("wiring"))});
    TProgramScope::waitForTheStartInfoToGo();
    EXPECT_EQ(emptySlots(), editorSlots) << "empty slots: " << emptySlots().join(QStringLiteral(", ")).toStdString();

    QStringList emptyWhileEditing{QStringLiteral("not opened")};
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        emptyWhileEditing = emptySlots();
        editor.close();
    });
    scope.selectRecipe(QStringLiteral("Linseneintopf"));
    scope.action("mItemRezBearbeiten")->trigger();
    EXPECT_TRUE(emptyWhileEditing.isEmpty()) << emptyWhileEditing.join(QStringLiteral(", ")).toStdString();
}

// What a program connects to the application's end goes with it: programs made
// one after the other leave no handler behind.
TEST(ProgramWiring, NoHandlerOfTheApplicationsEndStaysOnceTheProgramWent)
{
    const int before = quitHandlers();
    for (int run = 0; run < 2; ++run) {
        TProgramScope scope;
        scope.start({TProgramScope::copySample(QStringLiteral("wiring-quit"))});
    }
    EXPECT_EQ(quitHandlers(), before);
}

// Closing the main window ends the program: the windows beside it close too,
// so none keeps it running.
TEST(ProgramWiring, TheWindowsBesideTheMainWindowCloseWithIt)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("wiring-close"))});
    scope.action("mItemAnsSpeiseplan")->trigger();
    scope.action("mItemAnsEinkaufsliste")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] {
        int shown = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            shown += window->isVisible() && !window->parentWidget() ? 1 : 0;
        return shown >= 3;
    }));
    ASSERT_TRUE(scope.main().close());
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible() && !window->parentWidget()) << window->windowTitle().toStdString();
}

// A progress box refuses to close while its work runs (the exchange check at
// the start shows one); closing the main window still ends the program. The
// event loop runs in a child process: once run, it leaves the application
// ended for the tests after it.
TEST(ProgramWiring, TheProgramEndsWithItsMainWindowWhileAWindowRefusesToClose)
{
    struct TBusyWindow : QWidget {
        void closeEvent(QCloseEvent *event) override { event->ignore(); }
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr int stillRunning = 7;
    EXPECT_EXIT(
        {
            TProgramScope scope;
            scope.start({TProgramScope::copySample(QStringLiteral("wiring-busy"))});
            TBusyWindow busy;
            busy.show();
            QTimer::singleShot(0, &scope.main(), [&scope] { scope.main().close(); });
            QTimer::singleShot(10000, QCoreApplication::instance(), [] { QCoreApplication::exit(stillRunning); });
            std::_Exit(scope.program->Exec());
        },
        ::testing::ExitedWithCode(0), "");
}
