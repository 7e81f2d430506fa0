#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ProgramScope.h"

#include "diet/DietCalendarDlg.h"
#include "foods/FoodListDlg.h"
#include "model/RecipeGroup.h"
#include "plans/MenuListDlg.h"
#include "plans/MenuTree.h"
#include "plans/ShoppingListDlg.h"
#include "recipes/RecTextDlg.h"
#include "util/FileRoutines.h"

#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using MenuClicks::ChooseInMenuBar;
using MenuClicks::ClickInWindow;

// The windows that hold buttons for the others.
enum class THost { Main, MealPlan, ShoppingList, FoodTable };

// How the window goes: it closes itself (its own close button or command),
// the main list's choice moves to a group row, another database is opened.
enum class TGoing { ItsOwnClose, GroupRowChosen, OtherDatabaseOpened };

// A window beside the main window, the main window's command that shows it,
// and every button of the other windows that shows it.
struct TTickCase {
    const char *Name;
    const char *MainToggle;
    std::function<QWidget *()> Shown;
    std::vector<std::pair<THost, const char *>> Buttons;
    TGoing Going;
    // Opened through the meal plan's "Ansicht › Rezept als Text" instead.
    bool OpenedFromMealPlan = false;
};

void PrintTo(const TTickCase &tick, std::ostream *out)
{
    *out << tick.Name;
}

template <typename Window>
QWidget *shown()
{
    return TProgramScope::openWindow<Window>();
}

struct SideWindowTicks : ::testing::TestWithParam<TTickCase>, TProgramScope {
    QString database;

    void SetUp() override
    {
        database = copySample(QStringLiteral("side-window-ticks-") + QLatin1String(GetParam().Name));
        // The plan of the sample opens with the database.
        start({database, QFileInfo(database).path() + QStringLiteral("/Beispiel.men")});
        waitForTheStartInfoToGo();
        main().resize(main().width(), 1400);
        ASSERT_TRUE(QTest::qWaitFor([] { return openWindow<TMenuListDlg>() != nullptr; }));
        for (const char *toggle : {"mItemAnsEinkaufsliste", "mItemAnsLebensmitteltabelle"})
            action(toggle)->trigger();
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return openWindow<TShoppingListDlg>() != nullptr && openWindow<TFoodListDlg>() != nullptr; }));
    }

    [[nodiscard]] QWidget *host(THost host) const
    {
        switch (host) {
        case THost::Main:
            return &main();
        case THost::MealPlan:
            return openWindow<TMenuListDlg>();
        case THost::ShoppingList:
            return openWindow<TShoppingListDlg>();
        case THost::FoodTable:
            return openWindow<TFoodListDlg>();
        }
        return nullptr;
    }

    // The buttons that are not ticked as the window's state says.
    [[nodiscard]] std::vector<std::string> buttonsNotTicked(bool ticked) const
    {
        std::vector<std::string> wrong;
        for (const auto &[where, name] : GetParam().Buttons) {
            QWidget *window = host(where);
            if (!window)
                continue;
            auto *button = window->findChild<QAction *>(QLatin1String(name));
            if (!button || button->isChecked() != ticked)
                wrong.push_back(std::string(name) + (button ? "" : " (missing)"));
        }
        return wrong;
    }

    // Chooses the plan's first menu with a click, as a user does.
    void chooseFirstMenu(TMenuListDlg &plan) const
    {
        auto &view = ControlNamed<QTreeView>(plan, "vtMenus");
        view.expandAll();
        const QAbstractItemModel &tree = *view.model();
        QModelIndex entry;
        for (int day = 0; day < tree.rowCount() && !entry.isValid(); ++day)
            if (tree.rowCount(tree.index(day, 0)) > 0)
                entry = tree.index(0, 0, tree.index(day, 0));
        ASSERT_TRUE(IsEntryNode(entry));
        view.scrollTo(entry);
        ClickInWindow(plan, *view.viewport(), view.visualRect(entry).center());
        ASSERT_TRUE(view.selectionModel()->isSelected(entry));
    }

    void clickGroupRow(const QString &name) const
    {
        TRecipeListView &list = main().RecipeList();
        const TRecipeGroup *group = data().RecipeGroups().FindByName(name);
        ASSERT_NE(group, nullptr);
        list.expandAll();
        const QModelIndex row = list.Model().IndexOf(list.Model().FindGroupNode(group));
        ASSERT_TRUE(row.isValid());
        list.scrollTo(row);
        ClickInWindow(main(), *list.viewport(), list.visualRect(row).center());
    }

    // Shows the case's window as its user opens it, with a recipe chosen.
    void showTheWindow() const
    {
        const TTickCase &tick = GetParam();
        selectRecipe(QStringLiteral("Linseneintopf"));
        if (tick.OpenedFromMealPlan) {
            auto *plan = static_cast<TMenuListDlg *>(host(THost::MealPlan));
            chooseFirstMenu(*plan);
            ASSERT_TRUE(ChooseInMenuBar(*plan, ControlNamed<QAction>(*plan, "sBAnsRecipe")));
            ASSERT_TRUE(QTest::qWaitFor([&tick] { return tick.Shown() != nullptr; }));
        } else if (!tick.Shown()) {
            showByMainToggle();
        }
    }

    void showByMainToggle() const
    {
        // The user turns to the main window first; a closed window may leave none active.
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        ASSERT_TRUE(ChooseInMenuBar(main(), *action(GetParam().MainToggle))) << GetParam().MainToggle;
        ASSERT_TRUE(QTest::qWaitFor([] { return GetParam().Shown() != nullptr; }));
    }
};

} // namespace

