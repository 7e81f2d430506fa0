/*
 * Checks how the food table hands its foods and commands to the other windows: the shopping list,
 * favourites, the recipe search, the recipe editor, ingredient links, the calendar and the window
 * commands. Each test fills only the slots it needs through TestSlots, mostly with lambdas that
 * count or record their calls, then opens the window, selects tree rows and triggers actions by
 * their object names. Answers to questions are queued with prompts.Answer, and dialog scripts with
 * ModalTesting::whenShown, before the action that needs them. The test then checks the data lists,
 * the recorded calls and the enabled or checked state of the actions.
 */
#include "ControlLookup.h"
#include "FoodTableHandOffFixture.h"

#include "TestSlots.h"

#include "controls/CheckListBox.h"
#include "controls/OwnerDrawComboBox.h"
#include "foods/FoodEditDlg.h"
#include "foods/FoodHandOffCommands.h"
#include "foods/FoodSelectDlg.h"
#include "foods/FoodTableWindow.h"
#include "foods/FoodWindows.h"
#include "model/Dealer.h"
#include "model/FoodFilter.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "model/RecipeFilter.h"
#include "model/RecipeList.h"
#include "store/ResultList.h"
#include "util/Settings.h"
#include "util/WindowServices.h"
#include "util/WindowSlots.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

namespace {

struct FoodTableHandOffsTest : FoodTableHandOffFixture {
    QStringList calls;

    // A linked food makes the ingredient a food ingredient carrying that food's ID. Without one
    // the ingredient gets type None and NoID, so it is plain text that only a name match can link
    // later.
    TIngredient *addIngredient(TRecipe &recipe, const QString &name, const TFood *linked)
    {
        TIngredient *item = recipe.Ingredients().Add();
        item->SetName(name);
        item->SetType(linked ? TIngredientType::Food : TIngredientType::None);
        item->SetLinkID(linked ? linked->ID() : NoID);
        return item;
    }
    // Each food becomes one ingredient named after the food and linked to it, in the order given.
    // The recipe name is read as UTF-8.
    TRecipe *addRecipe(const char *name, std::initializer_list<const TFood *> foods)
    {
        TRecipe *recipe = data.Recipes().Add();
        recipe->SetName(QString::fromUtf8(name));
        for (const TFood *linked : foods)
            addIngredient(*recipe, linked->Name(), linked);
        return recipe;
    }
    // Walks the recipes in their own list order and keeps those found in the result list. The
    // names therefore come back in the order the recipes were added, not in result-list order.
    QStringList resultRecipes() const
    {
        QStringList names;
        for (int i = 0; i < data.Recipes().Count(); ++i) {
            if (data.ResultList().Contains(data.Recipes().Items(i)))
                names << data.Recipes().Items(i)->Name();
        }
        return names;
    }
    // The shopping list must not be empty here, since Count() - 1 would be -1.
    const TIngredient &lastShoppingItem() const
    {
        return *data.ShoppingList().Items(data.ShoppingList().Count() - 1);
    }
};

// Every case adds Milch again, and lastShoppingItem reads the item that round added. Two cases: a
// solid food with 180 per piece gives 180 "g", while a piece weight of 0 gives 100 "Gramm". With
// scale units not loaded, a fluid gets the long name "Milliliter" even though short names are
// switched on.
TEST_F(FoodTableHandOffsTest, ShoppingListItemsTakeTheFoodsUnitAndAmount)
{
    struct Case {
        const char *What;
        TSubstanceCharacter Character;
        double WeightPerPiece;
        bool UnitsLoaded, ShortNames;
        double Amount;
        const char *Unit;
    };
    const Case cases[] = {
        {"fluid, short names", TSubstanceCharacter::chFluid, 0, true, true, 100, "ml"},
        {"fluid, long names", TSubstanceCharacter::chFluid, 0, true, false, 100, "Milliliter"},
        {"fluid, no scale units", TSubstanceCharacter::chFluid, 0, false, true, 100, "Milliliter"},
        {"solid with a piece weight", TSubstanceCharacter::chSolid, 180, true, true, 180, "g"},
        {"solid, long names", TSubstanceCharacter::chSolid, 0, true, false, 100, "Gramm"},
    };
    // The dealer, group and cost set here are expected on every item, whatever the unit case.
    TFood *milch = addFood("Milch", gemuese, "");
    milch->SetDealer(data.Dealers().AddNamed(QStringLiteral("Hofladen")));
    milch->SetCostPerUnit(1.25);
    int shown = 0;
    // Every round answers No to the closing question, so this counter must stay 0.
    TestSlots().Fill(PlanSlots().ShowShoppingList, [&shown] { ++shown; });
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        milch->SetCharacter(c.Character);
        milch->SetWeightPerUnit(c.WeightPerPiece);
        ScaleUnitsLoaded = c.UnitsLoaded;
        Settings.ShowShortUnitNames = c.ShortNames;
        select({node("Milch")});
        prompts.Answer(TModalResult::mrNo);
        action("mItemLebEinkaufsliste")->trigger();
        const TIngredient &item = lastShoppingItem();
        EXPECT_EQ(item.Name(), QStringLiteral("Milch"));
        EXPECT_EQ(item.Amount(), c.Amount);
        EXPECT_EQ(item.Unit(), QString::fromUtf8(c.Unit));
        EXPECT_EQ(item.Dealer(), QStringLiteral("Hofladen"));
        EXPECT_EQ(item.Group(), QStringLiteral("Gemüse"));
        EXPECT_EQ(item.Cost(), 1.25);
        EXPECT_TRUE(SameID(item.LinkID(), milch->ID()));
    }
    EXPECT_EQ(asked().last(), QStringLiteral("Die markierten Lebensmittel wurden zur Einkaufsliste hinzugefügt. Soll die "
                                             "Einkaufsliste jetzt angezeigt werden?"));
    EXPECT_EQ(shown, 0);
    // ScaleUnitsLoaded is program-wide, so it is set back for the tests that follow.
    ScaleUnitsLoaded = false;
}

