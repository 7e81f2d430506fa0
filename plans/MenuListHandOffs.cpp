/*
 * Moves recipes between the meal plan and the program's other lists. Copy and cut put the selected
 * menus' recipes on the program clipboard. Paste turns the clipboard's recipes back into menus,
 * and the shopping-list command adds the recipes' ingredients, scaled to the portions per menu. A
 * cut only marks its recipes invisible and hides their rows; the plan keeps the entries until it
 * is changed elsewhere. The commands read the tree through CollectRecipes, nodes and
 * GetSelectedDay, and change the plan and lists only through the data module.
 */
#include "plans/MenuListDlg.h"

#include "controls/ShoppingListOffer.h"
#include "model/Food.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "model/MenuListItem.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "platform/GermanFormat.h"
#include "store/ClipboardList.h"
#include "store/Data.h"
#include "util/PromptService.h"

#include <QSpinBox>

#include <algorithm>


void TMenuListDlg::MItemBeaKopierenClick(bool cut)
{
    std::vector<TRecipe *> recipes;
    // Nothing collected leaves the clipboard as it was, so it is cleared only when there is
    // something to put on it.
    if (CollectRecipes(recipes, true) == 0)
        return;
    m_data.ClearClipboard();
    TClipboardList &clipboard = m_data.ProgramClipboard();
    for (TRecipe *recipe : recipes) {
        // A cut recipe is only marked invisible; its menu entry stays in the plan.
        if (cut)
            recipe->SetVisible(false);
        clipboard.AddRecipeItem(recipe, TClipboardKind::Recipe, NoID);
    }
    if (cut)
        HideCutRecipes();
}

void TMenuListDlg::HideCutRecipes()
{
    // Each day row is shown only while at least one of its menu rows is shown. A day whose two
    // menus were both cut disappears with them.
    for (int dayRow = 0; dayRow < m_tree->rowCount(); ++dayRow) {
        const QModelIndex day = m_tree->index(dayRow, 0);
        bool anyShown = false;
        for (int row = 0; row < m_tree->rowCount(day); ++row) {
            const TMenuListItem *entry = EntryOfNode(m_tree->index(row, 0, day), m_data.MenuList());
            const TRecipe *recipe = entry ? entry->Recipe() : nullptr;
            // Rows without a recipe stay shown, and rows of visible recipes are shown again, so
            // each run matches the recipes' current marks.
            const bool hidden = recipe && !recipe->Visible();
            VTMenus->setRowHidden(row, day, hidden);
            anyShown = anyShown || !hidden;
        }
        VTMenus->setRowHidden(dayRow, QModelIndex(), !anyShown);
    }
    // The viewport is repainted so the hidden rows leave no gaps behind.
    VTMenus->viewport()->update();
}

void TMenuListDlg::MItemBeaEinfuegenClick()
{
    const TMenuList &plan = m_data.MenuList();
    // The target is the selected row's day. Without a selection it is the day after the plan's
    // last date, or today for an empty plan.
    std::int32_t day = GetSelectedDay();
    if (day == NoDay)
        day = plan.Count() > 0 ? plan.LastDate() + 1 : DateTimeValue::dayNumber(Clock::today());
    const TClipboardList &clipboard = m_data.ProgramClipboard();
    bool oneDay = true;
    // The question comes only with two or more recipes; a single recipe always goes to the target
    // day.
    if (clipboard.CountOfKind(TClipboardKind::Recipe) >= 2) {
        const QString date = GermanFormat::date(DateTimeValue::toDate(day));
        const TModalResult answer = PromptService().Message(
            TMsgKind::Question,
            QStringLiteral("Sollen alle Rezepte am %1 in den Speiseplan eingefügt werden?\n\n"
                           "[Nein]: Es wird jeweils ein Rezept an jedem Tag ab dem %1 eingefügt.")
                .arg(date),
            TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
        if (answer == TModalResult::mrCancel)
            return;
        oneDay = answer == TModalResult::mrYes;
    }
    // The clipboard is walked from its end. With Nein and recipes A, B, C on day D, C lands on D,
    // B on D+1 and A on D+2.
    for (int i = clipboard.Count() - 1; i >= 0; --i) {
        const TClipboardItem *item = clipboard.GetItem(i);
        if (item->Kind != TClipboardKind::Recipe)
            continue;
        // A recipe deleted since it was copied still gives a menu, without recipe.
        m_data.MenuList().Add(m_data.Recipes().FindByID(item->OwnerID), day, TMeal::Lunch,
                              TRecipeType::rtMainCourse);
        if (!oneDay)
            ++day;
    }
    FillList(m_data.MenuList());
    // The save button follows the plan's changed mark set by Add.
    SetSaveEnabled(m_data.MenuList().Modified());
}

void TMenuListDlg::MItemMenZurEinkaufslisteClick()
{
    const bool selected = hasSelection();
    // Without a selection only OK goes on, and then every row counts.
    if (!selected
        && PromptService().Ask(QStringLiteral("Es ist kein Rezept markiert. Sollen die Zutaten aller Rezepte des "
                                              "Speiseplans zur Einkaufsliste hinzugefügt werden?"),
                               TMsgButton::OK | TMsgButton::Cancel)
               != TModalResult::mrOk)
        return;
    TIngredientList &list = m_data.ShoppingList();
    // The portions per menu are read once, so every recipe is scaled to the same number.
    const int portionsPerMenu = NumPortions();
    for (const QModelIndex &node : nodes(selected)) {
        const TMenuListItem *entry = EntryOfNode(node, m_data.MenuList());
        const TRecipe *recipe = entry ? entry->Recipe() : nullptr;
        if (!recipe)
            continue;
        // A recipe without portions counts as one, so its amounts are not lost to a division by 0.
        const double portions = std::max<int>(recipe->Portions(), 1);
        for (int i = 0; i < recipe->Ingredients().Count(); ++i) {
            const TIngredient &ingredient = *recipe->Ingredients().Items(i);
            // The amount is converted per menu. For example, 500 for a recipe of 4 portions with 2
            // portions per menu adds 250. An ingredient that AddMerged does not return is skipped.
            TIngredient *item = list.AddMerged(ingredient, ingredient.Amount() / portions * portionsPerMenu);
            if (!item)
                continue;
            // Dealer and group come from the ingredient's food. Without a food the group is
            // emptied.
            if (const TFood *food = ingredient.Food()) {
                item->SetDealer(food->DealerName());
                item->SetGroup(food->GroupName());
            } else {
                item->SetGroup(QString());
            }
        }
    }
    const QString done = selected
        ? QStringLiteral("Die Zutaten der markierten Rezepte wurden zur Einkaufsliste hinzugefügt. ")
        : QStringLiteral("Die Zutaten aller Rezepte des Speiseplans wurden zur Einkaufsliste hinzugefügt. ");
    if (OfferShoppingList(TShoppingListQuestion::Ask,
                          done + QStringLiteral("Soll die Einkaufsliste jetzt angezeigt werden?")))
        UpdateActions();
}