// Every button of the other windows is ticked while the window shows and
// unticked when it goes, whoever closes it; one click of the main window's
// then shows it again.
TEST_P(SideWindowTicks, ButtonsFollowTheWindowHoweverItGoes)
{
    const TTickCase &tick = GetParam();
    showTheWindow();
    EXPECT_EQ(buttonsNotTicked(true), std::vector<std::string>());

    const QPointer<QWidget> window(tick.Shown());
    switch (tick.Going) {
    case TGoing::ItsOwnClose:
        if (auto *close = window->findChild<QPushButton *>(QStringLiteral("btnClose")))
            close->click();
        else
            window->close();
        break;
    case TGoing::GroupRowChosen:
        clickGroupRow(QStringLiteral("Suppen"));
        break;
    case TGoing::OtherDatabaseOpened: {
        const QString other = copySample(QStringLiteral("side-window-ticks-other"));
        prompts.AnswerFile(other);
        ASSERT_TRUE(ChooseInMenuBar(main(), *action("mItemDatOefRezeptdatei")));
        ASSERT_TRUE(SameFilePath(Settings.Current_FileName, other));
        break;
    }
    }
    ASSERT_TRUE(QTest::qWaitFor([&window] { return !window || !window->isVisible(); }));
    EXPECT_EQ(tick.Shown(), nullptr);
    EXPECT_EQ(buttonsNotTicked(false), std::vector<std::string>());

    selectRecipe(QStringLiteral("Linseneintopf"));
    showByMainToggle();
    EXPECT_EQ(buttonsNotTicked(true), std::vector<std::string>());
}

// The main window's command on the window minimized brings it back in front,
// ticked everywhere, where it used to hide it; the next one closes it.
TEST_P(SideWindowTicks, TheMainTogglesCommandBringsAMinimizedWindowBack)
{
    const TTickCase &tick = GetParam();
    showTheWindow();
    const QPointer<QWidget> window(tick.Shown());
    ASSERT_NE(window, nullptr);
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    ASSERT_TRUE(window->isMinimized());

    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    ASSERT_TRUE(ChooseInMenuBar(main(), *action(tick.MainToggle))) << tick.MainToggle;
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(tick.Shown(), window.data());
    EXPECT_EQ(buttonsNotTicked(true), std::vector<std::string>());

    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    ASSERT_TRUE(ChooseInMenuBar(main(), *action(tick.MainToggle))) << tick.MainToggle;
    ASSERT_TRUE(QTest::qWaitFor([&window] { return !window || !window->isVisible(); }));
    EXPECT_EQ(buttonsNotTicked(false), std::vector<std::string>());
}

const TTickCase TickCases[] = {
    {"FoodTable", "mItemAnsLebensmitteltabelle", shown<TFoodListDlg>,
     {{THost::Main, "mItemAnsLebensmitteltabelle"}, {THost::ShoppingList, "mItemLebensmitteltabelle"}},
     TGoing::ItsOwnClose},
    {"ShoppingList", "mItemAnsEinkaufsliste", shown<TShoppingListDlg>,
     {{THost::Main, "mItemAnsEinkaufsliste"}, {THost::MealPlan, "sBAnsShoppingList"},
      {THost::FoodTable, "mItemAnsEinkaufsliste"}},
     TGoing::ItsOwnClose},
    {"MealPlan", "mItemAnsSpeiseplan", shown<TMenuListDlg>, {{THost::Main, "mItemAnsSpeiseplan"}},
     TGoing::ItsOwnClose},
    {"DietCalendar", "mItemAnsErnaehrungsKalender", shown<TDietCalendarDlg>,
     {{THost::Main, "mItemAnsErnaehrungsKalender"}, {THost::FoodTable, "mItemAnsErnaehrungsKalender"}},
     TGoing::ItsOwnClose},
    {"Viewer", "mItemAnsRezept", shown<TRecTextDlg>, {{THost::Main, "mItemAnsRezept"}, {THost::MealPlan, "sBAnsRecipe"}},
     TGoing::ItsOwnClose},
    {"ViewerFromThePlanOnAGroupRow", "mItemAnsRezept", shown<TRecTextDlg>,
     {{THost::Main, "mItemAnsRezept"}, {THost::MealPlan, "sBAnsRecipe"}}, TGoing::GroupRowChosen, true},
    {"ViewerOnAnotherDatabase", "mItemAnsRezept", shown<TRecTextDlg>,
     {{THost::Main, "mItemAnsRezept"}, {THost::MealPlan, "sBAnsRecipe"}}, TGoing::OtherDatabaseOpened},
};

INSTANTIATE_TEST_SUITE_P(Windows, SideWindowTicks, ::testing::ValuesIn(TickCases),
                         [](const ::testing::TestParamInfo<TTickCase> &info) { return info.param.Name; });