// Passing false calls the handler as if no sender were present. In that case no question is asked
// and the list is shown at once.
TEST_F(FoodTableHandOffsTest, WithoutASenderNoQuestionIsAskedAndTheListShows)
{
    int shown = 0;
    TestSlots().Fill(PlanSlots().ShowShoppingList, [&shown] { ++shown; });
    open();
    select({groupNode(obst)});
    window->HandOffs().MItemLebEinkaufslisteClick(false);
    EXPECT_TRUE(prompts.Asked().isEmpty());
    EXPECT_EQ(shown, 1);
    // The group row stands for its foods.
    EXPECT_EQ(data.ShoppingList().Count(), 2);
}

// Mehl has no group and should order 500, the shop quantity, with stock 0 under a minimum of 200.
// The food windows stay registered only while `registered` lives.
TEST_F(FoodTableHandOffsTest, EmptyStocksNeedAStockListAndAddTheTickedFoods)
{
    Settings.ManageFoodStocks = true;
    const TWindowSlotScope registered = RegisterFoodWindows(WindowSlots());
    TFood *mehl = addFood("Mehl", nullptr, "");
    mehl->SetShopQuantity(500);
    mehl->SetMinStock(200);
    mehl->SetStock(0);
    data.StockList().Clear();
    open();
    // Nothing while the stock list is empty.
    window->HandOffs().MItemAnsLeereVorraeteClick();
    EXPECT_EQ(data.ShoppingList().Count(), 0);
    EXPECT_FALSE(action("mItemAnsLeereVorraete")->isEnabled());

    // The stock list was cleared above, so this always adds Mehl's copy.
    if (data.StockList().Count() == 0)
        data.StockList().AddCopy(*mehl);
    // As when the user comes back to the window.
    window->UpdateActions();
    EXPECT_TRUE(action("mItemAnsLeereVorraete")->isVisible());
    EXPECT_TRUE(action("mItemAnsLeereVorraete")->isEnabled());
    // The dialog must list exactly the one empty stock. Ticking all and adding hands Mehl on with
    // its shop quantity, 500 Gramm.
    ModalTesting::whenShown<TFoodSelectDlg>([](TFoodSelectDlg &dialog) {
        ASSERT_EQ(ControlNamed<TCheckListBox>(dialog, "clbFoods").count(), 1);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Leere Lebensmittel-Vorräte"));
        ControlNamed<QToolButton>(dialog, "sbCheckAll").click();
        ControlNamed<QPushButton>(dialog, "btnAdd").click();
    });
    prompts.Answer(TModalResult::mrNo);
    action("mItemAnsLeereVorraete")->trigger();

    ASSERT_EQ(data.ShoppingList().Count(), 1);
    EXPECT_EQ(lastShoppingItem().Name(), QStringLiteral("Mehl"));
    EXPECT_EQ(lastShoppingItem().Amount(), 500);
    EXPECT_EQ(lastShoppingItem().Unit(), QStringLiteral("Gramm"));
    EXPECT_EQ(asked().last(), QStringLiteral("Die markierten Lebensmittel wurden zur Einkaufsliste hinzugefügt. Soll die "
                                             "Einkaufsliste jetzt angezeigt werden?"));
}

