#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "diet/DietCalendarDlg.h"
#include "foods/FoodListDlg.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "plans/MenuListDlg.h"
#include "plans/ShoppingListDlg.h"
#include "recipes/RecTextDlg.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

namespace {

// What the main window does while a dialog of a window beside it runs, each
// a way that window goes: its toggle, a click into the main list that moves
// the list's choice, deleting the recipe it shows, "Datenbank › Neu",
// "Datenbank › Öffnen.." of another database, Strg+Q.
enum class TMainAct { Toggle, ListClick, DeleteRecipe, NewDatabase, OpenDatabase, Quit };

const char *const MainActNames[] = {"Toggle", "ListClick", "DeleteRecipe", "NewDatabase", "OpenDatabase", "Quit"};

// A window beside the main window: the main window's command that shows it,
// its open instance, whether it is freed when it closes (the food table only
// hides) and the main-window actions that make it go.
struct TSideWindow {
    const char *Name;
    const char *Toggle;
    std::function<QWidget *()> Shown;
    bool FreedOnClose;
    std::vector<TMainAct> Going;
};

const TSideWindow Viewer{"Viewer",
                         "mItemAnsRezept",
                         [] { return static_cast<QWidget *>(TProgramScope::openWindow<TRecTextDlg>()); },
                         true,
                         {TMainAct::Toggle, TMainAct::ListClick, TMainAct::DeleteRecipe, TMainAct::NewDatabase,
                          TMainAct::OpenDatabase, TMainAct::Quit}};
const TSideWindow MealPlan{"MealPlan",
                           "mItemAnsSpeiseplan",
                           [] { return static_cast<QWidget *>(TProgramScope::openWindow<TMenuListDlg>()); },
                           true,
                           {TMainAct::Toggle, TMainAct::Quit}};
const TSideWindow ShoppingList{"ShoppingList",
                               "mItemAnsEinkaufsliste",
                               [] { return static_cast<QWidget *>(TProgramScope::openWindow<TShoppingListDlg>()); },
                               true,
                               {TMainAct::Toggle, TMainAct::Quit}};
const TSideWindow DietCalendar{"DietCalendar",
                               "mItemAnsErnaehrungsKalender",
                               [] { return static_cast<QWidget *>(TProgramScope::openWindow<TDietCalendarDlg>()); },
                               true,
                               {TMainAct::Toggle, TMainAct::Quit}};
const TSideWindow FoodTable{"FoodTable",
                            "mItemAnsLebensmitteltabelle",
                            [] { return static_cast<QWidget *>(TProgramScope::openWindow<TFoodListDlg>()); },
                            false,
                            {TMainAct::Toggle, TMainAct::Quit}};

// A dialog a window's command runs. One that works on data the main window
// can change or free blocks the main window too: there the main window's
// action does not get through while it runs.
struct TSideDialog {
    const char *Name;
    const TSideWindow *Window;
    const char *Command;
    const char *DialogClass;
    bool BlocksMainWindow;
};

const TSideDialog SideDialogs[] = {
    {"Portions", &Viewer, "mItemPortionen", "TAmountChangeDlg", false},
    {"History", &Viewer, "mItemZubHistorie", "TDateUsedDlg", false},
    {"Print", &Viewer, "mItemDrucken", "TPrintDlg", false},
    {"ToMealPlan", &Viewer, "mItemSpeiseplan", "TMenuEditDlg", true},
    {"NewMenu", &MealPlan, "sBAdd", "TMenuEditDlg", true},
    {"Generate", &MealPlan, "sBCreate", "TRecFilterDlg", false},
    {"Print", &MealPlan, "sBListPrint", "TPrintDlg", false},
    {"NewWare", &ShoppingList, "sBAdd", "TItemEditDlg", true},
    {"Favorites", &ShoppingList, "sBFavorites", "TFavoritesDlg", false},
    {"Print", &ShoppingList, "sBPrint", "TExportDocDlg", false},
    {"Person", &DietCalendar, "sBEditPerson", "TDBPersonDlg", false},
    {"Consumption", &DietCalendar, "sBAddConsumption", "TConsumptionDlg", true},
    {"Intake", &DietCalendar, "rxSpeedButton3", "TFeedDlg", true},
    {"Presets", &DietCalendar, "sBTabPresets", "TConsumptionPresetsDlg", true},
    {"Filter", &FoodTable, "mItemLstFilter", "TFoodFilterDlg", false},
    {"FoodGroups", &FoodTable, "mItemTabGruppen", "TFoodGroupsDlg", true},
    {"Dealers", &FoodTable, "mItemTabHaendler", "TDealersDlg", true},
};

struct TLifetimeCase {
    const TSideDialog *Dialog;
    TMainAct Act;
};

std::vector<TLifetimeCase> LifetimeCases()
{
    std::vector<TLifetimeCase> cases;
    for (const TSideDialog &dialog : SideDialogs)
        for (const TMainAct act : dialog.Window->Going)
            cases.push_back({&dialog, act});
    return cases;
}

using MenuClicks::ChooseInMenuBar;
using MenuClicks::ClickInWindow;

// The recipe the viewer shows.
const QString ShownRecipe = QStringLiteral("Linseneintopf");

struct SideWindowDialogs : ::testing::TestWithParam<TLifetimeCase>, TProgramScope {
    void act(TMainAct act)
    {
        prompts.Clear();
        TRecMainForm &form = main();
        switch (act) {
        case TMainAct::Toggle:
            (void)ChooseInMenuBar(form, *action(GetParam().Dialog->Window->Toggle));
            break;
        case TMainAct::ListClick: {
            // Below the last row: no recipe is chosen any more.
            TRecipeListView &list = form.RecipeList();
            const QAbstractItemModel &rows = *list.model();
            QModelIndex last = rows.index(rows.rowCount() - 1, 0);
            while (list.isExpanded(last) && rows.rowCount(last) > 0)
                last = rows.index(rows.rowCount(last) - 1, 0, last);
            const QPoint below(4, list.visualRect(last).bottom() + 4);
            ASSERT_LT(below.y(), list.viewport()->height()) << "the list has no empty part";
            ClickInWindow(form, *list.viewport(), below);
            break;
        }
        case TMainAct::DeleteRecipe:
            prompts.Answer(TModalResult::mrYes);
            (void)ChooseInMenuBar(form, *action("mItemRezLoeschen"));
            break;
        case TMainAct::NewDatabase:
            prompts.Answer(TModalResult::mrNo);
            prompts.Answer(TModalResult::mrNo);
            (void)ChooseInMenuBar(form, *action("mItemDatNeuRezeptdatei"));
            break;
        case TMainAct::OpenDatabase:
            // A copy of the same sample: its recipes have the identifiers of the open ones.
            prompts.AnswerFile(copySample(QStringLiteral("side-dialogs-other-%1").arg(GetParam().Dialog->Name)));
            (void)ChooseInMenuBar(form, *action("mItemDatOefRezeptdatei"));
            break;
        case TMainAct::Quit:
            for (int question = 0; question < 4; ++question)
                prompts.Answer(TModalResult::mrNo);
            form.activateWindow();
            (void)QTest::qWaitFor([&form] { return QApplication::activeWindow() == &form; }, 500);
            QTest::keyClick(form.windowHandle(), Qt::Key_Q, Qt::ControlModifier);
            break;
        }
        QCoreApplication::processEvents();
    }
};

std::string CaseName(const ::testing::TestParamInfo<TLifetimeCase> &info)
{
    return std::string(info.param.Dialog->Window->Name) + "_" + info.param.Dialog->Name + "_"
           + MainActNames[int(info.param.Act)];
}

} // namespace

