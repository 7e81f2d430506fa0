/*
 * Adds rows to the recipe editor's ingredient tree from foods or recipes, pushes ingredient rows
 * into the food table and the shopping list, and copies or cuts rows onto the program clipboard.
 * Adding asks the caller-supplied m_asker callback to fill a TIngredient for each food or recipe.
 * The first refusal ends the loop, and the input list is cut back to what was added. A cut does
 * not delete rows. It records them in m_hidden as persistent indexes and reports them through
 * OnRowHidden. Each new copy first shows the rows of the previous cut again, then writes the tree
 * back into m_recipe, so that every row ID names an item of the recipe.
 */
#include "recipes/RecipeRows.h"

#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/IngredientWords.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/ClipboardList.h"
#include "store/Data.h"
#include "store/RecipeRoutines.h"
#include "util/NodeData.h"
#include "util/PromptService.h"
#include "util/Settings.h"

// A row in a section adds to the section; a top-level row is the node to add after.
QModelIndex TRecipeRows::SectionOf(const QModelIndex &target, QString &section) const
{
    // Cleared first so that a row with no section yields an empty name.
    section.clear();
    // For a row inside a section, the section row is the node returned, and its name becomes the
    // section. For a top-level row, the row itself is returned. A top-level Section row also
    // supplies its own name.
    const QModelIndex node = target.parent().isValid() ? target.parent() : target;
    if (const TNodeData *data = NodeDataOf(node); data && RowKind(*data) == TRecipeRowKind::Section)
        section = data->Texts[ColName];
    return node;
}

// Section and Text rows are never included. With selectedOnly false, the selection is ignored and
// every Item row is returned in tree order.
QModelIndexList TRecipeRows::IngredientRows(const QModelIndexList &selected, bool selectedOnly) const
{
    QModelIndexList rows;
    for (const QModelIndex &node : TreeOrder(m_ingredients)) {
        if (RowKind(*NodeDataOf(node)) == TRecipeRowKind::Item && (!selectedOnly || selected.contains(node)))
            rows << node;
    }
    return rows;
}

// foods is in and out: on return it holds only the foods that got a row. The last row added is
// returned, or an invalid index if none was added.
QModelIndex TRecipeRows::AddFoodsAsIngredients(QList<TFood *> &foods, const QModelIndex &target)
{
    QString section;
    const QModelIndex after = SectionOf(target, section);
    QModelIndex last;
    qsizetype added = 0;
    for (; added < foods.size(); ++added) {
        const TFood &food = *foods[added];
        TIngredient ingredient;
        // A missing asker or a false answer ends the whole loop, not just this food.
        if (!m_asker || !m_asker(&food, nullptr, ingredient))
            break;
        ingredient.SetFood(food);
        ingredient.SetCharacter(food.Character());
        // Every row is added relative to the same node and section taken from target.
        last = AddIngredientRow(after, &ingredient, TRecipeRowKind::Item, section);
    }
    // Example: with three foods and the asker refusing the second, added is 1, and only the first
    // food remains in the list.
    foods.erase(foods.begin() + added, foods.end());
    return last;
}

QModelIndex TRecipeRows::AddRecipesAsIngredients(QList<TRecipe *> &recipes, bool expand, const QModelIndex &target)
{
    QString section;
    // Without expand, target supplies only the section name; rows are anchored on the previous
    // row, starting from an invalid index. With expand, the section stays empty, because
    // AddRecipeRow files the copies under a section named after the recipe.
    if (!expand)
        (void)SectionOf(target, section);
    QModelIndex last;
    qsizetype added = 0;
    for (; added < recipes.size(); ++added) {
        const TRecipe &recipe = *recipes[added];
        TIngredient ingredient;
        if (!m_asker || !m_asker(nullptr, &recipe, ingredient))
            break;
        // Each recipe is anchored on the row the previous one returned.
        last = AddRecipeRow(recipe, ingredient, last, expand, section);
    }
    recipes.erase(recipes.begin() + added, recipes.end());
    return last;
}