// The slot overwrites `handed` on each call, so each size check sees only the last hand-off.
TEST_F(FoodTableHandOffsTest, FavouritesGetOneItemPerMarkedFood)
{
    std::vector<TShoppingItem> handed;
    TestSlots().Fill(PlanSlots().ShowFavorites, [&handed](const std::vector<TShoppingItem> &added, QWidget *) {
        handed = added;
    });
    food("Birne")->SetDealer(data.Dealers().AddNamed(QStringLiteral("Markt")));
    open();
    // Birne alone gives one item, carrying its group, its dealer "Markt" and an empty Form.
    select({node("Birne")});
    ASSERT_TRUE(action("mItemLebAlsFavorit")->isEnabled());
    action("mItemLebAlsFavorit")->trigger();
    ASSERT_EQ(handed.size(), 1U);
    EXPECT_EQ(handed[0].Name, QStringLiteral("Birne"));
    EXPECT_EQ(handed[0].Group, QStringLiteral("Obst"));
    EXPECT_EQ(handed[0].Dealer, QStringLiteral("Markt"));
    EXPECT_TRUE(handed[0].Form.isEmpty());

    // A kind row stands for its foods; the one without dealer hands an empty one.
    select({kindNode("Kernobst")});
    // Kernobst holds Birne and Äpfel, and only Birne has a dealer. Since the item order is not
    // fixed, either item may be the one with the empty dealer.
    window->HandOffs().MItemLebAlsFavoritClick();
    ASSERT_EQ(handed.size(), 2U);
    EXPECT_TRUE(handed[0].Dealer.isEmpty() || handed[1].Dealer.isEmpty());
}

