// Handing the marked foods to the recipe editor, the main window's recipe list,
// the shopping list and the favourites, and the windows of the "Ansicht" menu.
#include "foods/FoodListDlg.h"

#include "foods/FoodTreeView.h"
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
#include "util/WindowServices.h"

#include <QAction>
#include <QEventLoop>
#include <QMenu>
#include <QPointer>

#include <map>

namespace {

// The amount a shopping item gets from the table when its food has no weight per unit.
constexpr double DefaultShoppingAmount = 100;
// The item keeps at most this much of a dealer's name.
constexpr int DealerNameWidth = 80;

// Null when services is null or is not a widget.
template <typename Services>
QWidget *windowOf(Services *services)
{
    return dynamic_cast<QWidget *>(services);
}

bool isFluid(const TFood &food)
{
    return food.Character() == TSubstanceCharacter::chFluid;
}

// The foods' positions by identifier, for one pass over many ingredients.
class TFoodPositions
{
public:
    // The multimap keeps repeated identifiers; each food maps to its position in the given vector,
    // e.g. foods with IDs 12 and 30 give {12:0, 30:1}.
    explicit TFoodPositions(const std::vector<TFood *> &foods)
    {
        for (std::size_t i = 0; i < foods.size(); ++i)
            m_positions.emplace(foods[i]->ID(), int(i));
    }
    // Only keys within 1e-9 of id are scanned, each confirmed with SameID; the first match in key
    // order wins, -1 when none matches.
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

// Each position is marked at most once, so a food used twice in a recipe counts once; the scan
// stops when all are found. Example: two selected foods and a recipe with only the first leave
// missing at 1, so false.
bool usesAll(const TRecipe &recipe, const TFoodPositions &positions, std::size_t count)
{
    std::vector<bool> found(count, false);
    std::size_t missing = count;
    for (int i = 0; i < recipe.IngredientCount() && missing > 0; ++i) {
        const TIngredient &ingredient = *recipe.GetIngredient(i);
        if (ingredient.Type() != TIngredientType::Food)
            continue;
        const int position = positions.Find(ingredient.LinkID());
        if (position >= 0 && !found[std::size_t(position)]) {
            found[std::size_t(position)] = true;
            --missing;
        }
    }
    return missing == 0;
}

} // namespace

// Needs the editor slot and at least one collected food; the editor is raised afterwards when that
// slot exists.
void TFoodListDlg::MItemLebRezeptClick()
{
    const TWindowSlots &slots = WindowSlots();
    std::vector<TFood *> foods;
    if (!slots.Recipes.AddFoodsToRecipeEditor || CollectFoods(foods) == 0)
        return;
    slots.Recipes.AddFoodsToRecipeEditor(foods);
    if (slots.Recipes.RaiseRecipeEditor)
        slots.Recipes.RaiseRecipeEditor();
}

// A recipe enters the cleared result list only if it contains every selected food; the main window
// then refills its list if it already searches, or switches to search mode.
void TFoodListDlg::MItemLebRezepteClick()
{
    const std::vector<TFood *> foods = FoodsOfSelectedFoodNodes();
    if (foods.empty())
        return;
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
    TMainWindowServices *main = WindowServices().MainWindow;
    if (!main)
        return;
    if (main->SearchMode())
        main->FillRecipeList(false);
    else
        main->SetSearchMode(true);
}

// From stocks the form is cleared, the group is not set, short names are never used and no default
// amount is set. Amount order: shop quantity (stocks only), weight per unit, then 100 for table
// foods.
void TFoodListDlg::addToShoppingList(const std::vector<TFood *> &foods, bool fromStocks)
{
    const bool shortNames = !fromStocks && ScaleUnitsLoaded && Settings.ShowShortUnitNames;
    TIngredientList &list = m_data.ShoppingList();
    for (TFood *food : foods) {
        TIngredient *item = list.Add();
        item->SetName(food->Name());
        if (fromStocks)
            item->SetForm(QString());
        item->SetDealer(food->DealerName().left(DealerNameWidth));
        item->SetFood(*food);
        if (!fromStocks)
            item->SetGroup(food->GroupName());
        const double shopAmount = fromStocks && food->ShopQuantity() > 0 ? food->ShopQuantity() : 0;
        if (shopAmount > 0)
            item->SetAmount(shopAmount);
        else if (food->WeightPerUnit() > 0)
            item->SetAmount(food->WeightPerUnit());
        else if (!fromStocks)
            item->SetAmount(DefaultShoppingAmount);
        if (shortNames)
            item->SetUnit(isFluid(*food) ? QStringLiteral("ml") : QStringLiteral("g"));
        else
            item->SetUnit(isFluid(*food) ? QStringLiteral("Milliliter") : QStringLiteral("Gramm"));
        item->SetCost(food->CostPerUnit());
    }
}

// Without asking, the list is always shown.
bool TFoodListDlg::askToShowShoppingList(bool asked)
{
    if (!asked)
        return true;
    return PromptService().Ask(QStringLiteral("Die markierten Lebensmittel wurden zur Einkaufsliste hinzugefügt. Soll "
                                              "die Einkaufsliste jetzt angezeigt werden?"))
           == TModalResult::mrYes;
}

void TFoodListDlg::MItemLebEinkaufslisteClick(bool asked)
{
    std::vector<TFood *> foods;
    if (CollectFoods(foods) == 0)
        return;
    addToShoppingList(foods, false);
    if (askToShowShoppingList(asked))
        MItemAnsEinkaufslisteClick(false);
}

// With toggle set, an open window is closed; otherwise an existing window is refilled and raised,
// and only with no window does the slot create one.
void TFoodListDlg::MItemAnsEinkaufslisteClick(bool toggle)
{
    QWidget *window = windowOf(WindowServices().ShoppingList);
    if (window && toggle) {
        window->close();
        return;
    }
    if (window) {
        WindowServices().ShoppingList->FillList(m_data.ShoppingList());
        window->show();
        window->raise();
        return;
    }
    if (WindowSlots().Plans.ShowShoppingList)
        WindowSlots().Plans.ShowShoppingList();
}

// ticked holds positions in the food table; positions for which Items gives null are skipped.
void TFoodListDlg::MItemAnsLeereVorraeteClick()
{
    if (m_data.StockList().Count() == 0 || !WindowSlots().Foods.ChooseEmptyStockFoods)
        return;
    std::vector<int> ticked;
    WindowSlots().Foods.ChooseEmptyStockFoods(false, ticked, this);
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

// Each favourite carries name, group and dealer, with an empty fourth field.
void TFoodListDlg::MItemLebAlsFavoritClick()
{
    std::vector<TFood *> foods;
    if (!WindowSlots().Plans.ShowFavorites || CollectFoods(foods) == 0)
        return;
    std::vector<TShoppingItem> items;
    for (const TFood *food : foods)
        items.push_back({food->Name(), food->GroupName(), food->DealerName(), QString()});
    WindowSlots().Plans.ShowFavorites(items, this);
}

// A calendar that is already open only comes to the front. A new one is shown by the slot, then
// hidden and shown again as application-modal, since Qt applies a modality change only to a hidden
// window; the local loop runs until the calendar is destroyed.
void TFoodListDlg::MItemAnsErnaehrungsKalenderClick()
{
    const auto &show = WindowSlots().Diet.ShowDietCalendar;
    if (QWidget *open = windowOf(WindowServices().DietCalendar)) {
        // The main window uses the open calendar, so it only comes to the front.
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    if (!show)
        return;
    show();
    QPointer<QWidget> calendar = windowOf(WindowServices().DietCalendar);
    if (!calendar)
        return;
    // Modal until it closes, which frees it.
    calendar->hide();
    calendar->setWindowModality(Qt::ApplicationModal);
    calendar->show();
    QEventLoop loop;
    connect(calendar, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

void TFoodListDlg::MItemAnsBrennwertRechnerClick()
{
    if (WindowSlots().Foods.ShowEnergyCalculator)
        WindowSlots().Foods.ShowEnergyCalculator();
}

void TFoodListDlg::MItemAnsBrennwertUmrechnerClick()
{
    if (WindowSlots().Main.ShowEnergyConverter)
        WindowSlots().Main.ShowEnergyConverter(this);
}

void TFoodListDlg::MItemAnsBrnJouleClick(int tag)
{
    // Tag 1 selects calories; any other tag selects joule.
    m_data.SetEnergyUnit(tag == 1 ? TCaloricScale::csCalories : TCaloricScale::csJoule);
    RepaintFoodTree();
}

void TFoodListDlg::MItemAnsEinheitenKuerzelClick()
{
    // The short-name setting is flipped through m_data, then the tree is repainted.
    m_data.SetShortUnitNames(!Settings.ShowShortUnitNames);
    RepaintFoodTree();
}
