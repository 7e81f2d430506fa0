#include "ControlLookup.h"
#include "ProgramScope.h"

#include "app/RecipeTreeModel.h"
#include "foods/FoodListDlg.h"
#include "foods/FoodTreeModel.h"
#include "foods/FoodTreeView.h"
#include "model/IngredientList.h"
#include "model/RecipeList.h"
#include "plans/MenuListDlg.h"
#include "plans/MenuTree.h"
#include "plans/ShoppingListDlg.h"
#include "plans/ShoppingTree.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTreeView>

#include <array>
#include <functional>
#include <span>

namespace {

using Node = TRecipeTreeModel::Node;

// The selections the main window's rules tell apart.
enum Selection { None, OneRecipe, OneGroup, OneKind, TwoRecipes, RecipeAndGroup, SelectionCount };

const char *const SelectionNames[SelectionCount] = {"nothing",        "one recipe",  "one group",
                                                    "one kind",       "two recipes", "a recipe and a group"};

// When a command of the main window is enabled, by selection, as the user
// finds it before opening any menu: its shortcut and button work then.
struct TRule {
    const char *Command;
    std::array<bool, SelectionCount> Enabled;
};

const TRule MainWindowRules[] = {
    // none, recipe, group, kind, two recipes, recipe and group
    {"mItemRezNeu", {true, true, true, true, true, true}},
    {"mItemRezBearbeiten", {false, true, true, true, false, false}},
    {"mItemRezLoeschen", {false, true, true, true, true, true}},
    {"mItemRezDuplizieren", {false, true, false, false, false, false}},
    {"mItemRezDrucken", {false, true, false, false, false, false}},
    {"mItemRezExportieren", {false, true, false, false, false, false}},
    // Only a recipe has a link to open; a group or kind row has none.
    {"mItemRezLinkOeffnen", {false, true, false, false, false, false}},
    {"mItemRezNaehrAnzeigen", {false, true, false, false, false, false}},
    {"mItemRezZubHeute", {false, true, true, true, true, true}},
    {"mItemRezSpeiseplan", {false, true, true, true, true, true}},
    // The menu's entry follows "Löschen"; the pop-up's and the button's leave out a focused group.
    {"mItemRezEinkaufsliste", {false, true, true, true, true, true}},
    {"mItemListeEinkaufsliste", {false, true, false, true, true, true}},
    {"mItemBeaKopRezept", {false, true, true, true, true, true}},
    {"mItemBeaAusschneiden", {false, true, true, true, true, true}},
    {"mItemListeDrkRezept", {false, true, false, false, false, false}},
    {"mItemListeExpRezept", {false, true, false, false, false, false}},
};

// The food table's toolbar and menu bar rules, and its popup's own entries;
// selections as above with foods for recipes.
const TRule FoodTableRules[] = {
    // none, food, group, kind, two foods, food and group
    {"mItemLebBearbeiten", {false, true, true, true, false, false}},
    {"mItemLebLoeschen", {false, true, true, true, true, true}},
    {"mItemLebDuplizieren", {false, true, false, false, false, false}},
    {"mItemBeaKopieren", {false, true, false, true, false, false}},
    {"mItemBeaAusschneiden", {false, true, false, true, false, false}},
    {"mItemListeBearbeiten", {false, true, true, true, false, false}},
    {"mItemListeKopieren", {false, true, true, true, true, true}},
    {"mItemListeAusschneiden", {false, true, true, true, true, true}},
    {"mItemListeEinfuegen", {true, true, true, true, true, true}},
};

// The shopping list's rules; selections as above with wares for recipes and a
// dealer's or group's row for a group, none of them a kind.
const TRule ShoppingListRules[] = {
    // none, ware, group, (kind: unused), two wares, ware and group
    {"sBEdit", {false, true, false, false, false, false}},
    {"sBDelete", {false, true, true, false, true, true}},
    {"mItemKopieren", {false, true, true, false, true, true}},
    {"mItemAusschneiden", {false, true, true, false, true, true}},
    {"mItemRezeptAnzeigen", {false, true, false, false, false, false}},
    {"mItemAlsFavorit", {false, true, false, false, false, false}},
};

// The meal plan's rules, by the selections it tells apart (its selection stays
// on one level, days or menus): nothing, one menu, one day, (unused), two menus, two days.
const char *const PlanSelectionNames[SelectionCount] = {"nothing", "one menu", "one day", "", "two menus", "two days"};

const TRule MealPlanRules[] = {
    // none, menu, day, (unused), two menus, two days
    {"sBEdit", {false, true, true, false, false, false}},
    {"sBDelete", {false, true, true, false, true, true}},
    {"mItemMenRezeptAnzeigen", {false, true, true, false, false, false}},
    {"sBAddToShoppingList", {false, true, false, false, true, false}},
    {"sBListPrint", {true, true, true, false, true, true}},
    {"sBListExport", {true, true, true, false, true, true}},
    {"sBRecipeExport", {true, true, true, false, true, true}},
    {"mItemMenDrucken", {true, true, true, false, true, true}},
    {"mItemBeaKopieren", {false, true, false, false, true, false}},
    {"mItemBeaAusschneiden", {false, true, false, false, true, false}},
    {"sBAnsRecipe", {false, true, true, false, false, false}},
    {"sBCreate", {true, true, true, false, true, true}},
    {"sBClear", {true, true, true, false, true, true}},
    {"mItemPlnNeu", {true, true, true, false, true, true}},
    {"sBAdd", {true, true, true, false, true, true}},
    // "Menü"'s own entries of the edit, delete, print and export commands.
    {"mItemMenueBearbeiten", {false, true, true, false, false, false}},
    {"mItemMenueLoeschen", {false, true, true, false, true, true}},
    {"mItemMenueDrucken", {true, true, true, false, true, true}},
    {"mItemMenueExportieren", {true, true, true, false, true, true}},
};

// Shown as the "Menü" menu opens: with nothing focused or a menu's row.
const TRule MealPlanMenuEntriesShown[] = {
    {"mItemMenueBearbeiten", {true, true, false, false, true, false}},
    {"mItemMenueLoeschen", {true, true, false, false, true, false}},
    {"mItemMenueDrucken", {true, true, false, false, true, false}},
    {"mItemMenueExportieren", {true, true, false, false, true, false}},
};

// Opens the menu as a user does, so that what it works out on opening is in place.
template <typename Check>
void withMenuOpen(QMenu &menu, const QWidget &window, Check check)
{
    menu.popup(window.mapToGlobal(window.rect().center()));
    ASSERT_TRUE(QTest::qWaitFor([&menu] { return menu.isVisible(); }, 2000)) << menu.objectName().toStdString();
    check();
    menu.hide();
}

// Selects the rows as clicks with Ctrl held do, one after the other, and checks
// the window's commands against the rules in every selection, the menu's while it is open.
void checkRules(QWidget &window, QAbstractItemView &view, const QModelIndexList (&chosen)[SelectionCount],
                const TRule *rules, std::size_t count, bool withKinds,
                const char *const (&names)[SelectionCount] = SelectionNames)
{
    QItemSelectionModel &selection = *view.selectionModel();
    for (int which = None; which < SelectionCount; ++which) {
        if (which == OneKind && !withKinds)
            continue;
        selection.clear();
        for (const QModelIndex &row : chosen[which])
            selection.setCurrentIndex(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCoreApplication::processEvents();
        for (const TRule &rule : std::span(rules, count)) {
            const QAction *command = window.findChild<QAction *>(QString::fromLatin1(rule.Command));
            ASSERT_NE(command, nullptr) << rule.Command;
            EXPECT_EQ(command->isEnabled(), rule.Enabled[std::size_t(which)])
                << rule.Command << " with " << names[which];
        }
    }
}

// The sample database listed by group and kind, each selection made as the
// list's selection with the first row focused.
struct CommandRules : ::testing::Test, TProgramScope {
    void SetUp() override
    {
        start({copySample(QStringLiteral("command-rules"))});
        waitForTheStartInfoToGo();
        for (const char *box : {"cbGroupedList", "cbGroupByKind"}) {
            auto *check = main().findChild<QCheckBox *>(QString::fromLatin1(box));
            ASSERT_NE(check, nullptr) << box;
            if (!check->isChecked())
                check->click();
        }
        main().RecipeList().expandAll();
    }

    [[nodiscard]] std::vector<Node *> nodesOfKind(TRecipeNodeKind kind) const
    {
        std::vector<Node *> found;
        for (Node *node : main().RecipeList().Model().AllNodes())
            if (node->Data.Kind == kind)
                found.push_back(node);
        return found;
    }
    [[nodiscard]] std::vector<Node *> rows(Selection selection) const
    {
        const std::vector<Node *> recipes = nodesOfKind(TRecipeNodeKind::Recipe);
        const std::vector<Node *> groups = nodesOfKind(TRecipeNodeKind::Group);
        const std::vector<Node *> kinds = nodesOfKind(TRecipeNodeKind::Kind);
        if (recipes.size() < 2 || groups.empty() || kinds.empty())
            return {};
        switch (selection) {
        case None: return {};
        case OneRecipe: return {recipes[0]};
        case OneGroup: return {groups[0]};
        case OneKind: return {kinds[0]};
        case TwoRecipes: return {recipes[0], recipes[1]};
        case RecipeAndGroup: return {recipes[0], groups.back()};
        default: return {};
        }
    }
    void choose(Selection selection) const
    {
        TRecipeListView &list = main().RecipeList();
        QItemSelectionModel &chosen = *list.selectionModel();
        chosen.clearSelection();
        const std::vector<Node *> nodes = rows(selection);
        if (!nodes.empty())
            list.FocusNode(nodes.front());
        else
            chosen.clear();
        // Further rows join as a Ctrl click adds them: focused and selected.
        for (std::size_t i = 1; i < nodes.size(); ++i)
            chosen.setCurrentIndex(list.Model().IndexOf(nodes[i]), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(CommandRules, FoodTableCommandsFollowTheSelection)
{
    action("mItemAnsLebensmitteltabelle")->trigger();
    auto *table = openWindow<TFoodListDlg>();
    ASSERT_NE(table, nullptr);
    if (auto *grouped = table->findChild<QCheckBox *>(QStringLiteral("cbGroupedList")); !grouped->isChecked())
        grouped->click();
    ControlNamed<TFoodTreeView>(*table, "vtFoods").expandAll();
    const TFoodTreeModel &tree = table->Tree();
    const auto ofKind = [&tree](TFoodNodeKind kind) {
        QModelIndexList found;
        std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
            for (int row = 0; row < tree.rowCount(parent); ++row) {
                const QModelIndex index = tree.index(row, 0, parent);
                if (tree.KindOf(index) == kind)
                    found << index;
                walk(index);
            }
        };
        walk({});
        return found;
    };
    const QModelIndexList groups = ofKind(TFoodNodeKind::Group);
    ASSERT_FALSE(groups.isEmpty());
    if (ofKind(TFoodNodeKind::Kind).isEmpty()) {
        // The sample's foods have no kinds: the user adds one to a group.
        table->FocusNode(groups.front());
        prompts.Answer(TModalResult::mrOk, QStringLiteral("Wurzelgemüse"));
        table->findChild<QAction *>(QStringLiteral("mItemLstNeuGattung"))->trigger();
    }
    const QModelIndexList foods = ofKind(TFoodNodeKind::Food);
    const QModelIndexList kinds = ofKind(TFoodNodeKind::Kind);
    ASSERT_TRUE(foods.size() >= 2 && !groups.isEmpty() && !kinds.isEmpty());
    const QModelIndexList chosen[SelectionCount] = {
        {}, {foods[0]}, {groups[0]}, {kinds[0]}, {foods[0], foods[1]}, {foods[0], groups.back()}};
    checkRules(*table, ControlNamed<TFoodTreeView>(*table, "vtFoods"), chosen, FoodTableRules,
               std::size(FoodTableRules), true);
}

TEST_F(CommandRules, ShoppingListCommandsFollowTheSelection)
{
    // The wares of the recipe the main window shows, added as the user adds them.
    selectRecipe(QStringLiteral("Linseneintopf"));
    action("mItemAnsEinkaufsliste")->trigger();
    auto *list = openWindow<TShoppingListDlg>();
    ASSERT_NE(list, nullptr);
    list->activateWindow();
    ControlNamed<QTreeView>(*list, "vtItems").setFocus();
    QCoreApplication::processEvents();
    list->findChild<QAction *>(QStringLiteral("mItemAktuellesRezept"))->trigger();
    if (auto *grouped = list->findChild<QCheckBox *>(QStringLiteral("cbGroupedList")); !grouped->isChecked())
        grouped->click();
    ControlNamed<QTreeView>(*list, "vtItems").expandAll();
    const QAbstractItemModel &model = *ControlNamed<QTreeView>(*list, "vtItems").model();
    QModelIndexList wares;
    QModelIndexList groups;
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            if (IsShoppingItemNode(index))
                wares << index;
            else if (model.hasChildren(index))
                groups << index;
            walk(index);
        }
    };
    walk({});
    ASSERT_TRUE(wares.size() >= 2 && !groups.isEmpty())
        << wares.size() << " wares, " << groups.size() << " groups, " << model.rowCount() << " rows, "
        << data().ShoppingList().Count() << " in the list";
    const QModelIndexList chosen[SelectionCount] = {
        {}, {wares[0]}, {groups[0]}, {}, {wares[0], wares[1]}, {wares[0], groups.back()}};
    checkRules(*list, ControlNamed<QTreeView>(*list, "vtItems"), chosen, ShoppingListRules,
               std::size(ShoppingListRules), false);
}

namespace {

// The sample's meal plan opened with the program, as the start script opens it.
struct PlanCommandRules : ::testing::Test, TProgramScope {
    void SetUp() override
    {
        const QString database = copySample(QStringLiteral("plan-command-rules"));
        start({database, QFileInfo(database).path() + QStringLiteral("/Beispiel.men")});
        waitForTheStartInfoToGo();
    }
};

} // namespace

TEST_F(PlanCommandRules, MealPlanCommandsFollowTheSelection)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return openWindow<TMenuListDlg>() != nullptr; }));
    auto *plan = openWindow<TMenuListDlg>();
    auto &view = ControlNamed<QTreeView>(*plan, "vtMenus");
    view.expandAll();
    const QAbstractItemModel &tree = *view.model();
    QModelIndexList days;
    QModelIndexList menus;
    for (int row = 0; row < tree.rowCount(); ++row) {
        const QModelIndex day = tree.index(row, 0);
        days << day;
        for (int entry = 0; entry < tree.rowCount(day); ++entry)
            menus << tree.index(entry, 0, day);
    }
    ASSERT_TRUE(days.size() >= 2 && menus.size() >= 2 && IsDayNode(days[0]) && IsEntryNode(menus[0]))
        << days.size() << " days, " << menus.size() << " menus";
    const QModelIndexList chosen[SelectionCount] = {{}, {menus[0]}, {days[0]}, {}, {menus[0], menus[1]}, {days[0], days[1]}};
    checkRules(*plan, view, chosen, MealPlanRules, std::size(MealPlanRules), false, PlanSelectionNames);

    // What "Menü" and "Tag" show is worked out as they open.
    auto &menuMenu = ControlNamed<QMenu>(*plan, "menuMenue");
    auto &dayMenu = ControlNamed<QMenu>(*plan, "menuTag");
    for (int which = None; which < SelectionCount; ++which) {
        if (which == OneKind)
            continue;
        view.selectionModel()->clear();
        for (const QModelIndex &row : chosen[which])
            view.selectionModel()->setCurrentIndex(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCoreApplication::processEvents();
        EXPECT_EQ(dayMenu.menuAction()->isVisible(), which == OneGroup) << "\"Tag\" with " << PlanSelectionNames[which];
        withMenuOpen(menuMenu, *plan, [&] {
            for (const TRule &rule : MealPlanMenuEntriesShown)
                EXPECT_EQ(ControlNamed<QAction>(*plan, rule.Command).isVisible(), rule.Enabled[std::size_t(which)])
                    << rule.Command << " with " << PlanSelectionNames[which];
        });
        // The toolbar and "Tag" keep the day's commands.
        if (which == OneGroup)
            withMenuOpen(dayMenu, *plan, [&] {
                for (const char *command : {"sBEdit", "sBDelete"}) {
                    const auto &action = ControlNamed<QAction>(*plan, command);
                    EXPECT_TRUE(action.isVisible() && action.isEnabled()) << command << " in \"Tag\"";
                }
            });
    }
}