// Obstsalat and Zitronenbirne contain both Birne and Zitrone, in different orders. Birnenkompott
// and Karottensalat each lack one of the two. The unlinked Salz ingredient gives the recipe filter
// something to match.
TEST_F(FoodTableHandOffsTest, ShowRecipesListsOnlyRecipesWithEveryFood)
{
    int resultsShown = 0;
    TestSlots().Fill(MainWindowSlots().ShowRecipeSearchResult, [&resultsShown] { ++resultsShown; });
    TRecipe *both = addRecipe("Obstsalat", {food("Birne"), food("Zitrone")});
    addIngredient(*both, QStringLiteral("Salz"), nullptr);
    addRecipe("Birnenkompott", {food("Birne")});
    // Hidden by the recipe filter below, listed all the same.
    addRecipe("Zitronenbirne", {food("Zitrone"), food("Birne")});
    addRecipe("Karottensalat", {food("Karotte")});
    // The Salz filter leaves only Obstsalat visible. The search result below still holds
    // Zitronenbirne, so the hand-off ignores the recipe filter.
    TRecipeFilter *filter = data.Recipes().Filter();
    filter->SetIngredients(QStringLiteral("Salz"));
    filter->SetActive(true);
    data.Recipes().ApplyFilter();
    ASSERT_EQ(data.Recipes().FilteredRecipes().size(), 1U);
    open();
    select({node("Birne"), node("Zitrone")});
    EXPECT_TRUE(action("mItemLebRezepte")->isEnabled());

    action("mItemLebRezepte")->trigger();

    EXPECT_EQ(resultRecipes(), (QStringList{QStringLiteral("Obstsalat"), QStringLiteral("Zitronenbirne")}));
    EXPECT_EQ(resultsShown, 1);
    EXPECT_TRUE(prompts.Asked().isEmpty());

    // Birne and Karotte share no recipe. A message is shown instead, and the result slot is not
    // called a second time.
    select({node("Birne"), node("Karotte")});
    window->HandOffs().MItemLebRezepteClick();
    EXPECT_EQ(asked(), QStringList{QStringLiteral("Es gibt kein Rezept, das alle markierten Lebensmittel als Zutat "
                                                  "enthält.")});
    EXPECT_EQ(resultsShown, 1);
    // A food no recipe uses lists nothing.
    select({node("\u00C4pfel")});
    EXPECT_FALSE(action("mItemLebRezepte")->isEnabled());
}

// Without the AddFoodsToRecipeEditor slot the action stays disabled. Selecting again after filling
// the slots brings it back.
TEST_F(FoodTableHandOffsTest, AddToRecipeNeedsTheRecipeEditor)
{
    open();
    select({node("Birne")});
    EXPECT_FALSE(action("mItemLebRezept")->isEnabled());
    std::vector<TFood *> handed;
    QStringList calls;
    // Returns how many foods were handed, as the slot's int result. The recorded calls show that
    // adding comes before raising the editor.
    TestSlots().Fill(RecipeSlots().AddFoodsToRecipeEditor, [&](const std::vector<TFood *> &foods) {
        handed = foods;
        calls << "add";
        return int(foods.size());
    });
    TestSlots().Fill(RecipeSlots().RaiseRecipeEditor, [&calls] { calls << "raise"; });
    select({node("Birne"), node("Karotte")});
    EXPECT_TRUE(action("mItemLebRezept")->isEnabled());
    action("mItemLebRezept")->trigger();
    // In tree order: Gemüse before Obst.
    EXPECT_EQ(handed, (std::vector<TFood *>{food("Karotte"), food("Birne")}));
    EXPECT_EQ(calls, (QStringList{"add", "raise"}));
}

