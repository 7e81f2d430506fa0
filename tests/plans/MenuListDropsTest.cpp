/*
 * Tests dragging and dropping in the meal-plan window and its keyboard commands. MayDropOnMenus is
 * checked on its own over a table of drag sources, selected days and targets; the other tests open
 * the window through MenuListWindowTest, select rows with its helpers and then check plan data and
 * tree after drops, drags and key presses. SetUp gives Wednesday 05.03. one soup lunch and Monday
 * 03.03. two lunch entries, whose pointers the tests keep to check dates after moves.
 */
#include "ControlLookup.h"
#include "MenuListTestSupport.h"
#include "ShortcutCases.h"
#include "TestSlots.h"

#include "model/Identifier.h"
#include "model/MenuList.h"
#include "plans/MenuEditDlg.h"
#include "store/ClipboardList.h"
#include "store/Data.h"
#include "util/RecipeDragData.h"
#include "util/slots/MainSlots.h"
#include "util/slots/PlanSlots.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QSignalSpy>

#include <functional>

namespace {

struct MenuListDropsTest : MenuListWindowTest {
    const TRecipe *soup = nullptr;
    // Set by SetUp; pointers into the fixture's plan, used to see where drops moved these entries.
    TMenuListItem *mondayLunch = nullptr;
    TMenuListItem *mondaySupper = nullptr;

    // Monday 03.03. with two menus, Wednesday 05.03. with one.
    void SetUp() override
    {
        MenuListWindowTest::SetUp();
        soup = addRecipe(QStringLiteral("Suppe"));
        addEntry(soup, day(2025, 3, 5), TMeal::Lunch);
        mondayLunch = addEntry(addRecipe(QStringLiteral("Auflauf")), day(2025, 3, 3), TMeal::Lunch);
        mondaySupper = addEntry(addRecipe(QStringLiteral("Salat")), day(2025, 3, 3), TMeal::Lunch);
    }
    void selectMonday()
    {
        // Selects both Monday entry rows; the second call adds to the selection with Select.
        select(entryRow(0, 0));
        select(entryRow(0, 1), QItemSelectionModel::Select);
    }
};

} // namespace

