/*
 * Tests how the meal-plan window hands recipes to and from other places: pasting clipboard recipes
 * into the plan, copying or cutting planned recipes into the clipboard, and adding ingredients to
 * the shopping list. Each test builds a plan with the fixture's addRecipe and addEntry, opens the
 * window, selects rows in the tree view and queues answers for message prompts. It then triggers
 * an action and checks the plan, the clipboard, the shopping list and the recorded prompts. The
 * fixture's clock stands at 10.03.2025, which fixes the "today" that paste falls back to.
 */
#include "ControlLookup.h"
#include "MenuListTestSupport.h"

#include "TestSlots.h"

#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "store/ClipboardList.h"
#include "util/slots/PlanSlots.h"

#include <QSpinBox>

namespace {

struct MenuListHandOffsTest : MenuListWindowTest {
    // Adds each recipe to the program clipboard as a recipe item with no owner ID, in the order
    // given. The paste test calls it once per recipe, so the clipboard order matches the pasted[]
    // order that the expected dates refer to.
    void copyToClipboard(std::initializer_list<const TRecipe *> recipes)
    {
        for (const TRecipe *recipe : recipes)
            data.ProgramClipboard().AddRecipeItem(recipe, TClipboardKind::Recipe, NoID);
    }
    // Returns the first plan entry whose recipe is this pointer, or null. The callers plan each
    // pasted recipe only once, so the first match is the pasted entry.
    [[nodiscard]] const TMenuListItem *entryOf(const TRecipe *recipe) const
    {
        for (int i = 0; i < data.MenuList().Count(); ++i)
            if (data.MenuList().Items(i)->Recipe() == recipe)
                return data.MenuList().Items(i);
        return nullptr;
    }
    // Looks the name up in the shopping list with "*" as the second argument. A missing line
    // yields -1, so a comparison with a positive expected amount fails instead of dereferencing
    // null.
    [[nodiscard]] double shoppingAmount(const QString &name) const
    {
        const TIngredient *item = data.ShoppingList().Find(name, QStringLiteral("*"));
        return item ? item->Amount() : -1.0;
    }
};

} // namespace

