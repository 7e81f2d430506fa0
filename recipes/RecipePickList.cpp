/*
 * Shows recipes in a list where one row at a time can be selected and nothing can be edited. A
 * name-list model supplies the rows and a recipe item delegate draws them. Each model row maps
 * through ListIndex to a position in the recipe list, and both finding a recipe by identifier and
 * reporting the choice go through that mapping.
 */
#include "recipes/RecipePickList.h"

#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "recipes/NameListModel.h"
#include "store/RecipeItemDelegate.h"

#include <QItemSelectionModel>

TRecipePickList::TRecipePickList(const TRecipeList &recipes, QWidget *parent)
    : QListView(parent)
    , m_recipes(recipes)
    , m_model(new TNameListModel(this))
{
    setModel(m_model);
    setItemDelegate(new TRecipeItemDelegate(recipes, this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // This is tied to the selection model rather than to clicks, so a selection made in code
    // announces itself as well.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TRecipePickList::RecipeChosen);
}

void TRecipePickList::FillRecipeList()
{
    TNameList names;
    m_recipes.GetNames(names, QString(), false);
    m_model->SetNames(std::move(names));
}

void TRecipePickList::SetEntries(const TNameList &entries)
{
    m_model->SetNames(entries, false);
}

void TRecipePickList::SelectRecipe(TItemID id)
{
    // Rows are searched in display order and the first match wins; a row whose position yields no
    // recipe is passed over.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const TRecipe *recipe = m_recipes.Items(m_model->ListIndex(row));
        if (recipe && SameID(recipe->ID(), id)) {
            selectRow(row);
            return;
        }
    }
    // Row -1 gives an invalid model index, which clears the selection.
    selectRow(-1);
}

void TRecipePickList::selectRow(int row)
{
    const QModelIndex index = m_model->index(row);
    if (index.isValid()) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    } else {
        selectionModel()->clear();
    }
}

int TRecipePickList::SelectedIndex() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    // Only the first selected row counts; single selection allows at most one.
    return rows.isEmpty() ? -1 : m_model->ListIndex(rows.first().row());
}

TRecipe *TRecipePickList::SelectedRecipe() const
{
    return m_recipes.Items(SelectedIndex());
}
