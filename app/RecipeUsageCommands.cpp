/*
 * Runs the main window's commands that set, clear or edit the cooking dates of the marked recipes
 * and add them to the shopping list or meal plan, each on the recipes from
 * TRecipeCommands::markedRecipes. The constructor puts the actions into the recipe menu and the
 * list popup, builds the Zubereitet sub-menu, and fills two main-window slots that call the
 * shopping-list and meal-plan commands with ask false. Date changes go through SetLastUsed, some
 * inside a TUpdateBracket on the recipe list, and end in afterBatch(true). TEmptyStockReport
 * compares stock counts before and after, so used-up foods are reported once.
 */
#include "app/RecipeUsageCommands.h"

#include "app/RecMainForm.h"
#include "app/RecipeCommands.h"
#include "app/RecipeListView.h"
#include "controls/ShoppingListOffer.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "store/BusyCursor.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/MainSlots.h"
#include "util/slots/PlanSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// The day that the plan's LastDate and the MealPlanTargetDay slot are compared with to mean no
// day; the meal-plan command then falls back to today or to the day after the plan's last.
constexpr std::int32_t NoPlanDay = -50000;

// Lists the foods that this command's bookings used up, once for all recipes.
class TEmptyStockReport {
public:
    // Takes the stock list's count when built, so it must be made before the bookings it reports
    // on; one made afterwards would see no growth.
    explicit TEmptyStockReport(const TData &data) : m_before(data.StockList().Count()) {}

    void Show(TData &data) const
    {
        // Only growth counts: 12 entries before and 14 after shows the warning once, 12 and 12
        // shows nothing, and stock management and the warnings must both be on.
        if (Settings.ManageFoodStocks && Settings.EmptyStockWarnings && data.StockList().Count() > m_before)
            data.ShowEmptyStockWarning(true);
    }

private:
    int m_before;
};

void repaintFoodTable()
{
    if (FoodSlots().RepaintFoodTable)
        FoodSlots().RepaintFoodTable();
}

} // namespace

// A child of the window, so Qt deletes it with the window; m_slotScope empties the two slots
// filled here when this object is destroyed.
TRecipeUsageCommands::TRecipeUsageCommands(TRecMainForm &window, TData &data, TRecipeCommands &commands)
    : QObject(&window), m_window(window), m_data(data), m_commands(commands), m_list(window.RecipeList())
{
    createActions();
    m_slotScope.Fill(MainWindowSlots().AddMarkedToShoppingList, [this] { MItemRezEinkaufslisteClick(false); });
    m_slotScope.Fill(MainWindowSlots().AddMarkedToMealPlan, [this] { MItemRezSpeiseplanClick(false); });
}

TRecipeUsageCommands::~TRecipeUsageCommands() = default;

// Both shopping-list actions run the same command with ask true. The today action keeps its
// connection and becomes the first entry of a new sub-menu placed where it stood.
void TRecipeUsageCommands::createActions()
{
    using A = TMainAction;
    QMenu *recipeMenu = m_window.Menu(TMainMenu::Rez);
    QMenu *popup = m_window.Menu(TMainMenu::Liste);
    QAction *today = m_window.Action(A::MItemRezZubHeute);
    ConnectActionCommand(today, this, &TRecipeUsageCommands::MItemRezZubHeuteClick);
    for (const A shoppingList : {A::MItemRezEinkaufsliste, A::MItemListeEinkaufsliste})
        ConnectActionCommand(m_window.Action(shoppingList), this, [this] { MItemRezEinkaufslisteClick(true); });
    ConnectActionCommand(m_window.Action(A::MItemRezSpeiseplan), this, [this] { MItemRezSpeiseplanClick(true); });

    // "Heute" moves from the menus into the sub-menu; its button stays.
    m_cookedMenu = new QMenu(QStringLiteral("&Zubereitet"), &m_window);
    QMenu *cooked = m_cookedMenu;
    cooked->setObjectName(QStringLiteral("mItemRezZubereitet"));
    // The sub-menu is inserted before today is removed, because today marks the place of the
    // insertion; the one QMenu object appears in both menus.
    for (QMenu *menu : {recipeMenu, popup}) {
        menu->insertMenu(today, cooked);
        menu->removeAction(today);
    }
    cooked->addAction(today);
    QAction *history
        = m_window.MakeCommand(A::MItemRezZubHistorie, {QStringLiteral("&Datum auswählen..")});
    ConnectActionCommand(history, this, &TRecipeUsageCommands::MItemRezZubHistorieClick);
    cooked->addAction(history);
    QAction *clear = m_window.MakeCommand(A::MItemRezZubLoeschen, {QStringLiteral("Datum &löschen")});
    ConnectActionCommand(clear, this, &TRecipeUsageCommands::MItemRezZubLoeschenClick);
    cooked->addAction(clear);
}