TEST_F(MenuListHandOffsTest, PasteAddsClipboardRecipesOnOneDayOrOnePerDayInReverseOrder)
{
    // Each row gives the number of clipboard recipes, the queued answer, the expected date for
    // each pasted recipe in clipboard order, and whether a question is expected.
    struct Case {
        const char *name;
        int recipes;
        TModalResult answer;
        std::int32_t days[3];
        bool asked;
    };
    const std::int32_t d10 = day(2025, 3, 10), d11 = day(2025, 3, 11), d12 = day(2025, 3, 12);
    // With No and three recipes pasted from the 10th, the first clipboard recipe lands on the 12th
    // and the last on the 10th, so the dates run against clipboard order. With Yes, all three land
    // on the 10th. A single recipe is pasted without a question, so its mrNone is never used.
    const Case cases[] = {
        {"Nein: one per day from the selected day", 3, TModalResult::mrNo, {d12, d11, d10}, true},
        {"Ja: all on the selected day", 3, TModalResult::mrYes, {d10, d10, d10}, true},
        {"one recipe: no question", 1, TModalResult::mrNone, {d10, 0, 0}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass starts from an empty plan, clipboard and prompt log. Otherwise the entries of
        // an earlier pass would change Count and a leftover answer would feed the next question.
        data.MenuList().Clear();
        data.ClearClipboard();
        prompts.Clear();
        // This Supper dessert entry on the 10th gives the tree a row to select. The pasted entries
        // still come out as Lunch main courses, so paste does not copy meal or course from the
        // selected entry.
        const TRecipe *planned = addRecipe(QStringLiteral("Eintopf"));
        addEntry(planned, d10, TMeal::Supper, TRecipeType::rtDessert);
        const TRecipe *pasted[3] = {addRecipe(QStringLiteral("Auflauf")), addRecipe(QStringLiteral("Braten")),
                                    addRecipe(QStringLiteral("Curry"))};
        for (int i = 0; i < c.recipes; ++i)
            copyToClipboard({pasted[i]});
        // The window is opened once and reused across passes, and FillList reloads its tree from
        // the reset plan.
        if (!window)
            open();
        window->FillList(data.MenuList());
        // Selecting the first entry of the first day makes its date, the 10th, the start day of
        // the paste.
        select(entryRow(0, 0));
        // An answer is queued only when a question is expected, so no unused answer is left over
        // for the next pass.
        if (c.asked)
            prompts.Answer(c.answer);
        window->Action(TMenuListAction::MItemBeaEinfuegen)->trigger();

        ASSERT_EQ(prompts.Asked().size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(prompts.Asked().front().Text,
                      QStringLiteral("Sollen alle Rezepte am 10.03.2025 in den Speiseplan eingefügt werden?\n\n"
                                     "[Nein]: Es wird jeweils ein Rezept an jedem Tag ab dem 10.03.2025 eingefügt."));
            EXPECT_EQ(prompts.Asked().front().Buttons, TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
        }
        // The one planned entry plus one entry per pasted recipe.
        ASSERT_EQ(data.MenuList().Count(), 1 + c.recipes);
        for (int i = 0; i < c.recipes; ++i) {
            const TMenuListItem *entry = entryOf(pasted[i]);
            ASSERT_NE(entry, nullptr) << i;
            EXPECT_EQ(entry->Date(), c.days[i]) << i;
            EXPECT_EQ(entry->Meal(), TMeal::Lunch);
            EXPECT_EQ(entry->Course(), TRecipeType::rtMainCourse);
        }
        EXPECT_EQ(data.ProgramClipboard().Count(), c.recipes) << "the clipboard keeps its contents";
        // Pasting counts as a change to the plan, so saving becomes possible.
        EXPECT_TRUE(window->Action(TMenuListAction::SBSave)->isEnabled());
    }
}

TEST_F(MenuListHandOffsTest, PasteWithoutSelectionUsesTodayOrTheDayAfterThePlan)
{
    // The plan is empty, so the first paste with no selection uses today's date from the fixed
    // clock.
    const TRecipe *recipe = addRecipe(QStringLiteral("Auflauf"));
    copyToClipboard({recipe});
    open();
    window->Action(TMenuListAction::MItemBeaEinfuegen)->trigger();
    ASSERT_EQ(data.MenuList().Count(), 1);
    EXPECT_EQ(data.MenuList().Items(0)->Date(), day(2025, 3, 10)) << "an empty plan: today";

    // Without a selection, the second paste goes to the day after the plan's last date: 10 + 1 =
    // 11 March. The clipboard still holds the recipe because paste leaves it there.
    ControlNamed<TMenuTreeView>(*window, "vtMenus").clearSelection();
    window->Action(TMenuListAction::MItemBeaEinfuegen)->trigger();
    ASSERT_EQ(data.MenuList().Count(), 2);
    EXPECT_EQ(entriesOn(day(2025, 3, 11)), 1) << "the day after the plan's last";
}

TEST_F(MenuListHandOffsTest, PasteCancelledAddsNothing)
{
    // Two recipes are on the clipboard, so the one-day-or-one-per-day question comes up, and
    // Cancel ends the paste with the plan still empty.
    copyToClipboard({addRecipe(QStringLiteral("Auflauf")), addRecipe(QStringLiteral("Braten"))});
    open();
    prompts.Answer(TModalResult::mrCancel);
    window->Action(TMenuListAction::MItemBeaEinfuegen)->trigger();
    EXPECT_EQ(data.MenuList().Count(), 0);
}

TEST_F(MenuListHandOffsTest, CopyAndCutFillTheClipboardCutHidesTheRecipesRows)
{
    TRecipe *soup = addRecipe(QStringLiteral("Suppe"));
    TRecipe *roast = addRecipe(QStringLiteral("Braten"));
    // The 5th holds a soup lunch and a roast supper, and the 6th holds only a soup lunch, so
    // cutting soup empties the 6th but not the 5th.
    addEntry(soup, day(2025, 3, 5), TMeal::Lunch);
    addEntry(roast, day(2025, 3, 5), TMeal::Supper);
    addEntry(soup, day(2025, 3, 6), TMeal::Lunch);
    open();
    // The first entry of the first day must be the soup, so the selections below target soup.
    ASSERT_EQ(dish(entryRow(0, 0)), QStringLiteral("Suppe"));

    select(entryRow(0, 0));
    window->Action(TMenuListAction::MItemBeaKopieren)->trigger();
    ASSERT_EQ(data.ProgramClipboard().Count(), 1);
    // The clipboard item refers to the planned recipe by its ID.
    EXPECT_EQ(data.ProgramClipboard().GetItem(0)->OwnerID, soup->ID());
    EXPECT_TRUE(soup->Visible()) << "copy hides nothing";
    EXPECT_FALSE(ControlNamed<TMenuTreeView>(*window, "vtMenus").isRowHidden(0, dayRow(0)));

    select(entryRow(0, 0));
    // After the cut the clipboard still holds one item.
    window->Action(TMenuListAction::MItemBeaAusschneiden)->trigger();
    ASSERT_EQ(data.ProgramClipboard().Count(), 1);
    EXPECT_FALSE(soup->Visible());
    // The soup row on the 5th is hidden and the roast row stays. The 5th keeps its day row because
    // roast is left, while the whole 6th is hidden. The plan entries themselves are not removed.
    EXPECT_TRUE(ControlNamed<TMenuTreeView>(*window, "vtMenus").isRowHidden(0, dayRow(0))) << "the cut row";
    EXPECT_FALSE(ControlNamed<TMenuTreeView>(*window, "vtMenus").isRowHidden(1, dayRow(0))) << "another recipe";
    EXPECT_FALSE(ControlNamed<TMenuTreeView>(*window, "vtMenus").isRowHidden(0, QModelIndex()))
        << "a day with a row left";
    EXPECT_TRUE(ControlNamed<TMenuTreeView>(*window, "vtMenus").isRowHidden(1, QModelIndex()))
        << "the other day's only row used the recipe";
    EXPECT_EQ(data.MenuList().Count(), 3) << "the entries stay";

    // Reloading the tree from the plan shows the hidden rows again.
    window->FillList(data.MenuList());
    EXPECT_FALSE(ControlNamed<TMenuTreeView>(*window, "vtMenus").isRowHidden(0, dayRow(0)));
    EXPECT_FALSE(ControlNamed<TMenuTreeView>(*window, "vtMenus").isRowHidden(1, QModelIndex()));
}

TEST_F(MenuListHandOffsTest, CopyAndCutNeedASelectedMenu)
{
    addEntry(addRecipe(QStringLiteral("Suppe")), day(2025, 3, 5), TMeal::Lunch);
    open();
    // A day row alone does not enable copy or cut; only a selected menu row does. UpdateActions is
    // called after each selection change to refresh the enabled states.
    select(dayRow(0));
    window->UpdateActions();
    EXPECT_FALSE(window->Action(TMenuListAction::MItemBeaKopieren)->isEnabled());
    EXPECT_FALSE(window->Action(TMenuListAction::MItemBeaAusschneiden)->isEnabled());
    select(entryRow(0, 0));
    window->UpdateActions();
    EXPECT_TRUE(window->Action(TMenuListAction::MItemBeaKopieren)->isEnabled());
    EXPECT_TRUE(window->Action(TMenuListAction::MItemBeaAusschneiden)->isEnabled());
}

TEST_F(MenuListHandOffsTest, ShoppingListGetsAmountsForThePortionsPerMenu)
{
    struct Case {
        const char *name;
        int recipePortions;
        double expected;
    };
    // With 4 portions per menu, 300 g for 2 portions becomes 300 / 2 × 4 = 600 g. With 0 portions
    // the recipe counts as one portion: 300 / 1 × 4 = 1200 g.
    const Case cases[] = {
        {"300 g for 2 portions, 4 per menu", 2, 600.0},
        {"a recipe without portions counts as one", 0, 1200.0},
    };
    open();
    // The spin box is set once, before the loop, and both passes rely on its value of 4.
    ControlNamed<QSpinBox>(*window, "seNumPortions").setValue(4);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        data.MenuList().Clear();
        // The shopping list is emptied per pass so the second amount does not add to the first.
        data.ShoppingList().Clear();
        prompts.Clear();
        TRecipe *recipe = addRecipe(QStringLiteral("Brot"));
        recipe->SetPortions(std::uint8_t(c.recipePortions));
        recipe->Ingredients().Add(300, QStringLiteral("g"), QStringLiteral("Mehl"), QString(), QString());
        addEntry(recipe, day(2025, 3, 5), TMeal::Lunch);
        window->FillList(data.MenuList());
        select(entryRow(0, 0));
        // No answers the question whether to show the shopping list, so the list is not shown.
        prompts.Answer(TModalResult::mrNo);
        window->Action(TMenuListAction::SBAddToShoppingList)->trigger();
        EXPECT_DOUBLE_EQ(shoppingAmount(QStringLiteral("Mehl")), c.expected);
        ASSERT_EQ(prompts.Asked().size(), 1);
        EXPECT_EQ(prompts.Asked().front().Text,
                  QStringLiteral("Die Zutaten der markierten Rezepte wurden zur Einkaufsliste hinzugefügt. "
                                 "Soll die Einkaufsliste jetzt angezeigt werden?"));
    }
}

TEST_F(MenuListHandOffsTest, ShoppingListWithDayRowsOnlyAddsNothingButReports)
{
    TRecipe *recipe = addRecipe(QStringLiteral("Brot"));
    recipe->SetPortions(2);
    recipe->Ingredients().Add(300, QStringLiteral("g"), QStringLiteral("Mehl"), QString(), QString());
    addEntry(recipe, day(2025, 3, 5), TMeal::Lunch);
    open();
    // Only a day row is selected, so no ingredients are added, but the report question still
    // comes.
    select(dayRow(0));
    int shown = 0;
    // The show-shopping-list slot is replaced by a counter, so answering Yes can be observed
    // without opening the list.
    TestSlots().Fill(PlanSlots().ShowShoppingList, [&shown] { ++shown; });
    prompts.Answer(TModalResult::mrYes);
    window->MItemMenZurEinkaufslisteClick();
    EXPECT_EQ(data.ShoppingList().Count(), 0);
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_TRUE(prompts.Asked().front().Text.startsWith(QStringLiteral("Die Zutaten der markierten Rezepte")));
    EXPECT_EQ(shown, 1) << "Ja shows the shopping list";
}

TEST_F(MenuListHandOffsTest, ShoppingListWithoutSelectionAsksForAllRecipes)
{
    TRecipe *recipe = addRecipe(QStringLiteral("Brot"));
    recipe->SetPortions(1);
    recipe->Ingredients().Add(300, QStringLiteral("g"), QStringLiteral("Mehl"), QString(), QString());
    addEntry(recipe, day(2025, 3, 5), TMeal::Lunch);
    addEntry(recipe, day(2025, 3, 6), TMeal::Lunch);
    open();
    ControlNamed<QSpinBox>(*window, "seNumPortions").setValue(1);
    // With no selection the command first asks, with OK and Cancel, whether to take every recipe
    // of the plan.
    ControlNamed<TMenuTreeView>(*window, "vtMenus").clearSelection();

    prompts.Answer(TModalResult::mrCancel);
    window->MItemMenZurEinkaufslisteClick();
    EXPECT_EQ(data.ShoppingList().Count(), 0) << "cancelled";
    EXPECT_EQ(prompts.Asked().back().Buttons, TMsgButton::OK | TMsgButton::Cancel);

    // The prompt log is cleared so the second run records exactly its own two prompts: the
    // OK/Cancel question, then the report.
    prompts.Clear();
    prompts.Answer(TModalResult::mrOk);
    prompts.Answer(TModalResult::mrNo);
    window->MItemMenZurEinkaufslisteClick();
    // 300 g per portion with 1 portion per menu, and the recipe is planned twice: 300 × 2 = 600 g.
    EXPECT_DOUBLE_EQ(shoppingAmount(QStringLiteral("Mehl")), 600.0) << "a recipe of two menus goes in twice";
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_TRUE(prompts.Asked().back().Text.startsWith(QStringLiteral("Die Zutaten aller Rezepte des Speiseplans")));
}

TEST_F(MenuListHandOffsTest, ShoppingListItemsTakeDealerAndGroupOfTheirFood)
{
    TFood *flour = data.Foods().Add();
    flour->SetName(QStringLiteral("Mehl"));
    // The food carries a dealer and a group, and only the flour ingredient is linked to that food.
    flour->SetDealer(data.Dealers().AddNamed(QStringLiteral("Mühle")));
    TFoodGroup *group = data.FoodGroups().Add();
    group->SetName(QStringLiteral("Backwaren"));
    flour->SetGroup(group);
    TRecipe *recipe = addRecipe(QStringLiteral("Brot"));
    recipe->SetPortions(1);
    recipe->Ingredients().Add(300, QStringLiteral("g"), QStringLiteral("Mehl"), QString(), QStringLiteral("Teig"))
        ->SetFood(*flour);
    // Salt has no food, so its recipe group "Teig" is not carried into the shopping list.
    recipe->Ingredients().Add(1, QStringLiteral("Prise"), QStringLiteral("Salz"), QString(), QStringLiteral("Teig"));
    addEntry(recipe, day(2025, 3, 5), TMeal::Lunch);
    open();
    select(entryRow(0, 0));
    window->MItemMenZurEinkaufslisteClick();

    const TIngredient *linked = data.ShoppingList().Find(QStringLiteral("Mehl"), QStringLiteral("*"));
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->Dealer(), QStringLiteral("Mühle"));
    EXPECT_EQ(linked->Group(), QStringLiteral("Backwaren"));
    const TIngredient *plain = data.ShoppingList().Find(QStringLiteral("Salz"), QStringLiteral("*"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Group(), QString()) << "an unlinked line loses its recipe group";
}

TEST_F(MenuListHandOffsTest, PasteFollowsTheClipboardWhileTheWindowIsShown)
{
    open();
    // The window has just opened and the clipboard is empty, so paste is disabled. The next steps
    // change only the clipboard, with no UpdateActions call, so the enabled state must follow
    // clipboard changes directly.
    EXPECT_FALSE(window->Action(TMenuListAction::MItemBeaEinfuegen)->isEnabled());
    copyToClipboard({addRecipe(QStringLiteral("Auflauf"))});
    EXPECT_TRUE(window->Action(TMenuListAction::MItemBeaEinfuegen)->isEnabled());
    data.ClearClipboard();
    EXPECT_FALSE(window->Action(TMenuListAction::MItemBeaEinfuegen)->isEnabled());
}