TEST_F(MenuListDropsTest, MayDropTakesOtherDaysAndTheRecipeListOnly)
{
    // A standalone model filled from the same plan gives the indexes; Monday is row 0 because the
    // tree sorts by day.
    TMenuTreeModel model;
    model.Fill(data.MenuList(), QString());
    const QModelIndex monday = model.index(0, 0);
    const QModelIndex wednesday = model.index(1, 0);
    struct Case {
        const char *name;
        TMenuDragSource source;
        std::int32_t selectedDay;
        QModelIndex target;
        bool allowed;
    };
    // Own-tree drops need a selected day and a target belonging to another day; recipe-list drops
    // are allowed on any row or none; other sources never.
    const Case cases[] = {
        {"onto another day row", TMenuDragSource::OwnTree, day(2025, 3, 3), wednesday, true},
        {"onto a menu of another day", TMenuDragSource::OwnTree, day(2025, 3, 3), model.index(0, 0, wednesday), true},
        {"onto a menu of the same day", TMenuDragSource::OwnTree, day(2025, 3, 3), model.index(1, 0, monday), false},
        {"onto its own day row", TMenuDragSource::OwnTree, day(2025, 3, 3), monday, false},
        {"onto no row", TMenuDragSource::OwnTree, day(2025, 3, 3), QModelIndex(), false},
        {"with nothing selected", TMenuDragSource::OwnTree, NoDay, wednesday, false},
        {"recipes onto a row", TMenuDragSource::RecipeList, NoDay, wednesday, true},
        {"recipes onto no row", TMenuDragSource::RecipeList, NoDay, QModelIndex(), true},
        {"from anywhere else", TMenuDragSource::Other, day(2025, 3, 3), wednesday, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MayDropOnMenus(c.source, c.selectedDay, c.target), c.allowed) << c.name;
}

TEST_F(MenuListDropsTest, MondayMenusDroppedOnWednesdayBecomeItsLastChildren)
{
    open();
    // The tester watches the window's own model through the drop, so the removal and insertion of
    // rows must keep to the model rules.
    QAbstractItemModelTester tester(&tree(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    selectMonday();
    ASSERT_TRUE(window->MayDrop(TMenuDragSource::OwnTree, dayRow(1)));
    EXPECT_FALSE(window->MayDrop(TMenuDragSource::OwnTree, entryRow(0, 1))) << "a menu of the same day";
    // Both Monday entries move to 05.03.; the emptied Monday row is removed, so Wednesday becomes
    // row 0 with the moved entries after its soup.
    window->DropOnMenus(TMenuDragSource::OwnTree, dayRow(1));

    EXPECT_EQ(mondayLunch->Date(), day(2025, 3, 5));
    EXPECT_EQ(mondaySupper->Date(), day(2025, 3, 5));
    EXPECT_TRUE(window->SaveEnabled());
    ASSERT_EQ(tree().rowCount(), 1) << "the emptied Monday row goes";
    ASSERT_EQ(tree().rowCount(dayRow(0)), 3);
    EXPECT_EQ(dish(entryRow(0, 0)), QStringLiteral("Suppe"));
    EXPECT_EQ(dish(entryRow(0, 1)), QStringLiteral("Auflauf"));
    EXPECT_EQ(dish(entryRow(0, 2)), QStringLiteral("Salat"));
    EXPECT_EQ(DayOfNode(entryRow(0, 2)), day(2025, 3, 5));
    EXPECT_EQ(window->StatusText(0), QStringLiteral("1 Menüs, 1 Tage"));
}

TEST_F(MenuListDropsTest, AMenuDroppedOnAMenuFollowsIt)
{
    // A Wednesday supper is added so the target lunch has a following row; the moved entry lands
    // between them.
    addEntry(soup, day(2025, 3, 5), TMeal::Supper);
    open();
    select(entryRow(0, 1));
    // The entry row came first, so the day row added later stays out of the selection.
    select(dayRow(0), QItemSelectionModel::Select);
    ASSERT_EQ(window->CountEntryNodes(true), 1) << "the selection keeps to one level";
    ASSERT_EQ(window->CountDays(true), 0) << "the level of the row it began with";
    // Monday keeps an entry, so Wednesday is still day row 1 and entryRow(1, 0) is its lunch.
    window->DropOnMenus(TMenuDragSource::OwnTree, entryRow(1, 0));
    EXPECT_EQ(mondaySupper->Date(), day(2025, 3, 5));
    EXPECT_EQ(mondayLunch->Date(), day(2025, 3, 3));
    ASSERT_EQ(tree().rowCount(dayRow(1)), 3);
    EXPECT_EQ(dish(entryRow(1, 1)), QStringLiteral("Salat")) << "right after the Wednesday lunch";
    // The supper added above ends up last, at row 2.
    EXPECT_EQ(NodeDataOf(entryRow(1, 2))->Values[1], int(TMeal::Supper));
}

TEST_F(MenuListDropsTest, RecipesFromTheRecipeListGoInThroughTheMainWindowsCommand)
{
    std::vector<std::int32_t> targetDays;
    open();
    // The main window's command records the target day at the moment it runs: the recipe-list drop
    // on a Wednesday entry sets that day before calling it, while the drop from another source
    // calls nothing.
    TestSlots().Fill(MainWindowSlots().AddMarkedToMealPlan, [&targetDays, this] { targetDays.push_back(window->TargetDay()); });
    window->DropOnMenus(TMenuDragSource::RecipeList, entryRow(1, 0));
    window->DropOnMenus(TMenuDragSource::Other, dayRow(0));
    EXPECT_EQ(targetDays, std::vector<std::int32_t>{day(2025, 3, 5)}) << "only the recipe list's drop";
}

TEST_F(MenuListDropsTest, ADragCarriesTheEntriesAndTheirRecipes)
{
    TMenuTreeModel model;
    model.Fill(data.MenuList(), QString());
    const QModelIndex monday = model.index(0, 0);
    const std::unique_ptr<QMimeData> drag =
        MenuDragData({monday, model.index(0, 0, monday), model.index(1, 0, monday)}, data.MenuList());
    EXPECT_EQ(MenuEntryIDsOf(*drag), (std::vector<double>{mondayLunch->ID(), mondaySupper->ID()}));
    EXPECT_EQ(RecipeIDsOf(*drag),
              (std::vector<double>{mondayLunch->Recipe()->ID(), mondaySupper->Recipe()->ID()}))
        << "the diet calendar takes it like a drag of recipes";
}

TEST_F(MenuListDropsTest, KeysExportAddDeleteAndEdit)
{
    open();
    int exported = 0;
    // A counter is hooked to the export command, and the spy on the shopping-list action checks
    // that Ctrl+E reaches the export only.
    window->ConnectCommand(TMenuListAction::SBListExport, [&exported] { ++exported; });
    QSignalSpy shoppingList(window->Action(TMenuListAction::SBAnsShoppingList), &QAction::triggered);
    // The window is made active so its key shortcuts fire.
    activate();
    QTest::keyClick(&ControlNamed<TMenuTreeView>(*window, "vtMenus"), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(exported, 1) << "Ctrl+E belongs to the export";
    EXPECT_EQ(shoppingList.count(), 0);

    bool added = false;
    // whenShown handles the next modal TMenuEditDlg: it records the caption and rejects the dialog
    // so its modal loop does not block the test.
    ModalTesting::whenShown<TMenuEditDlg>([&added](TMenuEditDlg &dialog) {
        added = dialog.windowTitle() == QStringLiteral("Menü zum Speiseplan hinzufügen");
        dialog.reject();
    });
    QTest::keyClick(&ControlNamed<TMenuTreeView>(*window, "vtMenus"), Qt::Key_Insert);
    EXPECT_TRUE(added);

    select(entryRow(1, 0));
    QString title;
    ModalTesting::whenShown<TMenuEditDlg>([&title](TMenuEditDlg &dialog) {
        title = dialog.windowTitle();
        dialog.reject();
    });
    // Return on the selected Wednesday entry opens the editor with its edit caption.
    QTest::keyClick(&ControlNamed<TMenuTreeView>(*window, "vtMenus"), Qt::Key_Return);
    EXPECT_EQ(title, QStringLiteral("Menü bearbeiten"));

    // Activated again because the closed dialog leaves no window active.
    activate();
    // Delete removes the still-selected Wednesday entry, its only one, taking the plan from 3
    // entries to 2; the second Delete finds no selection left.
    QTest::keyClick(&ControlNamed<TMenuTreeView>(*window, "vtMenus"), Qt::Key_Delete);
    EXPECT_EQ(entriesOn(day(2025, 3, 5)), 0);
    EXPECT_EQ(data.MenuList().Count(), 2);
    QTest::keyClick(&ControlNamed<TMenuTreeView>(*window, "vtMenus"), Qt::Key_Delete);
    EXPECT_EQ(data.MenuList().Count(), 2) << "nothing selected, nothing deleted";
}

// The main shortcuts work right after the selection or the clipboard changed,
// without a menu opened first.
TEST_F(MenuListDropsTest, ShortcutsWorkRightAfterASelectionOrClipboardChange)
{
    open();
    activate();
    bool addAsked = false;
    // Each case pairs a preparation, a key combination and a check that must hold after the key is
    // pressed on the tree view.
    const TShortcutCase cases[] = {
        {"Ctrl+C after choosing a menu", [this] { select(entryRow(1, 0)); }, Qt::ControlModifier | Qt::Key_C,
         [this] { return data.ProgramClipboard().CountOfKind(TClipboardKind::Recipe) == 1; }},
        {"Ctrl+V after a recipe came into the program clipboard",
         [this] {
             // The clipboard is cleared, one recipe item added and the change announced, then
             // Wednesday's day row is selected as target; pasting brings Wednesday from 1 entry to
             // 2.
             data.ClearClipboard();
             data.ProgramClipboard().AddRecipeItem(mondayLunch->Recipe(), TClipboardKind::Recipe, NoID);
             data.ClipboardChange();
             select(dayRow(1));
         },
         Qt::ControlModifier | Qt::Key_V, [this] { return entriesOn(day(2025, 3, 5)) == 2; }},
        {"Entf after choosing a menu", [this] { select(entryRow(0, 0)); }, QKeyCombination(Qt::Key_Delete),
         [this] { return entriesOn(day(2025, 3, 3)) == 1; }},
        // Last: offscreen, the closed dialog leaves no window active for shortcuts.
        {"Einfg after choosing a day",
         [this, &addAsked] {
             select(dayRow(0));
             ModalTesting::whenShown<TMenuEditDlg>([&addAsked](TMenuEditDlg &dialog) {
                 addAsked = dialog.windowTitle() == QStringLiteral("Menü zum Speiseplan hinzufügen");
                 dialog.reject();
             });
         },
         QKeyCombination(Qt::Key_Insert), [&addAsked] { return addAsked; }},
    };
    PressShortcuts(ControlNamed<TMenuTreeView>(*window, "vtMenus"), cases);
}
