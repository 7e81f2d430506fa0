/*
 * Checks that dialogs asked for by windows beside the main window are parented to that window and
 * give activation back to it when they close. TOpener pairs a main-window command with a lookup of
 * the window it shows. Each TOpenerCase names a command of such a window and the dialog classes it
 * shows in turn. The parameterized test opens the window, arms AnswerDialogs, runs the command and
 * compares each dialog's class, parent and transient parent. Two more tests close the shopping
 * list while its question runs, and follow a Meal-Master import from its selection dialog to the
 * units dialog.
 */
#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "TestEnvironment.h"

#include "app/QtPromptService.h"
#include "controls/FileNameEdit.h"
#include "diet/DietCalendarDlg.h"
#include "foods/FoodListDlg.h"
#include "plans/ImportRecDlg.h"
#include "plans/ImportSelDlg.h"
#include "plans/MenuListDlg.h"
#include "plans/ShoppingListDlg.h"
#include "recipes/RecTextDlg.h"
#include "recipes/UnitsReplaceDlg.h"
#include "util/WindowServices.h"

#include <QCheckBox>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A window beside the main window and the main-window command that shows it.
struct TOpener {
    // Object name of the main window's action that shows the window; ShowWindow triggers it.
    const char *Toggle;
    // Returns the open window of that class, or null while it is not shown; ShowWindow polls it
    // until it is not null.
    std::function<QWidget *()> Shown;
};

const TOpener Viewer{"mItemAnsRezept",
                     [] { return static_cast<QWidget *>(TProgramScope::openWindow<TRecTextDlg>()); }};
const TOpener MealPlan{"mItemAnsSpeiseplan",
                       [] { return static_cast<QWidget *>(TProgramScope::openWindow<TMenuListDlg>()); }};
const TOpener ShoppingList{"mItemAnsEinkaufsliste",
                           [] { return static_cast<QWidget *>(TProgramScope::openWindow<TShoppingListDlg>()); }};
const TOpener FoodTable{"mItemAnsLebensmitteltabelle",
                        [] { return static_cast<QWidget *>(TProgramScope::openWindow<TFoodListDlg>()); }};
const TOpener DietCalendar{"mItemAnsErnaehrungsKalender",
                           [] { return static_cast<QWidget *>(TProgramScope::openWindow<TDietCalendarDlg>()); }};

// A command of such a window and the dialogs it shows one after the other:
// each but the last is accepted, the last is cancelled.
struct TOpenerCase {
    const char *Name;
    const TOpener *Window;
    const char *Command;
    std::vector<const char *> Dialogs;
    // Also shown beforehand, as the user may have it open.
    const TOpener *AlsoOpen = nullptr;
};

// Each Dialogs list holds one class name per dialog the command shows, in order. For
// ViewerToMealPlan, AnswerDialogs accepts TMenuEditDlg and cancels the QMessageBox that follows
// it. The names are compared with the dialog's meta-object class name.
const TOpenerCase OpenerCases[] = {
    {"MealPlanNewMenu", &MealPlan, "sBAdd", {"TMenuEditDlg"}},
    {"MealPlanOpen", &MealPlan, "sBLoad", {"QFileDialog"}},
    {"ViewerToMealPlan", &Viewer, "mItemSpeiseplan", {"TMenuEditDlg", "QMessageBox"}, &MealPlan},
    {"FoodTableExport", &FoodTable, "mItemLstExpAlle", {"QFileDialog"}},
    {"FoodTableNewKind", &FoodTable, "mItemLstNeuGattung", {"TInputDlg"}},
    {"ShoppingListOpen", &ShoppingList, "sBLoad", {"QFileDialog"}},
    {"ShoppingListSaveAs", &ShoppingList, "mItemLstSpeichernAls", {"QFileDialog"}},
    {"ShoppingListNew", &ShoppingList, "sBClear", {"QMessageBox"}},
    {"DietCalendarOpen", &DietCalendar, "sBTabOpen", {"QFileDialog"}},
    {"DietCalendarSaveAs", &DietCalendar, "mItemKalSpeichernAls", {"QFileDialog"}},
};

// What a shown dialog was made for.
struct TShownDialog {
    QString Class;
    QWidget *Parent = nullptr;
    // Null when the dialog had no native window at the time it was shown.
    QWindow *TransientParent = nullptr;
};

// Shows the window through its main-window command, then raises and activates it and waits until
// it is the active window, so the command later runs from the window in front. Returns null, with
// a failed expectation, when the window never shows.
QWidget *ShowWindow(TProgramScope &program, const TOpener &opener)
{
    program.action(opener.Toggle)->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&opener] { return opener.Shown() != nullptr; })) << opener.Toggle;
    QWidget *window = opener.Shown();
    if (!window)
        return nullptr;
    window->raise();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    return window;
}