// The main window acts while a dialog of a window beside it runs: either the
// dialog blocks it, or the window goes, its dialog ended first and the window
// freed only once the command that ran the dialog has returned.
TEST_P(SideWindowDialogs, TheWindowOutlivesItsRunningDialog)
{
    const TSideDialog &side = *GetParam().Dialog;
    start({copySample(QStringLiteral("side-dialogs-%1-%2-%3")
                          .arg(QLatin1String(side.Window->Name), QLatin1String(side.Name))
                          .arg(int(GetParam().Act)))});
    waitForTheStartInfoToGo();
    // Tall enough that the opened list ends above its bottom.
    main().resize(main().width(), 1400);
    // The printing commands want something to print.
    TRecipe *shown = selectRecipe(ShownRecipe);
    ASSERT_NE(shown, nullptr);
    data().MenuList().Add(shown, DateTimeValue::dayNumber(Clock::today()), TMeal::Lunch, TRecipeType::rtMainCourse);
    data().ShoppingList().Add()->SetName(QStringLiteral("Mehl"));
    action(side.Window->Toggle)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&side] { return side.Window->Shown() != nullptr; }));
    const QPointer<QWidget> window(side.Window->Shown());
    QAction *command = window->findChild<QAction *>(QLatin1String(side.Command));
    ASSERT_NE(command, nullptr) << side.Command;
    ASSERT_TRUE(command->isEnabled()) << side.Command;

    QString shownClass;
    bool stillRunning = false;
    bool windowShown = false;
    ModalTesting::whenShown<QDialog>([&](QDialog &dialog) {
        shownClass = QString::fromLatin1(dialog.metaObject()->className());
        const QPointer<QDialog> running(&dialog);
        act(GetParam().Act);
        stillRunning = running && running->isVisible();
        windowShown = window && window->isVisible();
        // Blocked, the user ends the dialog himself.
        if (stillRunning)
            running->reject();
    });
    // The plan's generation first asks whether to empty the plan.
    prompts.Answer(TModalResult::mrNo);
    command->trigger();
    EXPECT_EQ(shownClass, QLatin1String(side.DialogClass));
    if (side.BlocksMainWindow) {
        EXPECT_TRUE(stillRunning) << "the main window acted beside the dialog";
        EXPECT_TRUE(windowShown);
        return;
    }
    EXPECT_FALSE(stillRunning) << "the dialog outlived its window";
    EXPECT_FALSE(windowShown);
    if (side.Window->FreedOnClose) {
        EXPECT_TRUE(QTest::qWaitFor([&window] { return window.isNull(); }));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, SideWindowDialogs, ::testing::ValuesIn(LifetimeCases()), CaseName);
