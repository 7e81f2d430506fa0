/*
 * Shows the main recipe list as a tree view over its own recipe model and delegate, both created
 * as children of the view. Fill rebuilds the model and carries over the focused recipe and the
 * open rows, matched by their text paths. Selection queries start from SelectedNodes, which checks
 * every node against the selection model in tree order. A group row is resolved by its ID, and a
 * kind row by the group name in its second text.
 */
#include "app/RecipeListView.h"

#include "app/RecipeListDelegate.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/Data.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSet>

#include <algorithm>

TRecipeListView::TRecipeListView(TData &data, QWidget *parent)
    : QTreeView(parent)
    , m_data(data)
    , m_model(new TRecipeTreeModel(data, this))
    , m_delegate(new TRecipeListDelegate(*m_model, this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setUniformRowHeights(true);
    setAnimated(false);
    setAllColumnsShowFocus(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setMouseTracking(true);
    header()->setSectionsMovable(true);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(0, Qt::AscendingOrder);
    connect(header(), &QHeaderView::sectionClicked, this, &TRecipeListView::HeaderClick);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TRecipeListView::FocusChanged);
    // Every expand and collapse goes through shiftExpand, which acts only while Shift is held.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex &index) { shiftExpand(index, true); });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex &index) { shiftExpand(index, false); });
}

TRecipeListView::~TRecipeListView() = default;

namespace {

// A row by the texts of its cells in the first column from the top level down,
// which stay the same when the list is filled again.
QString rowPath(const QModelIndex &index)
{
    QString path;
    // Example: a row 'Cake' under the top row 'Baking' gives 'Baking', a separator, 'Cake' and a
    // separator; prepending puts the top level first.
    for (QModelIndex row = index; row.isValid(); row = row.parent())
        path.prepend(row.data().toString() + QChar(0x1f));
    return path;
}

} // namespace

int TRecipeListView::Fill(const std::vector<TRecipe *> &recipes, bool keepFocus)
{
    // The focused recipe and the open paths are read before the model's Fill, because the rows are
    // rebuilt afterwards.
    TRecipe *focused = keepFocus ? GetFocusedRecipe() : nullptr;
    QSet<QString> open;
    if (keepFocus)
        for (const Node *node : m_model->AllNodes())
            if (const QModelIndex index = m_model->IndexOf(node); isExpanded(index))
                open.insert(rowPath(index));
    m_model->Fill(recipes);
    // The hidden marks are set again on the rebuilt rows.
    applyHidden();
    // The groups the user had open stay open.
    for (const Node *node : m_model->AllNodes())
        if (const QModelIndex index = m_model->IndexOf(node); !open.isEmpty() && open.contains(rowPath(index)))
            expand(index);
    if (focused)
        FocusRecipe(focused);
    // The count is of the recipes passed in, not of the rows built.
    return int(recipes.size());
}

void TRecipeListView::applyHidden()
{
    // Only rows marked hidden are touched; this never shows a row.
    for (const Node *node : m_model->AllNodes())
        if (node->Hidden)
            setRowHidden(node->Row, m_model->IndexOf(node->Parent), true);
}

void TRecipeListView::UpdateNodeVisibility()
{
    for (Node *node : m_model->AllNodes()) {
        // Rows with no recipe keep their state.
        if (const TRecipe *recipe = m_model->RecipeOf(node)) {
            node->Hidden = !recipe->Visible();
            setRowHidden(node->Row, m_model->IndexOf(node->Parent), node->Hidden);
        }
    }
    viewport()->update();
}

void TRecipeListView::FocusNode(Node *node)
{
    if (!node) {
        selectionModel()->clearSelection();
        return;
    }
    // One change of the selection: an empty one on the way would close the
    // recipe viewer that asked for the new recipe.
    const QModelIndex index = m_model->IndexOf(node);
    // ClearAndSelect with Rows replaces the selection with the whole row in one step and makes it
    // current.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index, QAbstractItemView::EnsureVisible);
}

void TRecipeListView::FocusRecipe(const TRecipe *recipe)
{
    FocusNode(m_model->FindRecipeNode(recipe));
}

std::vector<TRecipeListView::Node *> TRecipeListView::SelectedNodes() const
{
    std::vector<Node *> nodes;
    for (Node *node : m_model->AllNodes())
        if (selectionModel()->isSelected(m_model->IndexOf(node)))
            nodes.push_back(node);
    return nodes;
}

TRecipe *TRecipeListView::GetFocusedRecipe() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return nullptr;
    const std::vector<Node *> selected = SelectedNodes();
    // The first selected row in tree order decides; if it has no recipe, the result is null even
    // when later rows have one.
    return selected.empty() ? nullptr : m_model->RecipeOf(selected.front());
}

void TRecipeListView::CollectGroupRecipes(std::vector<TRecipe *> &list, const Node *node) const
{
    if (!node)
        return;
    // The walk is depth first, and a linear search of the list adds each recipe only once.
    for (const Node *child : node->Children) {
        if (TRecipe *recipe = m_model->RecipeOf(child))
            if (std::find(list.begin(), list.end(), recipe) == list.end())
                list.push_back(recipe);
        CollectGroupRecipes(list, child);
    }
}

