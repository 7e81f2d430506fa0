/*
 * Carries out the viewer's commands on the recipe it shows: scaling the portions, following linked
 * recipes, adding to the shopping list or meal plan, editing, recording when the recipe was
 * cooked, and handling saved views. Scaling only ever writes the display copy m_viewRecipe; usage
 * dates and edits write the original m_recipe and then bring the copy in line. Commands that open
 * a dialog guard the window and look the recipe up again by ID afterwards, because either may be
 * gone once the dialog closes. The main window, plan, food and recipe features are reached through
 * slot tables, and each command returns quietly when the slot it needs is not connected.
 */
#include "recipes/RecTextDlg.h"

#include "controls/CommandDialog.h"
#include "controls/QZLabel.h"
#include "controls/RangeSpinBox.h"
#include "controls/WindowLifetime.h"
#include "controls/ShoppingListOffer.h"
#include "model/Food.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "recipes/AmountChangeDlg.h"
#include "recipes/SavedRecipeViews.h"
#include "recipes/ViewSelectDlg.h"
#include "store/Data.h"
#include "store/RecipeRoutines.h"
#include "store/ResultList.h"
#include "util/TextRoutines.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/WindowServices.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/MainSlots.h"
#include "util/slots/PlanSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QFileInfo>
#include <QSpinBox>

namespace {

// Marks "no day". It is the fallback when the meal plan slot gives no target day, and it is also
// compared with the plan's last date.
constexpr std::int32_t NoDay = -50000;

// Null when the main window has not connected CurrentGroup, so callers must accept a recipe
// without a group.
TRecipeGroup *currentGroup()
{
    return MainWindowSlots().CurrentGroup ? MainWindowSlots().CurrentGroup() : nullptr;
}

} // namespace

// Portions: only the display copy is scaled.

void TRecTextDlg::SENumPortionsChange(int portions)
{
    // A recipe with zero portions cannot be scaled. Counts outside ViewedPortions are ignored, so
    // the spin box cannot push the copy out of range.
    if (!m_recipe || m_recipe->Portions() == 0 || m_viewRecipe->Portions() == 0
        || portions < NumberRange::ViewedPortions.Min || portions > NumberRange::ViewedPortions.Max)
        return;
    // The copy is refreshed from the original first, so each change scales from the stored amounts
    // and repeated changes do not compound. ScaleRecipe gets the original count as its base: 4
    // portions changed to 6 multiplies each amount by 1.5.
    CopyShownRecipe();
    ScaleRecipe(*m_viewRecipe, m_recipe->Portions(), std::uint8_t(portions));
    // Re-renders the copy with the current picture mode.
    SBShowMainImageClick();
}

void TRecTextDlg::MItemPortionenClick()
{
    if (!m_recipe || m_recipe->Portions() == 0)
        return;
    // The dialog starts at the portions now shown, which may already be scaled.
    TAmountChangeDlg dialog(this);
    dialog.UsePortions(m_viewRecipe->Portions());
    const TRecipeGroup *group = currentGroup();
    dialog.ShowRecipeName(m_recipe->Name(), group ? group->Color() : QColor());
    const TItemID shown = m_recipe->ID();
    const TWindowGuard viewer(this);
    // The viewer may have closed, let go of the recipe or followed another meanwhile.
    if (ExecInCommand(dialog) != QDialog::Accepted || !viewer.Stays() || !m_recipe || !SameID(m_recipe->ID(), shown))
        return;
    const int portions = dialog.NumPortions();
    // The factor is taken against the original's portions, so 4 portions with 200 g changed to 2
    // gives 0.5 and 100 g. The double division avoids integer truncation.
    const double factor = double(portions) / m_recipe->Portions();
    {
        const TUpdateBracket bracket(*m_viewRecipe);
        m_viewRecipe->SetPortions(std::uint8_t(portions));
        // The loop stops at the shorter of the two lists, so an ingredient count that differs
        // between copy and original can never index past either one.
        for (int i = 0; i < m_viewRecipe->IngredientCount() && i < m_recipe->IngredientCount(); ++i)
            m_viewRecipe->GetIngredient(i)->SetAmount(m_recipe->GetIngredient(i)->Amount() * factor);
    }
    SBShowMainImageClick();
}

// Navigation.

void TRecTextDlg::MItemLinkedRecipeClick(TItemID linked)
{
    const TRecipe *recipe = m_data.Recipes().FindByID(linked);
    if (!recipe || !m_recipe || !MainWindowSlots().FocusRecipe)
        return;
    // The ID is saved before FocusRecipe, which may lead the viewer to the linked recipe. The
    // "main recipe" command uses it to go back.
    m_mainRecipe = m_recipe->ID();
    MainWindowSlots().FocusRecipe(recipe);
}