// Two unlinked ingredients carry exact food names. Two linked ones carry other names. The group
// filter then hides Karotte and Zitrone, so the two commands below may act only on Birne and
// Äpfel.
TEST_F(FoodTableHandOffsTest, RelinkAndNamesTouchOnlyShownFoods)
{
    TRecipe *recipe = data.Recipes().Add();
    TIngredient *pear = addIngredient(*recipe, QStringLiteral("Birne"), nullptr);
    TIngredient *carrot = addIngredient(*recipe, QStringLiteral("Karotte"), nullptr);
    TIngredient *lemon = addIngredient(*recipe, QStringLiteral("alte Zitrone"), food("Zitrone"));
    TIngredient *apple = addIngredient(*recipe, QStringLiteral("alter Apfel"), food("\u00C4pfel"));
    open();
    // Only the group "Obst" is shown.
    ControlNamed<TOwnerDrawComboBox>(*window, "comboGroups")
        .setCurrentIndex(ControlNamed<TOwnerDrawComboBox>(*window, "comboGroups").findText(QStringLiteral("Obst")));
    window->ComboGroupsChange();
    ASSERT_EQ(shownNames(), (QStringList{QStringLiteral("\u00C4pfel"), QStringLiteral("Birne")}));
    ASSERT_EQ(pear->LinkID(), NoID);
    ASSERT_EQ(carrot->LinkID(), NoID);

    // Relinking links "Birne" by its name and marks it as a food ingredient. "Karotte" stays
    // unlinked because its food is hidden.
    prompts.Answer(TModalResult::mrOk);
    action("mItemTabZutatenVerknuepfen")->trigger();
    EXPECT_EQ(asked().last(), QStringLiteral("Sollen die Verknüpfungen von Lebensmitteln in der Lebensmitteltabelle und "
                                             "Zutaten in der Rezeptdatenbank jetzt aktualisiert werden?"));
    EXPECT_TRUE(SameID(pear->LinkID(), food("Birne")->ID()));
    EXPECT_EQ(pear->Type(), TIngredientType::Food);
    EXPECT_EQ(carrot->LinkID(), NoID);

    // Taking over names renames the ingredient linked to shown Äpfel. The one linked to hidden
    // Zitrone keeps "alte Zitrone", and the recipe list is left modified.
    prompts.Answer(TModalResult::mrOk);
    action("mItemTabNamenUebernehmen")->trigger();
    EXPECT_EQ(apple->Name(), QStringLiteral("\u00C4pfel"));
    EXPECT_EQ(lemon->Name(), QStringLiteral("alte Zitrone"));
    EXPECT_TRUE(data.Recipes().Modified());

    // Cancel changes nothing.
    prompts.Answer(TModalResult::mrCancel);
    action("mItemTabZutatenVerknuepfen")->trigger();
    EXPECT_EQ(carrot->LinkID(), NoID);
}

// After the command the table holds 5 foods: the 4 samples plus Zimt. So "birne" was matched to
// Birne despite its case and not added a second time.
TEST_F(FoodTableHandOffsTest, TakeIngredientsOverAddsTheMissingFoods)
{
    TRecipe *recipe = data.Recipes().Add();
    addIngredient(*recipe, QStringLiteral("Zimt"), nullptr);
    addIngredient(*recipe, QStringLiteral("birne"), nullptr);
    open();
    prompts.Answer(TModalResult::mrOk);
    action("mItemTabRezUebernehmen")->trigger();
    ASSERT_TRUE(food("Zimt"));
    EXPECT_EQ(data.Foods().Count(), 5);
    EXPECT_TRUE(window->Tree().FindFoodNode(*food("Zimt")).isValid());
}

// The window is put in group-filter and search mode first, so the checks show that a new table
// ends both.
TEST_F(FoodTableHandOffsTest, ANewTableKeepsTheDealersAndEndsTheSearchResult)
{
    data.Dealers().AddNamed(QStringLiteral("Markt"));
    open();
    ControlNamed<TOwnerDrawComboBox>(*window, "comboGroups")
        .setCurrentIndex(ControlNamed<TOwnerDrawComboBox>(*window, "comboGroups").findText(QStringLiteral("Obst")));
    window->ComboGroupsChange();
    data.ResultList().Add(food("Birne"));
    window->SetSearchMode(true);

    // Cancel keeps all 4 sample foods.
    prompts.Answer(TModalResult::mrCancel);
    action("mItemTabNeu")->trigger();
    EXPECT_EQ(data.Foods().Count(), 4);

    // OK clears foods and groups but keeps the one dealer. It leaves search mode, deactivates the
    // food filter and empties the tree. Only one entry is left in the group combo.
    prompts.Answer(TModalResult::mrOk);
    action("mItemTabNeu")->trigger();
    EXPECT_EQ(asked().last(), QStringLiteral("Sollen wirklich alle Lebensmittel aus der Tabelle gelöscht werden?"));
    EXPECT_EQ(data.Foods().Count(), 0);
    EXPECT_EQ(data.FoodGroups().Count(), 0);
    EXPECT_EQ(data.Dealers().Count(), 1);
    EXPECT_FALSE(window->SearchMode());
    EXPECT_FALSE(data.Foods().Filter().Active());
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*window, "comboGroups").count(), 1);
    EXPECT_EQ(window->Tree().rowCount(), 0);
}