// Answers the dialogs the command shows, in turn, noting what each was made for.
void AnswerDialogs(std::vector<TShownDialog> &shown, int count)
{
    // The handler for the following dialog is armed before this one is accepted, because accepting
    // lets the command go on and show that dialog at once. With count 2: the first dialog makes
    // shown size 1 < 2, so it arms the next handler and is accepted; the second makes size 2 and
    // is rejected.
    ModalTesting::whenShown<QDialog>([&shown, count](QDialog &dialog) {
        shown.push_back({QString::fromLatin1(dialog.metaObject()->className()), dialog.parentWidget(),
                         dialog.windowHandle() ? dialog.windowHandle()->transientParent() : nullptr});
        if (int(shown.size()) < count) {
            AnswerDialogs(shown, count);
            dialog.accept();
        } else {
            dialog.reject();
        }
    });
}

// The scripted prompts, looking on before each message.
struct TPromptWatch : TScriptedPromptService {
    explicit TPromptWatch(std::function<void()> before)
        : Before(std::move(before))
    {
    }
    // Runs Before ahead of each message; the scripted service then answers as usual.
    TModalResult Message(TMsgKind kind, const QString &text, TMsgButtons buttons) override
    {
        Before();
        return TScriptedPromptService::Message(kind, text, buttons);
    }
    std::function<void()> Before;
};

struct DialogOpenerJourney : ::testing::TestWithParam<TOpenerCase>, TProgramScope {};
struct SideWindowPromptLifetime : ::testing::Test, TProgramScope {};

void PrintTo(const TOpenerCase &side, std::ostream *out)
{
    *out << side.Name;
}

// Uses the case's Name as the test name suffix; gtest needs these unique and made only of letters,
// digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<TOpenerCase> &info)
{
    return info.param.Name;
}

} // namespace

// A dialog asked for by a window beside the main window comes up in front of
// that window, as its child, and gives the window back when it closes: the
// window manager raises the dialog's parent, not the main window over it.
TEST_P(DialogOpenerJourney, TheDialogBelongsToItsWindow)
{
    const TOpenerCase &side = GetParam();
    // Each case works on its own copy of the sample, named after the case.
    start({copySample(QStringLiteral("dialog-opener-%1").arg(QLatin1String(side.Name)))});
    waitForTheStartInfoToGo();
    ASSERT_NE(selectRecipe(QStringLiteral("Linseneintopf")), nullptr);
    // The desktop's dialogs, as the user gets them.
    TQtPromptService desktop;
    // The desktop prompt service is used for the test's scope, so the dialogs shown are real
    // QDialogs that AnswerDialogs catches.
    const TScopedPromptService desktopPrompts(desktop);
    // The window listed in AlsoOpen is shown first, so the command's window is not the only one
    // beside the main window.
    if (side.AlsoOpen) {
        ASSERT_NE(ShowWindow(*this, *side.AlsoOpen), nullptr);
    }
    // The QPointer becomes null if the window is destroyed, which the later isNull checks rely on.
    const QPointer<QWidget> window(ShowWindow(*this, *side.Window));
    ASSERT_FALSE(window.isNull());
    // One ware is added and saving is enabled, so the shopping list's commands have something to
    // act on and pass the isEnabled check.
    if (side.Window == &ShoppingList) {
        data().ShoppingList().Add()->SetName(QStringLiteral("Mehl"));
        WindowServices().ShoppingList->FillList(data().ShoppingList());
        WindowServices().ShoppingList->SetSaveEnabled(true);
    }
    QAction *command = window->findChild<QAction *>(QLatin1String(side.Command));
    ASSERT_NE(command, nullptr) << side.Command;
    ASSERT_TRUE(command->isEnabled()) << side.Command;

    std::vector<TShownDialog> shown;
    // Armed before the command runs, because the command's modal dialogs block until they are
    // answered.
    AnswerDialogs(shown, int(side.Dialogs.size()));
    // A main window gets the command through its menu bar, as a user clicks it; other windows just
    // trigger the action.
    if (auto *mainWindow = qobject_cast<QMainWindow *>(window.data()))
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(*mainWindow, *command)) << side.Command;
    else
        command->trigger();

    ASSERT_EQ(shown.size(), side.Dialogs.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(side.Dialogs[i]);
        EXPECT_EQ(shown[i].Class, QLatin1String(side.Dialogs[i]));
        EXPECT_EQ(shown[i].Parent, window.data());
        // The dialog's native window must name the opener window as transient parent, so the
        // window manager keeps it above that window.
        EXPECT_EQ(shown[i].TransientParent, window->windowHandle());
    }
    ASSERT_FALSE(window.isNull());
    // After the last dialog closes, the opener window must become active again within a second.
    // The message names the class that got activation instead.
    EXPECT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == window.data(); }, 1000))
        << "active afterwards: "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
}

INSTANTIATE_TEST_SUITE_P(WindowsBesideTheMainWindow, DialogOpenerJourney, ::testing::ValuesIn(OpenerCases),
                         CaseName);