QModelIndex TRecipeRows::AddRecipeRow(const TRecipe &recipe, TIngredient &ingredient, const QModelIndex &after,
                                      bool expand, const QString &section)
{
    if (!expand) {
        ingredient.SetRecipe(recipe);
        return AddIngredientRow(after, &ingredient, TRecipeRowKind::Item, section);
    }
    // A sub-recipe of unknown weight keeps its amounts.
    const double grams = IngredientGrams(ingredient);
    const double recipeGrams = double(recipe.WeightPerPortion()) * recipe.Portions();
    // Example: an ingredient of 300 g from a recipe of 200 g per portion and 4 portions gives 300
    // / 800 = 0.375, which scales every copied amount. If either weight is 0, the factor is 1.
    const double factor = grams > 0 && recipeGrams > 0 ? grams / recipeGrams : 1.0;
    const QString recipeSection = RecipeListName(recipe, recipe.MainGroupName(), ExportSettings);
    QModelIndex last;
    const TIngredientList &items = recipe.Ingredients();
    for (int i = 0; i < items.Count(); ++i) {
        TIngredient copy;
        copy.AssignFrom(*items.Items(i), false);
        copy.SetAmount(copy.Amount() * factor);
        // The copies ignore both the after and the section arguments. Each is added with an
        // invalid anchor under the recipe's own section name.
        last = AddIngredientRow(QModelIndex(), &copy, TRecipeRowKind::Item, recipeSection);
    }
    return last;
}

// Returns the food to open only when selectedOnly is set and exactly one index is selected.
// Otherwise it returns null.
TFood *TRecipeRows::UpdateFoodsFromIngredients(TRecipe &recipe, const QModelIndexList &selected, bool selectedOnly)
{
    const QModelIndexList rows = IngredientRows(selected, selectedOnly);
    int renamed = 0;
    int added = 0;
    TFood *toOpen = nullptr;
    for (const QModelIndex &node : rows) {
        TNodeData &row = *NodeDataOf(node);
        // Rows are matched to ingredients of recipe by ID, so recipe must hold the stored rows. A
        // row without a match is skipped.
        TIngredient *ingredient = recipe.Ingredients().FindByID(row.ID);
        // A recipe line links its recipe: a food of its name would take that link.
        // A name that begins with an amount is a line whose amount was not read.
        if (!ingredient || !NamesAFood(ingredient->Name(), m_data.ScaleUnits())
            || ingredient->Type() == TIngredientType::Text || ingredient->Type() == TIngredientType::Recipe)
            continue;
        TFood *food = ingredient->Food();
        // A linked food whose name differs is renamed to the ingredient's name. An unlinked
        // ingredient gets a new food only when no food of that name exists. An unlinked name that
        // already exists changes nothing here, and food stays null.
        if (food && food->Name() != ingredient->Name()) {
            food->SetName(ingredient->Name());
            ++renamed;
        } else if (!food && !m_data.Foods().FindByName(ingredient->Name())) {
            food = m_data.Foods().AddNamed(ingredient->Name());
            ingredient->SetFood(*food);
            ++added;
        }
        if (food && selectedOnly && selected.size() == 1)
            toOpen = food;
        // Relinks the row's cells by name and recomputes its price, energy and status from the
        // updated food.
        RefreshRowFood(node, true);
        UpdateRowStatus(row);
    }
    // Example: 2 renamed and 1 added produce one message with both counts, joined by a comma.
    if (renamed > 0 || added > 0) {
        QString text;
        if (renamed > 0)
            text = QString::number(renamed) + QStringLiteral(" Lebensmittel wurden entsprechend der Zutaten umbenannt")
                   + (added > 0 ? QStringLiteral(", ") : QStringLiteral("."));
        if (added > 0)
            text += QString::number(added) + QStringLiteral(" Zutaten wurden zur Lebensmitteltabelle hinzugefügt.");
        PromptService().ShowInformation(text);
    }
    return toOpen;
}

void TRecipeRows::AddIngredientRowsToShoppingList(const QModelIndexList &selected, bool selectedOnly)
{
    TIngredientList &list = m_data.ShoppingList();
    for (const QModelIndex &node : IngredientRows(selected, selectedOnly)) {
        const TNodeData &row = *NodeDataOf(node);
        TIngredient *item = nullptr;
        // A row backed by a recipe ingredient is merged into the list; a null result skips the
        // row. Otherwise an item is built from the row's cells, and its unit is set only when the
        // amount is non-zero.
        if (const TIngredient *ingredient = RowIngredient(row)) {
            item = list.AddMergedItem(*ingredient);
        } else {
            item = list.Add();
            item->SetAmount(row.Values[ValAmount]);
            if (row.Values[ValAmount] != 0)
                item->SetUnit(row.Texts[ColUnit]);
            item->SetName(row.Texts[ColName]);
            item->SetForm(row.Texts[ColForm]);
        }
        if (!item)
            continue;
        // Group and dealer come from the food that bears the item's name after merging, not from
        // the row's linked food.
        const TFood *food = m_data.Foods().FindByName(item->Name());
        item->SetGroup(food ? food->GroupName() : QString());
        if (food && food->Dealer())
            item->SetDealer(food->Dealer()->Name());
    }
}