// Switching to calories sets the setting to 1 and the scale of both the food and the recipe list.
// The joule action is unchecked at the same time.
TEST_F(FoodTableHandOffsTest, EnergyUnitAndShortUnitNamesSwitchTheProgram)
{
    Settings.CaloricScale = 0;
    ScaleUnitsLoaded = true;
    Settings.ShowShortUnitNames = false;
    open();
    action("mItemAnsBrnKalorien")->trigger();
    EXPECT_EQ(Settings.CaloricScale, 1);
    EXPECT_EQ(data.Foods().CaloricScale(), TCaloricScale::csCalories);
    EXPECT_EQ(data.Recipes().CaloricScale(), TCaloricScale::csCalories);
    EXPECT_TRUE(action("mItemAnsBrnKalorien")->isChecked());
    EXPECT_FALSE(action("mItemAnsBrnJoule")->isChecked());
    // The short-unit action is enabled only while scale units are loaded. Its check follows
    // ShowShortUnitNames.
    EXPECT_TRUE(action("mItemAnsEinheitenKuerzel")->isEnabled());
    EXPECT_FALSE(action("mItemAnsEinheitenKuerzel")->isChecked());

    action("mItemAnsEinheitenKuerzel")->trigger();
    EXPECT_TRUE(Settings.ShowShortUnitNames);
    EXPECT_TRUE(action("mItemAnsEinheitenKuerzel")->isChecked());
    action("mItemAnsBrnJoule")->trigger();
    EXPECT_EQ(Settings.CaloricScale, 0);

    // Once scale units are gone, the action is disabled and shown unchecked, even though
    // ShowShortUnitNames is still true.
    ScaleUnitsLoaded = false;
    // As when the user comes back to the window.
    window->UpdateActions();
    EXPECT_FALSE(action("mItemAnsEinheitenKuerzel")->isEnabled());
    EXPECT_FALSE(action("mItemAnsEinheitenKuerzel")->isChecked());
}

// All seven actions are disabled while their slots are empty. After filling, each is enabled and
// triggered in array order, and `opened` must show the same order.
TEST_F(FoodTableHandOffsTest, WindowCommandsNeedTheirSlots)
{
    open();
    const char *needing[] = {"mItemTabGruppen", "mItemTabHaendler", "mItemAnsEinkaufsliste", "mItemAnsErnaehrungsKalender",
                             "mItemAnsBrennwertRechner", "mItemAnsBrennwertUmrechner", "mItemTabEigenschaften"};
    window->UpdateSelectionState();
    for (const char *name : needing)
        EXPECT_FALSE(action(name)->isEnabled()) << name;

    QStringList opened;
    TestSlots().Fill(FoodSlots().EditFoodGroups, [&opened](QWidget *) {
        opened << "groups";
        return false;
    });
    TestSlots().Fill(FoodSlots().EditDealers, [&opened](QWidget *) {
        opened << "dealers";
        return false;
    });
    TestSlots().Fill(PlanSlots().ShowShoppingList, [] {});
    // The list's button triggers the list's own toggle.
    QAction shoppingList;
    shoppingList.setCheckable(true);
    QObject::connect(&shoppingList, &QAction::triggered, [&opened] { opened << "shopping list"; });
    TestSlots().Fill(PlanSlots().ShoppingListToggle, [&shoppingList] { return &shoppingList; });
    TestSlots().Fill(DietSlots().ShowDietCalendarModally, [&opened] { opened << "diet calendar"; });
    TestSlots().Fill(FoodSlots().ShowEnergyCalculator, [&opened] { opened << "calculator"; });
    // The converter and the file information must receive the food table window as their opener.
    TestSlots().Fill(MainWindowSlots().ShowEnergyConverter, [&opened, this](QWidget *opener) {
        EXPECT_EQ(opener, window.get());
        opened << "converter";
    });
    TestSlots().Fill(MainWindowSlots().ShowFoodFileInfo, [&opened, this](QWidget *opener) {
        EXPECT_EQ(opener, window.get());
        opened << "file information";
    });
    window->UpdateSelectionState();
    for (const char *name : needing) {
        ASSERT_TRUE(action(name)->isEnabled()) << name;
        action(name)->trigger();
    }
    EXPECT_EQ(opened, (QStringList{"groups", "dealers", "shopping list", "diet calendar", "calculator", "converter",
                                   "file information"}));
    EXPECT_FALSE(action("mItemAnsBrennwertRechner")->isChecked());
    // The help page of the window.
    action("mItemHlfHilfe")->trigger();
    // helpOpened records the page each help request asks for.
    EXPECT_EQ(helpOpened, QStringList{QStringLiteral("Dlg_FoodList")});
}

