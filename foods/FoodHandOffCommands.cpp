/*
 * Commands that pass the foods marked in the food table to other windows, and that open the other
 * windows the food table can reach. The constructor makes one action per Id with this object as
 * the command owner. UpdateStates enables each action from the current selection and from whether
 * the target window's slot function is set, and the handlers test each slot they call directly
 * before using it. Collected foods are added to the data's shopping list, matched against all
 * recipes into the data's result list, or handed to the recipe editor or the favourites.
 */
#include "foods/FoodHandOffCommands.h"

#include "foods/FoodListDlg.h"

#include "foods/FoodTreeModel.h"
#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "store/ResultList.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/SlotToggle.h"
#include "util/slots/DietSlots.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/MainSlots.h"
#include "util/slots/PlanSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QMenu>

#include <map>

namespace {

// Amount given to a food added from the table when it has no positive weight per unit.
constexpr double DefaultShoppingAmount = 100;
// The item keeps at most this much of a dealer's name.
constexpr int DealerNameWidth = 80;

// Decides between millilitres and grams for a shopping item's unit.
bool isFluid(const TFood &food)
{
    return food.Character() == TSubstanceCharacter::chFluid;
}

// The foods' positions by identifier, for one pass over many ingredients.
class TFoodPositions
{
public:
    // Maps each food's ID to its index in the vector; the multimap keeps entries that share a key.
    explicit TFoodPositions(const std::vector<TFood *> &foods)
    {
        for (std::size_t i = 0; i < foods.size(); ++i)
            m_positions.emplace(foods[i]->ID(), int(i));
    }
    // Scans the keys within 1e-9 of id and returns the index of the first one that SameID accepts,
    // or -1 when there is none.
    [[nodiscard]] int Find(TItemID id) const
    {
        constexpr double Window = 1e-9;
        const auto end = m_positions.upper_bound(id + Window);
        for (auto it = m_positions.lower_bound(id - Window); it != end; ++it) {
            if (SameID(it->first, id))
                return it->second;
        }
        return -1;
    }

private:
    std::multimap<TItemID, int> m_positions;
};

// True when each of the count foods appears as a food-type ingredient of the recipe. Example: with
// A and B marked, a recipe whose ingredients are A, a non-food entry and A again finds only A.
// That leaves missing at 1, so the recipe fails.
bool usesAll(const TRecipe &recipe, const TFoodPositions &positions, std::size_t count)
{
    std::vector<bool> found(count, false);
    std::size_t missing = count;
    // The loop stops as soon as every food has been found.
    for (int i = 0; i < recipe.IngredientCount() && missing > 0; ++i) {
        const TIngredient &ingredient = *recipe.GetIngredient(i);
        if (ingredient.Type() != TIngredientType::Food)
            continue;
        const int position = positions.Find(ingredient.LinkID());
        // A food used twice counts only once, so missing falls only for distinct foods.
        if (position >= 0 && !found[std::size_t(position)]) {
            found[std::size_t(position)] = true;
            --missing;
        }
    }
    return missing == 0;
}

} // namespace