// Reads the selection on each call: with the recipe log off, several rows, or a group or kind row,
// the history command chooses one date instead.
bool TRecipeUsageCommands::historyMode() const
{
    const std::vector<TRecipeListView::Node *> selected = m_list.SelectedNodes();
    return Settings.LogRecipes && selected.size() == 1 && selected.front()->Data.Kind == TRecipeNodeKind::Recipe;
}

// The history command also needs the AskUsageDates slot, which both of its paths call; its text
// and status tip follow historyMode.
void TRecipeUsageCommands::UpdateStates()
{
    const bool marked = !m_list.SelectedNodes().empty();
    m_cookedMenu->menuAction()->setEnabled(marked);
    QAction *history = m_window.Action(TMainAction::MItemRezZubHistorie);
    const bool editHistory = historyMode();
    history->setText(editHistory ? QStringLiteral("&Historie..") : QStringLiteral("&Datum auswählen.."));
    history->setStatusTip(editHistory ? QStringLiteral("Die Verwendungsdaten des markierten Rezepts bearbeiten")
                                      : QStringLiteral("Ein Verwendungsdatum für die markierten Rezepte auswählen"));
    history->setEnabled(marked && bool(RecipeSlots().AskUsageDates));
    m_window.Action(TMainAction::MItemRezZubLoeschen)->setEnabled(marked);
}

// Cooking dates.

void TRecipeUsageCommands::MItemRezZubHeuteClick()
{
    const std::vector<TRecipe *> recipes = m_commands.markedRecipes();
    if (recipes.empty())
        return;
    TBusyCursor busy;
    const TEmptyStockReport report(m_data);
    // Each recipe's booking stays silent; the used-up foods are listed once at the end.
    const bool warnings = Settings.EmptyStockWarnings;
    Settings.EmptyStockWarnings = false;
    // One time stamp for all recipes. Unlike chooseDate, no update bracket is held, so each change
    // goes through the list's own last-used handling.
    const double now = Clock::now();
    for (TRecipe *recipe : recipes)
        recipe->SetLastUsed(now);
    m_commands.afterBatch(true);
    // Restored before Show, which reads the same setting, so the user's own choice decides whether
    // the used-up foods are listed.
    Settings.EmptyStockWarnings = warnings;
    report.Show(m_data);
}

void TRecipeUsageCommands::MItemRezZubHistorieClick()
{
    const std::vector<TRecipe *> recipes = m_commands.markedRecipes();
    if (!RecipeSlots().AskUsageDates || recipes.empty())
        return;
    // historyMode reads the view's selection while recipes comes from markedRecipes; the history
    // editor needs both to name exactly one recipe.
    if (historyMode() && recipes.size() == 1)
        editHistory(*recipes.front());
    else
        chooseDate(recipes);
}

// Lets the dialog edit the stored dates, then takes the last date in the list as the new last-used
// day. With last-used day 100: dates ending at 105 set 105 outside a bracket; dates ending at 98
// set 98 inside one; no dates left reset the value to 0, a change only when it was above 0. The
// dates are stored in every case, afterBatch runs only on a change.
void TRecipeUsageCommands::editHistory(TRecipe &recipe)
{
    TUsageDatesRequest request;
    request.HistoryMode = true;
    m_data.GetRecipeUsageDates(request.Dates, recipe.ID());
    request.Date = Clock::today();
    request.NumPortions = recipe.Portions();
    if (!RecipeSlots().AskUsageDates(request, &m_window))
        return;
    const std::int32_t lastDay = DateTimeValue::dayNumber(recipe.LastUsed());
    bool changed = false;
    if (request.Dates.empty()) {
        changed = recipe.LastUsed() > 0;
        recipe.SetLastUsed(0);
    } else if (const std::int32_t day = request.Dates.back().Day; day != lastDay) {
        changed = true;
        if (day > lastDay) {
            recipe.SetLastUsed(day);
        } else {
            // An earlier last day means a later one was deleted: nothing was cooked.
            TUpdateBracket<TRecipeList> bracket(m_data.Recipes());
            recipe.SetLastUsed(day);
        }
    }
    (void)m_data.SetRecipeUsageDates(recipe, request.Dates);
    if (changed)
        m_commands.afterBatch(true);
}