TEST_F(CommandRules, MainWindowCommandsFollowTheSelection)
{
    ASSERT_FALSE(rows(TwoRecipes).empty()) << "the sample lacks a group, a kind or two recipes";
    for (int selection = None; selection < SelectionCount; ++selection) {
        choose(Selection(selection));
        ASSERT_EQ(main().RecipeList().SelectedNodes().size(), rows(Selection(selection)).size())
            << SelectionNames[selection];
        for (const TRule &rule : MainWindowRules) {
            const QAction *command = action(rule.Command);
            ASSERT_NE(command, nullptr) << rule.Command;
            EXPECT_EQ(command->isEnabled(), rule.Enabled[std::size_t(selection)])
                << rule.Command << " with " << SelectionNames[selection];
        }
        // The pop-up shows "Duplizieren" only on one recipe; the menu greys it.
        QWidget &viewport = *main().RecipeList().viewport();
        QContextMenuEvent click(QContextMenuEvent::Keyboard, QPoint(5, 5), viewport.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&viewport, &click);
        auto &popup = ControlNamed<QMenu>(main(), "menuListe");
        ASSERT_TRUE(QTest::qWaitFor([&popup] { return popup.isVisible(); }, 2000));
        EXPECT_EQ(action("mItemListeDuplizieren")->isVisible(), selection == OneRecipe)
            << "\"Duplizieren\" with " << SelectionNames[selection];
        EXPECT_EQ(action("mItemListeDuplizieren")->isEnabled(), selection == OneRecipe);
        popup.hide();
        EXPECT_TRUE(action("mItemRezDuplizieren")->isVisible());
    }
}
