/*
 * Turns the program clipboard's contents into a status-bar text and paste switches for every open
 * window, and maps clipboard entries back to the recipes or foods they name. ClipboardChange
 * counts the entries of each kind, builds the text once, and hands it with the fitting paste flag
 * to each window present. ClearClipboard empties the clipboard and shows all foods and recipes
 * again.
 */
#include "Data.h"

#include "model/FoodList.h"
#include "model/RecipeList.h"
#include "store/ClipboardList.h"
#include "util/WindowServices.h"

namespace {

// Every window shows the clipboard in panel 2 of its status bar.
constexpr int ClipboardPanel = 2;

// One count per clipboard kind, filled by ClipboardChange and read by clipboardText and the paste
// switches.
struct TClipboardCounts {
    int Recipes = 0;
    int Ingredients = 0;
    int Operations = 0;
    int Foods = 0;
    int DietEntries = 0;
};

// The kind added last in the order recipe, ingredient, step, food, diet entry names the text.
QString clipboardText(const TClipboardList &clipboard, const TClipboardCounts &counts)
{
    if (clipboard.Count() == 0)
        return QStringLiteral("Zwischenablage: [leer]");
    const std::pair<int, const char *> kinds[] = {
        {counts.Recipes, " Rezept(e)"},
        {counts.Ingredients, " Zutat(en)"},
        {counts.Operations, " Arbeitsschritt(e)"},
        {counts.Foods, " Lebensmittel"},
        {counts.DietEntries, " Energiewert(e)"},
    };
    // When Count is nonzero but none of the five counts is, the text returned stays empty.
    QString text;
    // Each nonzero kind replaces the text; for example, 2 recipes and 3 foods give
    // "Zwischenablage: 3 Lebensmittel".
    for (const auto &[count, noun] : kinds) {
        if (count > 0)
            text = QStringLiteral("Zwischenablage: ") + QString::number(count) + QString::fromUtf8(noun);
    }
    return text;
}

// The items of the list that the entries of a kind name, skipping those that are gone.
template<typename Item, typename List>
int itemsOfEntries(const TClipboardList &clipboard, TClipboardKind kind, const List &list, std::vector<Item *> &items)
{
    // Cleared first, so the return counts only owners still found; three recipe entries with one
    // recipe deleted return 2.
    items.clear();
    std::vector<const TClipboardItem *> entries;
    clipboard.GetItemsOfKind(entries, kind);
    for (const TClipboardItem *entry : entries) {
        if (Item *item = list.FindByID(entry->OwnerID))
            items.push_back(item);
    }
    return int(items.size());
}

}

void TData::ClearClipboard()
{
    m_programClipboard->Clear();
    m_foods->ShowAll();
    m_recipes->ShowAll();
}

int TData::GetClipboardRecipes(std::vector<TRecipe *> &recipes) const
{
    return itemsOfEntries(*m_programClipboard, TClipboardKind::Recipe, *m_recipes, recipes);
}

int TData::GetClipboardFoods(std::vector<TFood *> &foods) const
{
    return itemsOfEntries(*m_programClipboard, TClipboardKind::Food, *m_foods, foods);
}

void TData::ClipboardChange()
{
    // Once m_destroying is set, no window is touched.
    if (m_destroying)
        return;
    const TClipboardList &clipboard = *m_programClipboard;
    TClipboardCounts counts;
    counts.Recipes = clipboard.CountOfKind(TClipboardKind::Recipe);
    counts.Ingredients = clipboard.CountOfKind(TClipboardKind::Ingredient);
    counts.Operations = clipboard.CountOfKind(TClipboardKind::Operation);
    counts.Foods = clipboard.CountOfKind(TClipboardKind::Food);
    counts.DietEntries = clipboard.CountOfKind(TClipboardKind::DietEntry);
    const QString text = clipboardText(clipboard, counts);
    // Recipes, ingredients or steps enable pasting in the main window and recipe editor; only
    // foods enable it in the food table and food editor.
    const bool recipeParts = counts.Recipes > 0 || counts.Ingredients > 0 || counts.Operations > 0;
    const bool foods = counts.Foods > 0;

    const TWindowServices &windows = WindowServices();
    if (windows.MainWindow) {
        windows.MainWindow->SetPasteEnabled(recipeParts);
        windows.MainWindow->SetStatusText(ClipboardPanel, text);
    }
    if (windows.RecipeEditor)
        windows.RecipeEditor->SetPasteEnabled(recipeParts);
    if (windows.FoodTable) {
        windows.FoodTable->SetPasteEnabled(foods);
        windows.FoodTable->SetStatusText(ClipboardPanel, text);
    }
    if (windows.FoodEditor)
        windows.FoodEditor->SetPasteEnabled(foods);
    // These three windows are updated only while visible, so hidden ones keep their earlier paste
    // state and text. Steps alone enable none of them; diet entries enable only the calendar.
    if (windows.MealPlan && windows.MealPlan->IsVisible()) {
        windows.MealPlan->SetCanPaste(counts.Recipes > 0);
        windows.MealPlan->SetStatusText(ClipboardPanel, text);
    }
    if (windows.ShoppingList && windows.ShoppingList->IsVisible()) {
        windows.ShoppingList->SetCanPaste(counts.Recipes > 0 || counts.Ingredients > 0 || foods);
        windows.ShoppingList->SetStatusText(ClipboardPanel, text);
    }
    if (windows.DietCalendar && windows.DietCalendar->IsVisible()) {
        windows.DietCalendar->SetCanPaste(counts.Recipes > 0 || foods || counts.DietEntries > 0);
        windows.DietCalendar->SetStatusText(ClipboardPanel, text);
    }
}