// The dialog starts at the last marked recipe's day when that day number is 1 or more, else today.
// A chosen day of 0 or less clears every marked recipe's date; a positive one is set on each
// recipe not already on that day, booking its ingredients for the chosen portions when stock
// management is on and the recipe had a day before.
void TRecipeUsageCommands::chooseDate(const std::vector<TRecipe *> &recipes)
{
    const TRecipe &last = *recipes.back();
    TUsageDatesRequest request;
    request.Date = DateTimeValue::dayNumber(last.LastUsed()) >= 1 ? double(DateTimeValue::dayNumber(last.LastUsed()))
                                                                     : Clock::today();
    request.NumPortions = last.Portions();
    if (!RecipeSlots().AskUsageDates(request, &m_window))
        return;
    TBusyCursor busy;
    const TEmptyStockReport report(m_data);
    const std::int32_t chosenDay = DateTimeValue::dayNumber(request.Date);
    bool booked = false;
    {
        // Events off: the date is booked here once, not again by the last-used handler.
        TUpdateBracket<TRecipeList> bracket(m_data.Recipes());
        for (TRecipe *recipe : recipes) {
            const std::int32_t lastDay = DateTimeValue::dayNumber(recipe->LastUsed());
            // A recipe cooked on the day chosen keeps its time of day.
            if (chosenDay > 0 && lastDay == chosenDay)
                continue;
            if (Settings.ManageFoodStocks && chosenDay > 0 && lastDay > 0)
                booked = recipe->ConsumeStock(request.NumPortions) || booked;
            // The dialog's full date value is stored, not just its day number; 0 clears the date
            // when no positive day was chosen.
            recipe->SetLastUsed(chosenDay > 0 ? request.Date : 0.0);
        }
    }
    if (booked)
        repaintFoodTable();
    report.Show(m_data);
    m_commands.afterBatch(true);
}

// Asks once for all marked recipes; any answer but OK leaves them untouched.
void TRecipeUsageCommands::MItemRezZubLoeschenClick()
{
    const std::vector<TRecipe *> recipes = m_commands.markedRecipes();
    if (recipes.empty()
        || PromptService().Ask(QStringLiteral("Sollen jetzt die Zubereitungsdaten aller markierten Rezepte gelöscht "
                                              "werden?"),
                               TMsgButton::OK | TMsgButton::Cancel)
               != TModalResult::mrOk)
        return;
    for (TRecipe *recipe : recipes)
        recipe->SetLastUsed(0);
    m_commands.afterBatch(true);
}

// Shopping list and meal plan.

void TRecipeUsageCommands::MItemRezEinkaufslisteClick(bool ask)
{
    const std::vector<TRecipe *> recipes = m_commands.markedRecipes();
    if (recipes.empty())
        return;
    TIngredientList &list = m_data.ShoppingList();
    for (const TRecipe *recipe : recipes) {
        for (int i = 0; i < recipe->Ingredients().Count(); ++i) {
            const TIngredient &ingredient = *recipe->Ingredients().Items(i);
            TIngredient *entry = list.AddMergedItem(ingredient);
            if (!entry)
                continue;
            if (const TFood *food = ingredient.Food()) {
                entry->SetDealer(food->DealerName());
                entry->SetGroup(food->GroupName());
            } else {
                entry->SetGroup(QString());
            }
        }
    }
    OfferShoppingList(ask ? TShoppingListQuestion::Ask : TShoppingListQuestion::DontAsk,
                      QStringLiteral("Die Zutaten der markierten Rezepte wurden zur Einkaufsliste hinzugefügt. Soll "
                                     "die Einkaufsliste jetzt angezeigt werden?"));
}

// Adds menus after the plan's last day, or after today when the plan has none. For one recipe
// nothing is added without the AskMenuEntry slot; the dialog starts at the plan window's target
// day when that slot gives one, else the day after the last. Several recipes go one per following
// day as lunch main courses: last day 200 and three recipes give days 201, 202 and 203.
void TRecipeUsageCommands::MItemRezSpeiseplanClick(bool ask)
{
    const std::vector<TRecipe *> recipes = m_commands.markedRecipes();
    if (recipes.empty())
        return;
    TMenuList &plan = m_data.MenuList();
    std::int32_t lastDay = plan.LastDate();
    if (lastDay == NoPlanDay)
        lastDay = DateTimeValue::dayNumber(Clock::today());
    if (recipes.size() == 1) {
        TRecipe *recipe = recipes.front();
        if (!PlanSlots().AskMenuEntry)
            return;
        const std::int32_t targetDay = PlanSlots().MealPlanTargetDay ? PlanSlots().MealPlanTargetDay() : NoPlanDay;
        TMenuEntryChoice choice;
        choice.Day = targetDay != NoPlanDay ? targetDay : lastDay + 1;
        choice.Course = recipe->MainType();
        if (!PlanSlots().AskMenuEntry(&m_window, recipe, choice))
            return;
        plan.Add(recipe, choice.Day, choice.Meal, choice.Course);
    } else {
        std::int32_t day = lastDay;
        for (const TRecipe *recipe : recipes)
            plan.Add(recipe, ++day, TMeal::Lunch, TRecipeType::rtMainCourse);
    }
    // An open plan shows the new menus whatever the answer.
    if (PlanSlots().FillMealPlan)
        PlanSlots().FillMealPlan();
    if (ask
        && PromptService().Ask(QStringLiteral("Die markierten Rezepte wurden zum Speiseplan hinzugefügt. Soll der "
                                              "Speiseplan jetzt angezeigt werden?"))
               != TModalResult::mrYes)
        return;
    m_window.MItemAnsSpeiseplanClick(false);
}
