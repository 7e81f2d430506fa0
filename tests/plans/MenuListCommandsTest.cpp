/*
 * Tests the commands of the meal plan window: adding, editing, moving and deleting menus and days,
 * the extra data shown per row, the selection commands, which actions are enabled, visible and
 * captioned for a selection, and the toggles for the recipe text viewer and the shopping list.
 * Tests open the window with open(), pick rows with select(), answer modal dialogs with
 * ModalTesting handlers and fill slots through TestSlots(), which the base fixture empties after
 * each test. Command handlers such as MItemMenNeuClick are called directly rather than through
 * menus.
 */
#include "ControlLookup.h"
#include "MenuListTestSupport.h"
#include "TestEnvironment.h"
#include "TestSlots.h"

#include "controls/QZDateEdit.h"
#include "model/RecipeFilter.h"
#include "plans/DateEditDlg.h"
#include "plans/MealPlanWindows.h"
#include "plans/MenuEditDlg.h"
#include "store/ResultList.h"
#include "util/SlotToggle.h"
#include "util/WindowServices.h"
#include "util/slots/MainSlots.h"
#include "util/slots/PlanSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>

#include <cmath>

namespace {

using MenuListCommandsTest = MenuListWindowTest;

} // namespace

TEST_F(MenuListCommandsTest, NewMenuProposesTheFocusedDayElseTheDayAfterThePlan)
{
    // Each case gives its plan, whether a row is focused, and the day the new menu dialog must
    // propose.
    struct Case {
        const char *name;
        bool withMenus;
        bool focusFirstDay;
        std::int32_t proposed;
    };
    const Case cases[] = {
        {"an empty plan proposes today", false, false, day(2025, 3, 10)},
        {"menus up to 12.03. propose 13.03.", true, false, day(2025, 3, 13)},
        {"a focused row proposes its day", true, true, day(2025, 3, 5)},
    };
    const TRecipe *recipe = addRecipe(QStringLiteral("Eintopf"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The plan is cleared and the window opened again for each case, so earlier cases leave
        // neither menus nor focus behind.
        data.MenuList().Clear();
        if (c.withMenus) {
            addEntry(recipe, day(2025, 3, 5), TMeal::Lunch);
            addEntry(recipe, day(2025, 3, 12), TMeal::Lunch);
        }
        open();
        // entryRow(0, 0) is the first menu of the first day, 05.03.
        if (c.focusFirstDay)
            select(entryRow(0, 0));
        double proposed = 0;
        QString title;
        ModalTesting::whenShown<TMenuEditDlg>([&](TMenuEditDlg &dialog) {
            proposed = ControlNamed<TQZDateEdit>(dialog, "deDate").Date();
            title = dialog.windowTitle();
            // Rejecting the dialog lets the test check that cancelling adds nothing.
            dialog.reject();
        });
        window->MItemMenNeuClick();
        // The date field holds a floating point day, and trunc keeps only the whole day for the
        // comparison.
        EXPECT_EQ(std::trunc(proposed), c.proposed);
        EXPECT_EQ(title, QStringLiteral("Menü zum Speiseplan hinzufügen"));
        EXPECT_EQ(data.MenuList().Count(), c.withMenus ? 2 : 0) << "Abbruch adds nothing";
    }
}

TEST_F(MenuListCommandsTest, NewMenuAddsTheChosenMenuAndFocusesIt)
{
    // Widening Mittagessen makes course index 1 the starter.
    Settings.Courses[2] = 5;
    addEntry(addRecipe(QStringLiteral("Eintopf")), day(2025, 3, 5), TMeal::Supper);
    const TRecipe *soup = addRecipe(QStringLiteral("Tomatensuppe"));
    open();
    ModalTesting::whenShown<TMenuEditDlg>([&](TMenuEditDlg &dialog) {
        ControlNamed<TQZDateEdit>(dialog, "deDate").SetDate(day(2025, 3, 5));
        // Meal index 2 is lunch.
        ControlNamed<QComboBox>(dialog, "comboType").setCurrentIndex(2);
        ControlNamed<QComboBox>(dialog, "comboCourse").setCurrentIndex(1);
        dialog.SetRecipe(soup);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    window->MItemMenNeuClick();
    ASSERT_EQ(data.MenuList().Count(), 2);
    const TMenuListItem *added = data.MenuList().Items(1);
    EXPECT_EQ(added->Date(), day(2025, 3, 5));
    EXPECT_EQ(added->Meal(), TMeal::Lunch);
    EXPECT_EQ(added->Course(), TRecipeType::rtStarter);
    EXPECT_EQ(added->Recipe(), soup);
    // The node of the focused tree row carries the ID of the new entry.
    EXPECT_EQ(NodeDataOf(ControlNamed<TMenuTreeView>(*window, "vtMenus").currentIndex())->ID, added->ID())
        << "the new menu is focused";
    // Within a day the rows run by meal, so the new lunch menu comes before the existing supper.
    EXPECT_EQ(dish(entryRow(0, 0)), QStringLiteral("Tomatensuppe")) << "Mittagessen before Abendessen";
    EXPECT_EQ(window->StatusText(0), QStringLiteral("2 Menüs, 1 Tage"));
}

// The main window stays usable while the dialog runs: a recipe deleted there
// meanwhile neither shifts the choice to another recipe nor is planned.
TEST_F(MenuListCommandsTest, ARecipeDeletedWhileTheDialogRunsShiftsNothing)
{
    addRecipe(QStringLiteral("Apfelkuchen"));
    const TRecipe *soup = addRecipe(QStringLiteral("Tomatensuppe"));
    open();
    // Chooses a recipe, deletes a recipe by name while the dialog is still open, and then presses
    // OK.
    const auto addMenu = [&](const TRecipe *chosen, const QString &deleted) {
        ModalTesting::whenShown<TMenuEditDlg>([&](TMenuEditDlg &dialog) {
            ControlNamed<TQZDateEdit>(dialog, "deDate").SetDate(day(2025, 3, 5));
            dialog.SetRecipe(chosen);
            // Delete takes a list index, so the recipe found by name is turned into its index
            // through its ID first.
            data.Recipes().Delete(data.Recipes().IndexOfID(data.Recipes().FindByName(deleted)->ID()));
            ControlNamed<QPushButton>(dialog, "btnOK").click();
        });
        window->MItemMenNeuClick();
    };
    // Deleting an unrelated recipe leaves soup as the planned recipe.
    addMenu(soup, QStringLiteral("Apfelkuchen"));
    ASSERT_EQ(data.MenuList().Count(), 1);
    EXPECT_EQ(data.MenuList().Items(0)->Recipe(), soup);

    // Here the chosen recipe itself is deleted, so OK adds no second menu.
    addMenu(soup, QStringLiteral("Tomatensuppe"));
    EXPECT_EQ(data.MenuList().Count(), 1) << "the deleted recipe is not planned";
}

TEST_F(MenuListCommandsTest, MovingADayOntoADayWithMenusMergesThemUnderOneDayRow)
{
    const TRecipe *recipe = addRecipe(QStringLiteral("Eintopf"));
    addEntry(recipe, day(2025, 3, 3), TMeal::Lunch);
    addEntry(recipe, day(2025, 3, 3), TMeal::Supper);
    addEntry(recipe, day(2025, 3, 5), TMeal::Breakfast);
    open();
    // With a day row selected, editing opens the date dialog for the whole day instead of the menu
    // dialog.
    select(dayRow(0));
    EXPECT_TRUE(ControlNamed<QMenu>(*window, "menuTag").menuAction()->isVisible())
        << "one selected day row shows the menu Tag";
    ModalTesting::whenShown<TDateEditDlg>([&](TDateEditDlg &dialog) {
        EXPECT_EQ(ControlNamed<TQZDateEdit>(dialog, "deDate").Date(), day(2025, 3, 3));
        // Moves 03.03. onto 05.03., which already has a menu.
        ControlNamed<TQZDateEdit>(dialog, "deDate").SetDate(day(2025, 3, 5));
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    window->MItemMenBearbeitenClick();
    // All three menus now sit on 05.03. under a single day row.
    EXPECT_EQ(entriesOn(day(2025, 3, 5)), 3);
    ASSERT_EQ(tree().rowCount(), 1);
    EXPECT_EQ(tree().rowCount(dayRow(0)), 3);
    EXPECT_EQ(ControlNamed<TMenuTreeView>(*window, "vtMenus").currentIndex(), dayRow(0)) << "the new day is focused";
    EXPECT_EQ(window->StatusText(0), QStringLiteral("3 Menüs, 1 Tage"));
}

TEST_F(MenuListCommandsTest, EditingAMenuChangesDateMealCourseAndRecipe)
{
    Settings.Courses[2] = 5;
    const TRecipe *stew = addRecipe(QStringLiteral("Eintopf"));
    const TRecipe *salad = addRecipe(QStringLiteral("Gurkensalat"));
    // The entry is kept so the test can check that editing changes it in place.
    TMenuListItem *entry = addEntry(stew, day(2025, 3, 5), TMeal::Supper);
    open();
    select(entryRow(0, 0));
    ModalTesting::whenShown<TMenuEditDlg>([&](TMenuEditDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Menü bearbeiten"));
        EXPECT_EQ(ControlNamed<TQZDateEdit>(dialog, "deDate").Date(), day(2025, 3, 5));
        EXPECT_EQ(ControlNamed<QComboBox>(dialog, "comboType").currentText(), QStringLiteral("Abendessen"));
        EXPECT_EQ(dialog.GetRecipe(), stew);
        ControlNamed<TQZDateEdit>(dialog, "deDate").SetDate(day(2025, 3, 7));
        ControlNamed<QComboBox>(dialog, "comboType").setCurrentIndex(2);
        ControlNamed<QComboBox>(dialog, "comboCourse").setCurrentIndex(1);
        dialog.SetRecipe(salad);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    window->MItemMenBearbeitenClick();
    EXPECT_EQ(entry->Date(), day(2025, 3, 7));
    EXPECT_EQ(entry->Meal(), TMeal::Lunch);
    EXPECT_EQ(entry->Course(), TRecipeType::rtStarter);
    EXPECT_EQ(entry->Recipe(), salad);
    EXPECT_EQ(dish(ControlNamed<TMenuTreeView>(*window, "vtMenus").currentIndex()), QStringLiteral("Gurkensalat"));
    // The change marks the plan as modified: saving is enabled and the title gets an asterisk.
    EXPECT_TRUE(window->SaveEnabled());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Speiseplan - [unbenannt] *"));
}

TEST_F(MenuListCommandsTest, DeletingADayWithSomeOfItsMenusDeletesEachEntryOnce)
{
    const TRecipe *recipe = addRecipe(QStringLiteral("Eintopf"));
    addEntry(recipe, day(2025, 3, 5), TMeal::Lunch);
    addEntry(recipe, day(2025, 3, 5), TMeal::Supper);
    addEntry(recipe, day(2025, 3, 6), TMeal::Lunch);
    addEntry(recipe, day(2025, 3, 6), TMeal::Supper);
    // A model filled straight from the plan, without the window, so DeleteMenuNodes can be called
    // on hand-picked indexes.
    TMenuTreeModel model;
    model.Fill(data.MenuList(), QString());
    const QModelIndex firstDay = model.index(0, 0);
    // Selects the first day, the second menu of that same day and the first menu of the second
    // day; the menu under the selected day must not be deleted twice, and only the supper on
    // 06.03. remains.
    DeleteMenuNodes({firstDay, model.index(1, 0, firstDay), model.index(0, 0, model.index(1, 0))}, data.MenuList());
    EXPECT_EQ(entriesOn(day(2025, 3, 5)), 0);
    ASSERT_EQ(entriesOn(day(2025, 3, 6)), 1);
    EXPECT_EQ(data.MenuList().Items(0)->Meal(), TMeal::Supper);

    // In the window, deleting the one remaining menu asks nothing and empties the plan.
    open();
    select(entryRow(0, 0));
    window->MItemMenLoeschenClick();
    EXPECT_EQ(data.MenuList().Count(), 0) << "no question is asked";
    EXPECT_TRUE(prompts.Asked().isEmpty());
    EXPECT_EQ(window->StatusText(0), QStringLiteral("0 Menüs, 0 Tage"));
}

TEST_F(MenuListCommandsTest, ShowingTheRecipeFocusesItInTheMainList)
{
    const TRecipe *recipe = addRecipe(QStringLiteral("Eintopf"));
    addEntry(recipe, day(2025, 3, 5), TMeal::Lunch);
    // The recipe is in the result list beforehand, and showing it in the main list must empty that
    // list.
    data.ResultList().Add(data.Recipes().Items(0));
    std::vector<const TRecipe *> focused;
    // Records every recipe the main window's FocusRecipe slot is asked to focus.
    TestSlots().Fill(MainWindowSlots().FocusRecipe, [&focused](const TRecipe *shown) { focused.push_back(shown); });
    open();
    select(entryRow(0, 0));
    EXPECT_TRUE(window->Action(TMenuListAction::MItemMenRezeptAnzeigen)->isEnabled());
    window->MItemMenRezeptAnzeigenClick();
    EXPECT_EQ(focused, std::vector<const TRecipe *>{recipe});
    EXPECT_TRUE(data.ResultList().IsEmpty());

    // Emptying the slot and then updating the actions disables the command.
    MainWindowSlots().FocusRecipe = nullptr;
    window->UpdateActions();
    EXPECT_FALSE(window->Action(TMenuListAction::MItemMenRezeptAnzeigen)->isEnabled())
        << "without the main window's slot";
}

TEST_F(MenuListCommandsTest, ExtraDataItemsSetTheirBitAndFollowIt)
{
    struct Case {
        const char *action;
        TMenuShowItem bit;
    };
    const Case cases[] = {{"mItemAnsZusBeilagen", TMenuShowItem::Supplements},
                          {"mItemAnsZusKommentar", TMenuShowItem::Comment},
                          {"mItemAnsZusBrennwert", TMenuShowItem::CaloricValue},
                          {"mItemAnsZusPreis", TMenuShowItem::Cost}};
    // No bits are set, so every extra data item starts unchecked.
    Settings.MenuShow = {};
    open();
    int expected = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        QAction *item = action(c.action);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isChecked());
        item->trigger();
        // The expected mask grows by each item's bit, and after every trigger both the settings
        // and the window's paint style must match it.
        expected |= int(c.bit);
        EXPECT_EQ(int(Settings.MenuShow.toInt()), expected);
        EXPECT_EQ(window->PaintStyle().Show, Settings.MenuShow) << "the rows paint with the new bits";
    }
    EXPECT_EQ(expected, 15);
    // The setting is changed without going through the window, so only UpdateActions can bring the
    // check marks in line.
    Settings.MenuShow = TMenuShowItem::Cost;
    // As when the user comes back to the window.
    window->UpdateActions();
    EXPECT_TRUE(window->Action(TMenuListAction::MItemAnsZusPreis)->isChecked());
    EXPECT_FALSE(window->Action(TMenuListAction::MItemAnsZusBeilagen)->isChecked())
        << "the check marks follow the bits";
}

TEST_F(MenuListCommandsTest, SelectionCommandsSelectDaysMenusOrEverything)
{
    const TRecipe *recipe = addRecipe(QStringLiteral("Eintopf"));
    addEntry(recipe, day(2025, 3, 5), TMeal::Lunch);
    addEntry(recipe, day(2025, 3, 5), TMeal::Supper);
    addEntry(recipe, day(2025, 3, 6), TMeal::Lunch);
    open();
    select(entryRow(0, 0));
    // Tage selects both day rows and no menus, Menues selects the three menu rows, and Alles
    // selects both kinds.
    window->Action(TMenuListAction::MItemPlnAusTage)->trigger();
    EXPECT_EQ(window->CountDays(true), 2);
    EXPECT_EQ(window->CountEntryNodes(true), 0);
    window->Action(TMenuListAction::MItemPlnAusMenues)->trigger();
    EXPECT_EQ(window->CountDays(true), 0);
    EXPECT_EQ(window->CountEntryNodes(true), 3);
    window->Action(TMenuListAction::MItemPlnAusAlles)->trigger();
    EXPECT_EQ(window->CountDays(true), 2);
    EXPECT_EQ(window->CountEntryNodes(true), 3);
}

TEST_F(MenuListCommandsTest, CommandStatesFollowSelectionPlanAndSlots)
{
    open();
    // An empty plan leaves clearing, editing, deleting and saving off, while adding and loading
    // stay on.
    EXPECT_FALSE(window->Action(TMenuListAction::SBClear)->isEnabled()) << "an empty plan";
    EXPECT_FALSE(window->Action(TMenuListAction::SBEdit)->isEnabled());
    EXPECT_FALSE(window->Action(TMenuListAction::SBDelete)->isEnabled());
    EXPECT_TRUE(window->Action(TMenuListAction::SBAdd)->isEnabled());
    EXPECT_TRUE(window->Action(TMenuListAction::SBLoad)->isEnabled());
    EXPECT_FALSE(window->Action(TMenuListAction::SBSave)->isEnabled());
    EXPECT_FALSE(window->Action(TMenuListAction::SBCreate)->isEnabled()) << "without the recipe filter dialog";
    EXPECT_FALSE(window->Action(TMenuListAction::SBAnsShoppingList)->isEnabled()) << "without the shopping list";

    // Filling the recipe filter dialog slot is what SBCreate needs, even though this handler
    // always returns false.
    TestSlots().Fill(RecipeSlots().RunRecipeFilterDialog, [](TRecipeFilter &, TRecipeFilterRun &, QWidget *) { return false; });
    const TRecipe *recipe = addRecipe(QStringLiteral("Eintopf"));
    addEntry(recipe, day(2025, 3, 5), TMeal::Lunch);
    addEntry(recipe, day(2025, 3, 5), TMeal::Supper);
    // Refilling the window after the plan changed brings the action states up to date.
    window->FillList(data.MenuList());
    EXPECT_TRUE(window->Action(TMenuListAction::SBCreate)->isEnabled());
    EXPECT_TRUE(window->Action(TMenuListAction::SBClear)->isEnabled());
    EXPECT_FALSE(window->Action(TMenuListAction::SBListExport)->isEnabled()) << "no handler yet";
    // Any connected handler, even an empty one, enables the export command.
    window->ConnectCommand(TMenuListAction::SBListExport, [] {});
    EXPECT_TRUE(window->Action(TMenuListAction::SBListExport)->isEnabled());

    select(dayRow(0));
    // Showing the menu Liste updates the captions for the selection: a day row turns editing into
    // changing the date and deleting into deleting the day.
    showMenu(&ControlNamed<QMenu>(*window, "menuListe"));
    EXPECT_EQ(window->Action(TMenuListAction::SBEdit)->text(), QStringLiteral("Datum ändern"));
    EXPECT_EQ(window->Action(TMenuListAction::SBDelete)->text(), QStringLiteral("Tag löschen"));
    EXPECT_TRUE(ControlNamed<QMenu>(*window, "menuTag").menuAction()->isVisible());
    // "Menü" hides its entries of the day's commands; the toolbar and "Tag" keep them.
    showMenu(&ControlNamed<QMenu>(*window, "menuMenue"));
    for (const char *entry : {"mItemMenueBearbeiten", "mItemMenueLoeschen", "mItemMenueDrucken", "mItemMenueExportieren"})
        EXPECT_FALSE(action(entry)->isVisible()) << entry;
    for (const char *command : {"sBEdit", "sBDelete"})
        EXPECT_TRUE(action(command)->isVisible() && action(command)->isEnabled()) << command;
    EXPECT_TRUE(action("sBRecipeExport")->isVisible());
    // The menu entry's text ends with a tab and the Delete key in the platform's notation.
    EXPECT_EQ(action("mItemMenueLoeschen")->text(),
              QStringLiteral("Löschen\t") + QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText));

    select(entryRow(0, 0));
    // Adding the day's second menu to the selection leaves two selected rows.
    select(entryRow(0, 1), QItemSelectionModel::Select);
    showMenu(&ControlNamed<QMenu>(*window, "menuListe"));
    EXPECT_EQ(window->Action(TMenuListAction::SBEdit)->text(), QStringLiteral("Menü bearbeiten"));
    EXPECT_EQ(window->Action(TMenuListAction::SBRecipeExport)->text(), QStringLiteral("Rezepte.."));
    EXPECT_FALSE(window->Action(TMenuListAction::SBEdit)->isEnabled()) << "two selected rows";
    EXPECT_TRUE(window->Action(TMenuListAction::SBDelete)->isEnabled());
    EXPECT_FALSE(ControlNamed<QMenu>(*window, "menuTag").menuAction()->isVisible());
    EXPECT_EQ(window->Action(TMenuListAction::SBEdit)->iconText(), QStringLiteral("Bearbeiten"))
        << "the toolbar keeps its caption";
    // With menu rows selected, the menu Menü shows its own entries again, with editing disabled
    // for two rows.
    showMenu(&ControlNamed<QMenu>(*window, "menuMenue"));
    for (const char *entry : {"mItemMenueBearbeiten", "mItemMenueLoeschen", "mItemMenueDrucken", "mItemMenueExportieren"})
        EXPECT_TRUE(action(entry)->isVisible()) << entry;
    EXPECT_FALSE(action("mItemMenueBearbeiten")->isEnabled()) << "two selected rows";
    EXPECT_TRUE(action("mItemMenueLoeschen")->isEnabled());
}

TEST_F(MenuListCommandsTest, RecipeAsTextShowsTheSelectedMenusRecipeAndFollowsTheSelection)
{
    // A plain widget acts as the viewer; the slots below report its visibility and change it.
    QWidget viewer;
    std::vector<const TRecipe *> shown;
    int closed = 0;
    std::vector<bool> mainButton;
    QAction viewerToggle;
    viewerToggle.setCheckable(true);
    // As the viewer's provider keeps it: ticked while the viewer shows; released, a shown viewer closes.
    TickWhileShown(viewerToggle, viewer);
    // A trigger that releases the toggle hides the viewer.
    QObject::connect(&viewerToggle, &QAction::triggered, [&] {
        if (!viewerToggle.isChecked())
            viewer.hide();
    });
    // Records every state change of the toggle, whoever makes it.
    QObject::connect(&viewerToggle, &QAction::toggled, [&mainButton](bool down) { mainButton.push_back(down); });
    // The slots hand the window the toggle, report whether the viewer is shown, show a recipe in
    // it, and close it while counting in closed.
    TestSlots().Fill(RecipeSlots().RecipeTextToggle, [&viewerToggle] { return &viewerToggle; });
    TestSlots().Fill(RecipeSlots().RecipeTextShown, [&] { return viewer.isVisible(); });
    TestSlots().Fill(RecipeSlots().ShowRecipeText, [&](TRecipe *recipe) {
        shown.push_back(recipe);
        viewer.show();
    });
    TestSlots().Fill(RecipeSlots().CloseRecipeText, [&] {
        ++closed;
        viewer.hide();
    });
    const TRecipe *stew = addRecipe(QStringLiteral("Eintopf"));
    const TRecipe *salad = addRecipe(QStringLiteral("Gurkensalat"));
    addEntry(stew, day(2025, 3, 5), TMeal::Lunch);
    addEntry(salad, day(2025, 3, 6), TMeal::Lunch);
    open();
    EXPECT_FALSE(window->Action(TMenuListAction::SBAnsRecipe)->isEnabled()) << "nothing selected";
    select(entryRow(0, 0));
    // Triggering shows the selected stew, and selecting the next menu then shows salad without
    // another trigger.
    window->Action(TMenuListAction::SBAnsRecipe)->trigger();
    select(entryRow(1, 0));
    EXPECT_EQ(shown, (std::vector<const TRecipe *>{stew, salad})) << "the viewer follows the selection";
    EXPECT_TRUE(window->Action(TMenuListAction::SBAnsRecipe)->isChecked());
    // A day row has no recipe, so the window closes the viewer through CloseRecipeText.
    select(dayRow(0));
    EXPECT_EQ(closed, 1) << "a day row closes the viewer by program";
    EXPECT_FALSE(window->Action(TMenuListAction::SBAnsRecipe)->isChecked()) << "and the tick goes with it";

    // With the toggle released, a new selection does not reopen the viewer.
    select(entryRow(1, 0));
    EXPECT_EQ(shown.size(), 2u) << "a released toggle shows nothing";
    window->Action(TMenuListAction::SBAnsRecipe)->trigger();
    EXPECT_EQ(shown.size(), 3u) << "one click shows the viewer again";
    EXPECT_TRUE(window->Action(TMenuListAction::SBAnsRecipe)->isChecked());
    // A second trigger releases the toggle, and its triggered handler hides the viewer.
    window->Action(TMenuListAction::SBAnsRecipe)->trigger();
    EXPECT_FALSE(viewer.isVisible()) << "the user's command closes it";
    EXPECT_FALSE(window->Action(TMenuListAction::SBAnsRecipe)->isChecked());
    // The toggle went down with the first trigger, up when the day row closed the viewer, then
    // down and up again with the last two triggers.
    EXPECT_EQ(mainButton, (std::vector<bool>{true, false, true, false}));
}

TEST_F(MenuListCommandsTest, TheShoppingListToggleShowsOrClosesTheList)
{
    int shown = 0;
    // Counts each request to show the shopping list.
    TestSlots().Fill(PlanSlots().ShowShoppingList, [&shown] { ++shown; });
    // The list's own toggle, as its provider makes it: it shows through the slot.
    QAction toggle;
    toggle.setCheckable(true);
    // Closes the registered list if it is visible, otherwise asks the slot to show it, and then
    // ticks the toggle only while the list is visible.
    QObject::connect(&toggle, &QAction::triggered, [&toggle] {
        auto *list = dynamic_cast<QWidget *>(WindowServices().ShoppingList);
        if (list && list->isVisible())
            list->close();
        else
            PlanSlots().ShowShoppingList();
        toggle.setChecked(list && list->isVisible());
    });
    TestSlots().Fill(PlanSlots().ShoppingListToggle, [&toggle] { return &toggle; });
    open();
    // The filled toggle slot enables the command.
    EXPECT_TRUE(window->Action(TMenuListAction::SBAnsShoppingList)->isEnabled());
    window->Action(TMenuListAction::SBAnsShoppingList)->trigger();
    EXPECT_EQ(shown, 1);
    // With no list registered in WindowServices, the menu handler called with false also asks the
    // slot to show the list.
    window->MItemAnsEinkaufslisteClick(false);
    EXPECT_EQ(shown, 2);

    // Implements the list services with no effect and reports itself as visible.
    struct ListServices : TShoppingListServices {
        void FillList(const TIngredientList &) override {}
        void RepaintItems() override {}
        void UpdateCaption() override {}
        void SetCanPaste(bool) override {}
        void SetSaveEnabled(bool) override {}
        bool SaveEnabled() const override { return false; }
        void SetStatusText(int, const QString &) override {}
        bool IsVisible() const override { return true; }
    };
    // Joined with a QMainWindow, so the toggle's dynamic_cast finds a widget it can check and
    // close.
    struct ListWindow : QMainWindow, ListServices {};
    ListWindow listWindow;
    listWindow.show();
    WindowServices().ShoppingList = &listWindow;
    // Ticking the list's toggle ticks the window's command as well.
    toggle.setChecked(true);
    EXPECT_TRUE(window->Action(TMenuListAction::SBAnsShoppingList)->isChecked()) << "checked while the list is shown";
    // With the list shown, the trigger closes it and does not ask the slot again.
    window->Action(TMenuListAction::SBAnsShoppingList)->trigger();
    EXPECT_FALSE(listWindow.isVisible()) << "the user's toggle closes the open list";
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(window->Action(TMenuListAction::SBAnsShoppingList)->isChecked());
    // Unregistered before listWindow goes out of scope, so no later test sees it.
    WindowServices().ShoppingList = nullptr;
}