// With the window as its QObject parent, this object is deleted together with the window.
TFoodHandOffCommands::TFoodHandOffCommands(TFoodListDlg &window, TData &data)
    : QObject(&window), m_window(window), m_data(data)
{
    using C = TFoodHandOffCommands;
    const auto T = [](const char *utf8) { return QString::fromUtf8(utf8); };
    const auto make = [this](Id id, const TActionLook &look, auto command) {
        return m_actions.Make(&m_window, id, look, this, command);
    };
    make(Id::MItemLebRezept,
         {T("Zum Rezept hinzufügen"), T("Die ausgewählten Lebensmittel zum aktuellen Rezept hinzufügen"),
          Qt::Key_F6},
         &C::MItemLebRezeptClick);
    // Runs the same handler as the entry above but has no shortcut, so F6 belongs only to
    // MItemLebRezept.
    make(Id::MItemListeRezept,
         {T("Zum Rezept hinzufügen.."),
          T("Die ausgewählten Lebensmittel zum aktuellen Rezept hinzufügen")},
         &C::MItemLebRezeptClick);
    // From the toolbar and the menu, the user is always asked before the list is shown.
    make(Id::MItemLebEinkaufsliste,
         {T("Zur Einkaufsliste hinzufügen"),
          T("Die ausgewählten Lebensmittel zur Einkaufsliste hinzufügen"), Qt::Key_F5},
         [this] { MItemLebEinkaufslisteClick(true); });
    make(Id::MItemLebAlsFavorit, {T("Als Favorit speichern")}, &C::MItemLebAlsFavoritClick);
    make(Id::MItemLebRezepte,
         {T("Rezepte anzeigen"), T("Alle Rezepte auflisten, die dieses Lebensmittel enthalten"),
          QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R)},
         &C::MItemLebRezepteClick);
    make(Id::MItemAnsEinkaufsliste,
         {T("Einkaufsliste.."), T("Die aktuelle Einkaufsliste anzeigen"),
          QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E)},
         [this] {
             // Toggling can close an open list, so the states are refreshed right after.
             MItemAnsEinkaufslisteClick(true);
             UpdateStates();
         })
        ->setCheckable(true);
    make(Id::MItemAnsLeereVorraete,
         {T("Leere Vorräte.."), {}, QKeySequence(Qt::ALT | Qt::Key_V)},
         &C::MItemAnsLeereVorraeteClick);
    make(Id::MItemAnsErnaehrungsKalender,
         {T("Ernährungs-Kalender.."),
          T("Den Ernährungs-Kalender einer ausgewählten Person anzeigen"), QKeySequence(Qt::ALT | Qt::Key_K)},
         [this] {
             MItemAnsErnaehrungsKalenderClick();
             UpdateStates();
         })
        ->setCheckable(true);
    make(Id::MItemAnsBrennwertRechner,
         {T("Brennwert-Rechner.."), T("Berechnung des Brennwerts einer Liste von Lebensmitteln")},
         [this] {
             // The item is unchecked straight after opening, so this checkable item never stays
             // checked.
             MItemAnsBrennwertRechnerClick();
             m_actions[Id::MItemAnsBrennwertRechner]->setChecked(false);
         })
        ->setCheckable(true);
    make(Id::MItemAnsBrennwertUmrechner, {T("Brennwert-Umrechner..")},
         &C::MItemAnsBrennwertUmrechnerClick);
    // The shopping list's and the calendar's buttons follow those windows' own toggles.
    FollowSlotToggle(*m_actions[Id::MItemAnsEinkaufsliste], PlanSlots().ShoppingListToggle);
    FollowSlotToggle(*m_actions[Id::MItemAnsErnaehrungsKalender], DietSlots().DietCalendarToggle);
}