// The food table's calendar command leaves the calendar to its slot; its
// button follows the calendar's toggle, also when the click flipped it.
TEST_F(FoodTableHandOffsTest, TheCalendarButtonFollowsTheCalendarsToggle)
{
    // The slot checks the toggle each time it shows the calendar. The button must mirror the
    // toggle, including after a click has flipped the button's own check.
    QAction calendarToggle;
    calendarToggle.setCheckable(true);
    int shown = 0;
    TestSlots().Fill(DietSlots().DietCalendarToggle, [&calendarToggle] { return &calendarToggle; });
    TestSlots().Fill(DietSlots().ShowDietCalendarModally, [&] {
        ++shown;
        calendarToggle.setChecked(true);
    });
    open();
    QAction *button = action("mItemAnsErnaehrungsKalender");
    button->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(button->isChecked());
    // A second trigger would uncheck a plain checkable action. Here the button stays checked
    // because the toggle was checked again.
    button->trigger();
    EXPECT_EQ(shown, 2) << "an open calendar comes to the front";
    EXPECT_TRUE(button->isChecked());
    calendarToggle.setChecked(false);
    EXPECT_FALSE(button->isChecked());
    // Both lambdas capture locals of this test by reference, so the slots are emptied before those
    // locals go.
    DietSlots().ShowDietCalendarModally = nullptr;
    DietSlots().DietCalendarToggle = nullptr;
}