int TRecipeListView::CollectRecipes(std::vector<TRecipe *> &list, bool selectedOnly, bool groupOnly) const
{
    // The list is emptied first, so the result holds only this call's recipes.
    list.clear();
    const std::vector<Node *> nodes = selectedOnly ? SelectedNodes() : m_model->AllNodes();
    for (Node *node : nodes) {
        switch (node->Data.Kind) {
        case TRecipeNodeKind::Recipe:
            if (TRecipe *recipe = m_model->RecipeOf(node)) {
                // The group row the recipe lies below; a top-level recipe has none.
                const Node *groupNode = m_model->GroupNodeOf(node);
                const TRecipeGroup *group = groupNode ? m_data.RecipeGroups().FindByID(groupNode->Data.ID) : nullptr;
                // With groupOnly, a recipe under a group row is taken only from its main group's
                // row; a recipe under no group always passes. Example: a recipe in groups A and B
                // with main group A is taken only from A's row.
                const bool inGroup = !groupOnly || !group || recipe->MainGroup() == group;
                if (inGroup && std::find(list.begin(), list.end(), recipe) == list.end())
                    list.push_back(recipe);
            }
            continue;
        default:
            break;
        }
        // A selected group or kind row brings in every recipe below it.
        if (selectedOnly)
            CollectGroupRecipes(list, node);
    }
    return int(list.size());
}

std::optional<TRecipeNodeKind> TRecipeListView::FocusedNodeKind() const
{
    const std::vector<Node *> nodes = SelectedNodes();
    if (nodes.empty())
        return std::nullopt;
    return nodes.front()->Data.Kind;
}

TRecipeGroup *TRecipeListView::GetCurrentGroup() const
{
    const std::vector<Node *> nodes = SelectedNodes();
    if (nodes.empty())
        return nullptr;
    const Node *node = nodes.front();
    TRecipeGroupList &groups = m_data.RecipeGroups();
    switch (node->Data.Kind) {
    case TRecipeNodeKind::Group:
        return groups.FindByID(node->Data.ID);
    case TRecipeNodeKind::Kind:
        return groups.FindByName(node->Data.Texts[1]);
    case TRecipeNodeKind::Recipe:
        // In an ungrouped list, the recipe's main group answers.
        if (!m_model->Options().Grouped) {
            const TRecipe *recipe = m_model->RecipeOf(node);
            return recipe ? recipe->MainGroup() : nullptr;
        }
        // In a grouped list, a recipe row's parent is its group row or kind row; a top-level
        // recipe has no group.
        if (!node->Parent)
            return nullptr;
        if (node->Parent->Data.Kind == TRecipeNodeKind::Group)
            return groups.FindByID(node->Parent->Data.ID);
        return groups.FindByName(node->Parent->Data.Texts[1]);
    default:
        return nullptr;
    }
}

QString TRecipeListView::GetCurrentGroupName() const
{
    const TRecipeGroup *group = GetCurrentGroup();
    return group ? group->Name() : QString();
}

QString TRecipeListView::GetCurrentKind() const
{
    const std::vector<Node *> nodes = SelectedNodes();
    if (nodes.empty())
        return {};
    const Node *node = nodes.front();
    if (node->Data.Kind == TRecipeNodeKind::Kind)
        return node->Data.Texts[0];
    if (node->Data.Kind != TRecipeNodeKind::Recipe)
        return {};
    const TRecipe *recipe = m_model->RecipeOf(node);
    // A recipe with no parent row gives its own kind text; one directly under a group row gives
    // its kind in that group, looked up by the group's name.
    if (!node->Parent)
        return recipe ? recipe->KindText() : QString();
    if (node->Parent->Data.Kind == TRecipeNodeKind::Kind)
        return node->Parent->Data.Texts[0];
    if (node->Parent->Data.Kind == TRecipeNodeKind::Group && recipe)
        return recipe->GroupKind(node->Parent->Data.Texts[0], true);
    return {};
}

void TRecipeListView::HeaderClick(int column)
{
    // Example: sorted by column 3 ascending, a click on 3 sorts it descending, another click on 3
    // sorts it ascending again, and a click on 5 sorts that column ascending.
    const bool again = column == m_model->SortColumn() && m_model->SortOrder() == Qt::AscendingOrder;
    const Qt::SortOrder order = again ? Qt::DescendingOrder : Qt::AscendingOrder;
    header()->setSortIndicator(column, order);
    m_model->sort(column, order);
}

void TRecipeListView::ResortList()
{
    // Open groups and kinds at every level stay open, the focused row in sight.
    std::vector<const Node *> expanded;
    for (const Node *node : m_model->AllNodes())
        if (isExpanded(m_model->IndexOf(node)))
            expanded.push_back(node);
    // The open nodes are kept as pointers and opened again after the sort through IndexOf, which
    // gives their new positions.
    collapseAll();
    m_model->sort(m_model->SortColumn(), m_model->SortOrder());
    for (const Node *node : expanded)
        expand(m_model->IndexOf(node));
    if (currentIndex().isValid())
        scrollTo(currentIndex(), QAbstractItemView::EnsureVisible);
}