// A window that closes while its question runs ends the question first and
// goes only once the command that asked has returned.
TEST_F(SideWindowPromptLifetime, TheWindowOutlivesItsQuestion)
{
    start({copySample(QStringLiteral("dialog-opener-lifetime"))});
    waitForTheStartInfoToGo();
    TQtPromptService desktop;
    const TScopedPromptService desktopPrompts(desktop);
    const QPointer<QWidget> window(ShowWindow(*this, ShoppingList));
    ASSERT_FALSE(window.isNull());
    data().ShoppingList().Add()->SetName(QStringLiteral("Mehl"));
    WindowServices().ShoppingList->FillList(data().ShoppingList());
    WindowServices().ShoppingList->SetSaveEnabled(true);
    QAction *command = window->findChild<QAction *>(QStringLiteral("sBClear"));
    ASSERT_NE(command, nullptr);

    bool questionEnded = false;
    bool windowWaited = false;
    // While the clear question runs, its window is closed. After events are processed, the
    // question must be gone and the window must still exist, because the command that asked has
    // not yet returned.
    ModalTesting::whenShown<QMessageBox>([&](QMessageBox &question) {
        const QPointer<QMessageBox> running(&question);
        window->close();
        QCoreApplication::processEvents();
        questionEnded = !running || !running->isVisible();
        windowWaited = !window.isNull();
    });
    command->trigger();
    EXPECT_TRUE(questionEnded) << "the question outlived its window";
    EXPECT_TRUE(windowWaited) << "the window went while its command ran";
    // Only after the command returns may the window be destroyed.
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.isNull(); }));
}

// The unit correction after a Meal-Master import comes up in front of the
// import selection that runs the import, and gives it back when it closes.
TEST(ImportDialogOpenerJourney, TheUnitsDialogBelongsToTheImportSelection)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("zwiebelkuchen.mmf"));
    // A one-recipe Meal-Master file for the import; unit conversion is switched on below so that
    // the units dialog shows.
    ASSERT_TRUE(TestEnvironment::writeFile(file, "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n\r\n"
                                                         "      Title: Zwiebelkuchen\r\n Categories: Backen\r\n      Yield: 4 Servings\r\n\r\n"
                                                         "      1 md Zwiebel\r\n      1 c  Milch\r\n\r\n  Backen.\r\n\r\nMMMMM\r\n"));
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("dialog-opener-units"))});
    TProgramScope::waitForTheStartInfoToGo();

    // Compared only: the selection is gone once the import returned.
    const QWidget *selectionShown = nullptr;
    const QWindow *selectionWindow = nullptr;
    const QWidget *unitsParent = nullptr;
    const QWindow *unitsTransientParent = nullptr;
    bool unitsClosed = false;
    const QWidget *activeAfterUnits = nullptr;
    QString activeClass;
    // The import's report follows the units dialog while the selection still runs.
    TPromptWatch prompts([&] {
        // Only the first message after the units dialog closed samples the active window. It waits
        // up to a second for the import selection to get activation back.
        if (!unitsClosed || activeAfterUnits)
            return;
        (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == selectionShown; }, 1000);
        activeAfterUnits = QApplication::activeWindow();
        activeClass = activeAfterUnits ? QString::fromLatin1(activeAfterUnits->metaObject()->className())
                                       : QStringLiteral("none");
    });
    const TScopedPromptService watched(prompts);
    // The handlers nest in the order the dialogs appear. The source dialog takes the file and
    // conversion, and starts. The selection confirms, and the units dialog is cancelled. Each
    // inner handler is armed before the click that leads to its dialog.
    ModalTesting::whenShown<TImportRecDlg>([&](TImportRecDlg &source) {
        ControlNamed<TFileNameEdit>(source, "fEFileName").SetFileName(file);
        ControlNamed<QCheckBox>(source, "cBConvertUnits").setChecked(true);
        ModalTesting::whenShown<TImportSelDlg>([&](TImportSelDlg &selection) {
            selectionShown = &selection;
            selectionWindow = selection.windowHandle();
            ModalTesting::whenShown<TUnitsReplaceDlg>([&](TUnitsReplaceDlg &units) {
                unitsParent = units.parentWidget();
                unitsTransientParent = units.windowHandle()->transientParent();
                unitsClosed = true;
                ControlNamed<QPushButton>(units, "btnCancel").click();
            });
            ControlNamed<QPushButton>(selection, "btnOK").click();
        });
        ControlNamed<QPushButton>(source, "btnStart").click();
    });
    // Runs the whole nested chain; when it returns, the import and its selection dialog are done.
    scope.action("mItemRezImpRezeptdatei")->trigger();

    // The recipe is expected to be imported even though the unit correction was cancelled.
    ASSERT_NE(scope.data().Recipes().FindByName(QStringLiteral("Zwiebelkuchen")), nullptr);
    ASSERT_NE(selectionShown, nullptr);
    EXPECT_EQ(unitsParent, selectionShown);
    EXPECT_EQ(unitsTransientParent, selectionWindow);
    // The import selection must be active when the import's report comes, not the main window.
    EXPECT_EQ(activeAfterUnits, selectionShown)
        << "active afterwards: " << activeClass.toStdString();
}