void TRecTextDlg::MItemHauptrezeptClick()
{
    // The back link is used once. It is cleared even when the main recipe no longer exists, so a
    // deleted recipe just ends the way back.
    const TRecipe *recipe = m_data.Recipes().FindByID(m_mainRecipe);
    m_mainRecipe = NoID;
    if (recipe && MainWindowSlots().FocusRecipe)
        MainWindowSlots().FocusRecipe(recipe);
}

void TRecTextDlg::MItemLebensmittelAnzeigenClick()
{
    TFood *food = FoodAtCursor();
    if (!food || !FoodSlots().ShowFoodSearchResult)
        return;
    // The result list is replaced by this one food for the food search window.
    m_data.ResultList().Clear();
    m_data.ResultList().Add(food);
    FoodSlots().ShowFoodSearchResult();
}

// Shopping list and meal plan.

void TRecTextDlg::MItemEinkaufslisteClick()
{
    // The ingredients go in with their amounts as shown, so scaled portions are what gets bought.
    if (!m_recipe || m_viewRecipe->IngredientCount() == 0)
        return;
    TIngredientList &list = m_data.ShoppingList();
    // The amounts as shown, so scaled portions are bought.
    for (int i = 0; i < m_viewRecipe->IngredientCount(); ++i) {
        const TIngredient &ingredient = *m_viewRecipe->GetIngredient(i);
        // AddMergedItem can return null, and such an ingredient is skipped. When an entry has a
        // food, it takes that food's dealer and group. Without a food, its group is emptied.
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
    OfferShoppingList(TShoppingListQuestion::Ask,
                      QStringLiteral("Die Zutaten der markierten Rezepte wurden zur Einkaufsliste hinzugefügt. "
                                     "Soll die Einkaufsliste jetzt angezeigt werden?"));
}

void TRecTextDlg::MItemSpeiseplanClick()
{
    if (!m_recipe || !PlanSlots().AskMenuEntry)
        return;
    TMenuList &plan = m_data.MenuList();
    // Day choice: the plan's target day if the slot gives one. Otherwise the day after the plan's
    // last date, or tomorrow when the plan is empty. For example, a plan ending on day D proposes
    // D+1.
    std::int32_t day = PlanSlots().MealPlanTargetDay ? PlanSlots().MealPlanTargetDay() : NoDay;
    if (day == NoDay) {
        const std::int32_t lastDay = plan.LastDate();
        day = (lastDay == NoDay ? DateTimeValue::dayNumber(Clock::today()) : lastDay) + 1;
    }
    TMenuEntryChoice choice;
    choice.Day = day;
    // The course proposed is the recipe's main type; the user can change it in the dialog.
    choice.Course = m_recipe->MainType();
    const TItemID id = m_recipe->ID();
    const TWindowGuard viewer(this);
    if (!PlanSlots().AskMenuEntry(this, m_recipe, choice) || !viewer.Stays())
        return;
    // The recipe may have gone while the dialog was open.
    TRecipe *recipe = m_data.Recipes().FindByID(id);
    if (!recipe)
        return;
    // The entry uses the freshly looked-up recipe and the day, meal and course the dialog
    // returned.
    plan.Add(recipe, choice.Day, choice.Meal, choice.Course);
    if (PlanSlots().FillMealPlan)
        PlanSlots().FillMealPlan();
    if (PromptService().Ask(QStringLiteral("Die markierten Rezepte wurden zum Speiseplan hinzugefügt. Soll der "
                                           "Speiseplan jetzt angezeigt werden?"))
            == TModalResult::mrYes
        && PlanSlots().OpenMealPlan)
        PlanSlots().OpenMealPlan(QString());
}

// Editing and usage dates.

void TRecTextDlg::MItemBearbeitenClick()
{
    // Nothing happens while a recipe editor is already open.
    if (!m_recipe || !RecipeSlots().EditExisting || WindowServices().RecipeEditor)
        return;
    const TWindowGuard viewer(this);
    if (!RecipeSlots().EditExisting(m_recipe, currentGroup()) || !viewer.Stays())
        return;
    // After an edit the copy is taken afresh from the changed recipe before it is shown.
    CopyShownRecipe();
    UpdateView();
}

void TRecTextDlg::MItemZubHeuteClick()
{
    if (!m_recipe)
        return;
    // The same timestamp goes to both recipes, so the view shows it without recopying and any
    // scaled portions stay.
    const double now = Clock::now();
    m_recipe->SetLastUsed(now);
    m_viewRecipe->SetLastUsed(now);
    UpdateView();
}

void TRecTextDlg::MItemZubHistorieClick()
{
    if (!m_recipe || !RecipeSlots().AskUsageDates)
        return;
    const TItemID id = m_recipe->ID();
    const std::int32_t lastDay = DateTimeValue::dayNumber(m_recipe->LastUsed());
    TUsageDatesRequest request;
    request.NumPortions = m_recipe->Portions();
    // The viewer or the recipe may have gone while the dialog was open.
    const TWindowGuard viewer(this);
    // Returns the recipe only when the dialog was confirmed and the window still exists. The
    // recipe is found again by ID, so null covers a cancel, a closed viewer and a deleted recipe
    // alike.
    const auto askedRecipe = [this, id, &request, &viewer]() -> TRecipe * {
        return RecipeSlots().AskUsageDates(request, this) && viewer.Stays() ? m_data.Recipes().FindByID(id) : nullptr;
    };
    bool changed = false;
    // With recipe logging on, the whole history is edited and LastUsed follows the latest logged
    // day.
    if (Settings.LogRecipes) {
        request.HistoryMode = true;
        m_data.GetRecipeUsageDates(request.Dates, id);
        request.Date = Clock::now();
        TRecipe *recipe = askedRecipe();
        if (!recipe)
            return;
        if (request.Dates.empty()) {
            // An emptied history clears the date. It counts as a change only if a date was set
            // before.
            changed = recipe->LastUsed() > 0;
            recipe->SetLastUsed(0);
        } else if (const std::int32_t latest = request.Dates.back().Day; latest > lastDay) {
            recipe->SetLastUsed(latest);
            changed = true;
        }
        (void)m_data.SetRecipeUsageDates(*recipe, request.Dates);
    } else {
        // Without logging the dialog edits a single date, starting from the last use, or from now
        // if the recipe was never used.
        request.Date = m_recipe->LastUsed() > 0 ? m_recipe->LastUsed() : Clock::now();
        TRecipe *recipe = askedRecipe();
        if (!recipe)
            return;
        // Only a different day counts as a change, so confirming the same day books no stock
        // twice.
        if (DateTimeValue::dayNumber(request.Date) != lastDay) {
            // Events off: the stock is booked here once, for the dialog's portions.
            bool booked = false;
            {
                const TUpdateBracket bracket(*recipe);
                recipe->SetLastUsed(request.Date);
                // Stock is consumed only when stock management is on and a real date was chosen.
                booked = Settings.ManageFoodStocks && request.Date > 0 && recipe->ConsumeStock(request.NumPortions);
            }
            if (booked && Settings.EmptyStockWarnings)
                m_data.ShowEmptyStockWarning(true);
            changed = true;
        }
    }
    AfterUsageChange(changed);
}

void TRecTextDlg::AfterUsageChange(bool changed)
{
    // The recipe's change may have shown it afresh meanwhile.
    if (m_recipe)
        m_viewRecipe->SetLastUsed(m_recipe->LastUsed());
    // The copy's date is synced even without a change. The main window's modified state and the
    // redraw happen only on a change.
    if (!changed)
        return;
    UpdateMainModifiedState();
    UpdateView();
}

// View settings and saved views.

void TRecTextDlg::MItemMasseinheitenKuerzelClick()
{
    // Flips the current setting and redraws with the other unit names.
    m_data.SetShortUnitNames(!Settings.ShowShortUnitNames);
    UpdateView();
}

void TRecTextDlg::MItemAnsSpeichernClick()
{
    QString name;
    // Asks for a name and saves the current view elements under it. A cancelled prompt saves
    // nothing.
    if (PromptService().InputText(QStringLiteral("Rezeptansicht speichern"), QStringLiteral("Name:"), name, false)
        != TModalResult::mrOk)
        return;
    (void)SavedRecipeViews::Save(name, Settings.RecipeView.Data);
}

void TRecTextDlg::LoadViewClick(const QString &caption)
{
    // Redraws only when the named view was loaded.
    if (SavedRecipeViews::Load(caption, Settings.RecipeView.Data))
        UpdateView();
}

void TRecTextDlg::MItemAnsLoeschenClick()
{
    const QString fileName = SavedRecipeViews::FileName();
    // Without a saved-views file there is nothing to choose from, so no dialog opens.
    if (!QFileInfo::exists(fileName))
        return;
    TViewSelectDlg dialog(this);
    if (ExecInCommand(dialog) == QDialog::Accepted)
        (void)SavedRecipeViews::Erase(dialog.SelectedView());
}