QString TRecipeRows::FoodGroupOf(const QString &name) const
{
    const TFood *food = m_data.Foods().FindByName(name);
    return food ? food->GroupName() : QString();
}

// A line without a recipe ID adds one item named by its title. A line with an unknown recipe ID
// adds nothing. Otherwise every ingredient of the recipe is appended as a new item, with no
// merging.
void TRecipeRows::AddSupplementsToShoppingList(const QList<TSupplementLine> &lines)
{
    TIngredientList &list = m_data.ShoppingList();
    for (const TSupplementLine &line : lines) {
        if (line.RecipeID == NoID) {
            TIngredient *item = list.Add();
            item->SetName(line.Title);
            item->SetGroup(FoodGroupOf(line.Title));
            continue;
        }
        const TRecipe *recipe = m_data.Recipes().FindByID(line.RecipeID);
        if (!recipe)
            continue;
        const TIngredientList &items = recipe->Ingredients();
        for (int i = 0; i < items.Count(); ++i) {
            TIngredient *item = list.Add();
            item->AssignFrom(*items.Items(i), false);
            item->SetGroup(FoodGroupOf(item->Name()));
        }
    }
}

// Copying to the program clipboard

void TRecipeRows::Hide(const QModelIndex &row)
{
    // The row stays in the model; only RemoveCutRows deletes it.
    m_hidden << QPersistentModelIndex(row);
    if (OnRowHidden)
        OnRowHidden(row, true);
}

bool TRecipeRows::RowHidden(const QModelIndex &row) const
{
    return m_hidden.contains(QPersistentModelIndex(row));
}

void TRecipeRows::ShowHiddenRows()
{
    // m_hidden is emptied before the callbacks run, so they already see no hidden rows. Rows whose
    // index has become invalid are dropped silently.
    const QList<QPersistentModelIndex> hidden = std::exchange(m_hidden, {});
    for (const QPersistentModelIndex &row : hidden) {
        if (row.isValid() && OnRowHidden)
            OnRowHidden(row, false);
    }
}

void TRecipeRows::CopyIngredientRows(const QModelIndexList &selected, bool cut)
{
    // Showing the previous cut first means a new copy replaces it rather than adding to it.
    ShowHiddenRows();
    StoreIngredients(*m_recipe);
    m_data.ClearClipboard();
    for (const QModelIndex &node : TreeOrder(m_ingredients)) {
        const TNodeData &row = *NodeDataOf(node);
        // Item and Text rows are copied; Section rows never are. The rows of a section are copied
        // only where they are selected themselves.
        if ((RowKind(row) != TRecipeRowKind::Item && RowKind(row) != TRecipeRowKind::Text) || !selected.contains(node))
            continue;
        // Entries refer to the row by owner recipe, kind and item ID; ShowRowsNoLongerHeld matches
        // hidden rows against them.
        m_data.ProgramClipboard().AddRecipeItem(m_recipe, TClipboardKind::Ingredient, row.ID);
        if (cut)
            Hide(node);
    }
}

void TRecipeRows::CopyStepRows(const QModelIndexList &selected, bool cut)
{
    ShowHiddenRows();
    StoreSteps(*m_recipe);
    m_data.ProgramClipboard().Clear();
    for (const QModelIndex &node : TreeOrder(m_steps)) {
        const TNodeData &row = *NodeDataOf(node);
        // In the step tree only Item rows are copied.
        if (RowKind(row) != TRecipeRowKind::Item || !selected.contains(node))
            continue;
        m_data.ProgramClipboard().AddRecipeItem(m_recipe, TClipboardKind::Operation, row.ID);
        if (cut)
            Hide(node);
    }
}