void TFoodHandOffCommands::UpdateStates()
{
    const QModelIndexList rows = m_window.SelectedNodes();
    const TFoodTreeModel &tree = m_window.Tree();
    // Only the first selected row decides whether the food commands apply. rows.first() is read
    // below only after firstIsFood has ruled out an empty selection.
    const bool firstIsFood = !rows.isEmpty() && tree.KindOf(rows.first()) == TFoodNodeKind::Food;
    for (const Id toRecipe : {Id::MItemLebRezept, Id::MItemListeRezept})
        m_actions[toRecipe]->setEnabled(firstIsFood && RecipeSlots().AddFoodsToRecipeEditor);
    m_actions[Id::MItemLebEinkaufsliste]->setEnabled(firstIsFood);
    // Only a food that some recipe uses can list recipes.
    m_actions[Id::MItemLebRezepte]->setEnabled(firstIsFood && tree.Checked(rows.first()));
    // Saving as a favourite needs exactly one selected row, and it must be a food.
    m_actions[Id::MItemLebAlsFavorit]->setEnabled(rows.size() == 1 && firstIsFood && PlanSlots().ShowFavorites);
    m_actions[Id::MItemAnsEinkaufsliste]->setEnabled(bool(PlanSlots().ShowShoppingList));
    m_actions[Id::MItemAnsErnaehrungsKalender]->setEnabled(bool(DietSlots().ShowDietCalendarModally));
    m_actions[Id::MItemAnsBrennwertRechner]->setEnabled(bool(FoodSlots().ShowEnergyCalculator));
    m_actions[Id::MItemAnsBrennwertUmrechner]->setEnabled(bool(MainWindowSlots().ShowEnergyConverter));
    // The empty-stock entry is hidden unless stocks are managed. It is enabled only with a
    // non-empty stock list and a chooser slot.
    m_actions[Id::MItemAnsLeereVorraete]->setVisible(Settings.ManageFoodStocks);
    m_actions[Id::MItemAnsLeereVorraete]->setEnabled(m_data.StockList().Count() > 0 && FoodSlots().ChooseEmptyStockFoods);
}

// Does nothing without a recipe-editor slot or when CollectFoods gathers no food; raising the
// editor afterwards is optional.
void TFoodHandOffCommands::MItemLebRezeptClick()
{
    std::vector<TFood *> foods;
    if (!RecipeSlots().AddFoodsToRecipeEditor || m_window.CollectFoods(foods) == 0)
        return;
    RecipeSlots().AddFoodsToRecipeEditor(foods);
    if (RecipeSlots().RaiseRecipeEditor)
        RecipeSlots().RaiseRecipeEditor();
}

void TFoodHandOffCommands::MItemLebRezepteClick()
{
    const std::vector<TFood *> foods = m_window.FoodsOfSelectedFoodNodes();
    if (foods.empty())
        return;
    // The shared result list is cleared first, so it ends up holding only recipes that use every
    // marked food. The main window's search-result slot then shows it.
    TResultList &result = m_data.ResultList();
    result.Clear();
    const TFoodPositions positions(foods);
    TRecipeList &recipes = m_data.Recipes();
    for (int i = 0; i < recipes.Count(); ++i) {
        if (usesAll(*recipes.Items(i), positions, foods.size()))
            result.Add(recipes.Items(i));
    }
    if (result.IsEmpty()) {
        PromptService().ShowError(
            QStringLiteral("Es gibt kein Rezept, das alle markierten Lebensmittel als Zutat enthält."));
        return;
    }
    if (MainWindowSlots().ShowRecipeSearchResult)
        MainWindowSlots().ShowRecipeSearchResult();
}

// Appends one shopping item per food to the data's shopping list. fromStocks marks foods chosen
// from empty stocks: they get an empty form and no group, and only they use the shop quantity.
void TFoodHandOffCommands::addToShoppingList(const std::vector<TFood *> &foods, bool fromStocks)
{
    // Short unit names apply only to foods taken from the table, and only when scale units are
    // loaded and the setting is on.
    const bool shortNames = !fromStocks && ScaleUnitsLoaded && Settings.ShowShortUnitNames;
    TIngredientList &list = m_data.ShoppingList();
    for (TFood *food : foods) {
        TIngredient *item = list.Add();
        item->SetName(food->Name());
        if (fromStocks)
            item->SetForm(QString());
        // Dealer names longer than 80 characters are cut to their first 80.
        item->SetDealer(food->DealerName().left(DealerNameWidth));
        item->SetFood(*food);
        if (!fromStocks)
            item->SetGroup(food->GroupName());
        // Examples: a stock food with shop quantity 500 gets 500. A table food with weight per
        // unit 250 gets 250. A table food with neither gets 100. A stock food with neither keeps
        // the amount the new item already had.
        const double shopAmount = fromStocks && food->ShopQuantity() > 0 ? food->ShopQuantity() : 0;
        if (shopAmount > 0)
            item->SetAmount(shopAmount);
        else if (food->WeightPerUnit() > 0)
            item->SetAmount(food->WeightPerUnit());
        else if (!fromStocks)
            item->SetAmount(DefaultShoppingAmount);
        // Fluids get ml or Milliliter, and everything else gets g or Gramm.
        if (shortNames)
            item->SetUnit(isFluid(*food) ? QStringLiteral("ml") : QStringLiteral("g"));
        else
            item->SetUnit(isFluid(*food) ? QStringLiteral("Milliliter") : QStringLiteral("Gramm"));
        item->SetCost(food->CostPerUnit());
    }
}