// The enabled states of the export and hand-off items over the selections, in
// the menus and the popup.
TEST_F(FoodTableHandOffsTest, EnableStatesFollowTheSelection)
{
    // Filled so the recipe and favourite actions can become enabled. The Kompott recipe makes
    // Birne usable for ShowRecipes, while Zitrone is not.
    TestSlots().Fill(RecipeSlots().AddFoodsToRecipeEditor, [](const std::vector<TFood *> &foods) { return int(foods.size()); });
    TestSlots().Fill(PlanSlots().ShowFavorites, [](const std::vector<TShoppingItem> &, QWidget *) {});
    addRecipe("Kompott", {food("Birne")});
    open();
    struct Case {
        const char *What;
        QList<QModelIndex> Selected;
        bool ExportSelected, PopupExport, ToRecipe, ToShoppingList, Favourite, ShowRecipes;
    };
    // Kind or group rows alone enable no hand-off. A food together with its group enables only
    // exporting the selection. Two foods turn off favourite and lookup, but still allow the recipe
    // search.
    const Case cases[] = {
        {"none", {}, false, false, false, false, false, false},
        {"one food", {node("Birne")}, true, true, true, true, true, true},
        {"one unused food", {node("Zitrone")}, true, true, true, true, true, false},
        {"one kind", {kindNode("Kernobst")}, false, false, false, false, false, false},
        {"one group", {groupNode(obst)}, false, false, false, false, false, false},
        {"a food with its group", {groupNode(obst), node("Birne")}, true, false, false, false, false, false},
        {"two foods", {node("Birne"), node("Zitrone")}, true, true, true, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        select(c.Selected);
        EXPECT_EQ(action("mItemLebEinkaufsliste")->isEnabled(), c.ToShoppingList);
        EXPECT_EQ(action("mItemLebRezepte")->isEnabled(), c.ShowRecipes);
        EXPECT_TRUE(menu("menuListExport")->isEnabled());
        EXPECT_EQ(action("mItemLstExpAusgewaehlte")->isEnabled(), c.ExportSelected);
        EXPECT_TRUE(action("mItemLstExpAlle")->isEnabled());
        EXPECT_TRUE(action("mItemLstExpAngezeigte")->isEnabled());
        EXPECT_EQ(action("mItemLebRezept")->isEnabled(), c.ToRecipe);
        EXPECT_EQ(action("mItemLebAlsFavorit")->isEnabled(), c.Favourite);
        EXPECT_EQ(action("mItemLebNachschlagen")->isEnabled(), c.Favourite);

        // The popup must report the same states as the main menu, while its export submenu follows
        // PopupExport.
        openPopup();
        EXPECT_EQ(menu("popupExport")->isEnabled(), c.PopupExport);
        EXPECT_EQ(action("mItemLebRezept")->isEnabled(), c.ToRecipe);
        EXPECT_EQ(action("mItemLebEinkaufsliste")->isEnabled(), c.ToShoppingList);
        EXPECT_EQ(action("mItemLebAlsFavorit")->isEnabled(), c.Favourite);
        EXPECT_EQ(action("mItemLebRezepte")->isEnabled(), c.ShowRecipes);
        closePopup();
    }
    // An empty tree offers no export.
    data.Foods().Clear();
    window->FillFoodList(false);
    EXPECT_FALSE(menu("menuListExport")->isEnabled());
}

// The entries the main window and the recipe editor call, as they call them.
TEST_F(FoodTableHandOffsTest, EntriesOfTheOtherWindows)
{
    open();
    // The recipe editor focuses a food and edits it.
    window->FocusFood(food("Karotte"));
    QString shownName;
    ModalTesting::whenShown<TFoodEditDlg>([&shownName](TFoodEditDlg &editor) {
        shownName = ControlNamed<QComboBox>(editor, "comboName").currentText();
        editor.reject();
    });
    window->MItemLebBearbeitenClick();
    EXPECT_EQ(shownName, QStringLiteral("Karotte"));

    // A result list through ClearList, SetSearchMode and FillFoodList.
    data.ResultList().Clear();
    data.ResultList().Add(food("Zitrone"));
    window->ClearList();
    EXPECT_EQ(window->Tree().rowCount(), 0);
    window->SetSearchMode(true);
    window->FillFoodList(false);
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Zitrone")});
    std::vector<TFood *> collected;
    select({node("Zitrone")});
    EXPECT_EQ(window->CollectFoods(collected), 1);
    window->SetSearchMode(false);
    EXPECT_EQ(shownNames().size(), 4);

    // The file information with only the food table's panel.
    int infos = 0;
    TestSlots().Fill(MainWindowSlots().ShowFoodFileInfo, [&infos](QWidget *) { ++infos; });
    window->MItemTabEigenschaftenClick();
    EXPECT_EQ(infos, 1);
}

// The recipe editor shows an ingredient's food alone in the food table.
TEST_F(FoodTableHandOffsTest, TheFoodTableShowsOneFoodAsItsSearchResult)
{
    // While holder exists, both FoodSlots entries are filled. Showing Karotte brings up its window
    // in search mode with that single food focused.
    TFoodTableWindow holder(data);
    ASSERT_TRUE(FoodSlots().ShowFoodInFoodTable);
    ASSERT_TRUE(FoodSlots().ShowEmptyStocks);
    FoodSlots().ShowFoodInFoodTable(*food("Karotte"));
    TFoodListDlg &shown = *holder.Window();
    EXPECT_TRUE(shown.isVisible());
    EXPECT_TRUE(shown.SearchMode());
    EXPECT_EQ(shown.ShownCount(), 1);
    EXPECT_EQ(shown.GetFocusedFood(), food("Karotte"));
}

} // namespace