// A call that does not ask always goes on to show the list; an asked call shows it only after a
// Yes.
bool TFoodHandOffCommands::askToShowShoppingList(bool asked)
{
    if (!asked)
        return true;
    return PromptService().Ask(QStringLiteral("Die markierten Lebensmittel wurden zur Einkaufsliste hinzugefügt. Soll "
                                              "die Einkaufsliste jetzt angezeigt werden?"))
           == TModalResult::mrYes;
}

// Nothing is added when no food is collected. Showing goes through
// MItemAnsEinkaufslisteClick(false), which calls ShowShoppingList instead of the toggle.
void TFoodHandOffCommands::MItemLebEinkaufslisteClick(bool asked)
{
    std::vector<TFood *> foods;
    if (m_window.CollectFoods(foods) == 0)
        return;
    addToShoppingList(foods, false);
    if (askToShowShoppingList(asked))
        MItemAnsEinkaufslisteClick(false);
}

void TFoodHandOffCommands::MItemAnsEinkaufslisteClick(bool toggle)
{
    if (toggle)
        TriggerSlotToggle(PlanSlots().ShoppingListToggle);
    else if (PlanSlots().ShowShoppingList)
        PlanSlots().ShowShoppingList();
}

// Returns early when there are no stocks or no chooser slot. The chooser fills ticked with
// positions in the food list. Positions without a food are dropped, and nothing is added when none
// remain. The user is always asked here before the list is shown.
void TFoodHandOffCommands::MItemAnsLeereVorraeteClick()
{
    if (m_data.StockList().Count() == 0 || !FoodSlots().ChooseEmptyStockFoods)
        return;
    std::vector<int> ticked;
    FoodSlots().ChooseEmptyStockFoods(false, ticked, &m_window);
    std::vector<TFood *> foods;
    for (const int position : ticked) {
        if (TFood *food = m_data.Foods().Items(position))
            foods.push_back(food);
    }
    if (foods.empty())
        return;
    addToShoppingList(foods, true);
    if (askToShowShoppingList(true))
        MItemAnsEinkaufslisteClick(false);
}

// Passes one shopping item per food to the favourites window, made from the food's name, group and
// dealer with an empty fourth field.
void TFoodHandOffCommands::MItemLebAlsFavoritClick()
{
    std::vector<TFood *> foods;
    if (!PlanSlots().ShowFavorites || m_window.CollectFoods(foods) == 0)
        return;
    std::vector<TShoppingItem> items;
    for (const TFood *food : foods)
        items.push_back({food->Name(), food->GroupName(), food->DealerName(), QString()});
    PlanSlots().ShowFavorites(items, &m_window);
}

void TFoodHandOffCommands::MItemAnsErnaehrungsKalenderClick()
{
    if (DietSlots().ShowDietCalendarModally)
        DietSlots().ShowDietCalendarModally();
}

void TFoodHandOffCommands::MItemAnsBrennwertRechnerClick()
{
    if (FoodSlots().ShowEnergyCalculator)
        FoodSlots().ShowEnergyCalculator();
}

// Unlike the calculator and calendar slots, the converter slot receives the window.
void TFoodHandOffCommands::MItemAnsBrennwertUmrechnerClick()
{
    if (MainWindowSlots().ShowEnergyConverter)
        MainWindowSlots().ShowEnergyConverter(&m_window);
}
