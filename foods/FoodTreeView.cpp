/*
 * Wraps a TFoodTreeModel in a tree view that turns the selection into nodes or foods in tree
 * order, searches food names as keys are typed, carries Shift-expansion over to sibling rows, maps
 * Enter and Delete to signals, and runs drags whose drops the owning window decides through the
 * CanDrag, CanDrop and Drop callbacks. selectedSet feeds both SelectedNodes and SelectedFoods, and
 * startDrag uses both to choose the drag's content kind and the food IDs in its mime data. Until
 * SetFoodTree is called, m_tree is null and the selection, search, Delete and drag code all return
 * early or find nothing. Drops are only taken from this same view when they carry FoodMimeType.
 */
#include "foods/FoodTreeView.h"

#include "foods/FoodTreeModel.h"
#include "model/Food.h"
#include "util/RecipeDragData.h"
#include "util/Settings.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QKeyEvent>
#include <QMimeData>

#include <algorithm>
#include <unordered_set>


TFoodTreeView::TFoodTreeView(QWidget *parent)
    : QTreeView(parent)
{
    // Whole rows are selected, so each selection range spans complete rows and selectedSet only
    // needs column 0 of each.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setUniformRowHeights(true);
    setAnimated(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // Expanding or collapsing a row only reaches its siblings while Shift is held; expandSiblings
    // checks that itself.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex &node) { expandSiblings(node, true); });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex &node) { expandSiblings(node, false); });
    connect(this, &QTreeView::doubleClicked, this, &TFoodTreeView::editRequested);
}

void TFoodTreeView::SetFoodTree(TFoodTreeModel *tree)
{
    // m_tree is kept beside setModel so the typed helpers (NodeOf, IndexOf, KindOf, FoodOf) can be
    // called without casting model().
    m_tree = tree;
    setModel(tree);
}

std::unordered_set<const TFoodTreeModel::Node *> TFoodTreeView::selectedSet() const
{
    std::unordered_set<const TFoodTreeModel::Node *> chosen;
    if (!m_tree || !selectionModel())
        return chosen;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        const QModelIndex parent = range.parent();
        // A row can appear in more than one range; the set keeps each node once.
        for (int row = range.top(); row <= range.bottom(); ++row)
            chosen.insert(m_tree->NodeOf(m_tree->index(row, 0, parent)));
    }
    // Any null NodeOf gave is dropped, so callers never see a null node.
    chosen.erase(nullptr);
    return chosen;
}

QModelIndexList TFoodTreeView::SelectedNodes() const
{
    const std::unordered_set<const TFoodTreeModel::Node *> chosen = selectedSet();
    QModelIndexList rows;
    // One selected node needs no ordering, so the tree walk is skipped.
    if (chosen.size() == 1)
        rows.append(m_tree->IndexOf(*chosen.begin()));
    if (chosen.size() <= 1)
        return rows;
    // Tree order: a walk over the rows, which stays linear for any selection.
    const auto walk = [&](const std::vector<TFoodTreeModel::Node *> &level, auto &&self) -> void {
        for (const TFoodTreeModel::Node *node : level) {
            if (chosen.contains(node))
                rows.append(m_tree->IndexOf(node));
            self(node->Children, self);
        }
    };
    walk(m_tree->TopNodes(), walk);
    return rows;
}

std::vector<TFood *> TFoodTreeView::SelectedFoods() const
{
    std::vector<TFood *> foods;
    const std::unordered_set<const TFoodTreeModel::Node *> chosen = selectedSet();
    if (chosen.empty())
        return foods;
    std::unordered_set<const TFood *> taken;
    // below is true once an ancestor group or kind row is selected, so every food under it counts.
    // Food nodes are not descended into. Example: group G and its food F are both selected; F is
    // reached with below true, and taken keeps it once.
    const auto walk = [&](const std::vector<TFoodTreeModel::Node *> &level, bool below, auto &&self) -> void {
        for (const TFoodTreeModel::Node *node : level) {
            const bool selected = below || chosen.contains(node);
            if (TFoodNodeKind(node->Data.Kind) != TFoodNodeKind::Food) {
                self(node->Children, selected, self);
                continue;
            }
            if (!selected)
                continue;
            // A node whose food FoodOf cannot find yields null and is skipped.
            TFood *food = m_tree->FoodOf(m_tree->IndexOf(node));
            if (food && taken.insert(food).second)
                foods.push_back(food);
        }
    };
    walk(m_tree->TopNodes(), false, walk);
    return foods;
}

void TFoodTreeView::expandSiblings(const QModelIndex &node, bool expand)
{
    // setExpanded on a sibling emits expanded or collapsed again, which would re-enter here; the
    // flag stops that recursion.
    if (m_expandingSiblings || !m_tree || !(QApplication::keyboardModifiers() & Qt::ShiftModifier))
        return;
    m_expandingSiblings = true;
    const QModelIndex parent = node.parent();
    for (int row = 0; row < m_tree->rowCount(parent); ++row) {
        const QModelIndex sibling = m_tree->index(row, 0, parent);
        // Food rows are skipped; only group and kind rows are opened or closed.
        if (m_tree->KindOf(sibling) != TFoodNodeKind::Food)
            setExpanded(sibling, expand);
    }
    m_expandingSiblings = false;
}

// Typing finds the next food whose name starts with the typed letters, from
// the current row on; group and kind rows never match.
void TFoodTreeView::keyboardSearch(const QString &search)
{
    if (!m_tree)
        return;
    // An empty text ends the typed word.
    if (search.isEmpty()) {
        m_typed.clear();
        m_sinceKey.invalidate();
        return;
    }
    // Keys within the platform's keyboard input interval extend the word. Example: "a" then "p"
    // quickly gives m_typed "ap"; a slower "p" starts over with "p".
    const bool continued = m_sinceKey.isValid() && m_sinceKey.elapsed() <= QApplication::keyboardInputInterval();
    m_sinceKey.start();
    m_typed = continued ? m_typed + search : search;
    // order lists all rows in pre-order, including those under collapsed parents; hidden rows and
    // everything under them are left out.
    std::vector<QModelIndex> order;
    const auto walk = [&](const QModelIndex &parent, auto &&self) -> void {
        for (int row = 0; row < m_tree->rowCount(parent); ++row) {
            if (isRowHidden(row, parent))
                continue;
            const QModelIndex child = m_tree->index(row, 0, parent);
            order.push_back(child);
            self(child, self);
        }
    };
    walk(QModelIndex(), walk);
    const QModelIndex current = currentIndex().siblingAtColumn(0);
    auto start = std::find(order.begin(), order.end(), current);
    if (start == order.end())
        start = order.begin();
    // A new word starts after the current row, a longer one may stay on it.
    else if (!continued)
        ++start;
    // The search starts at start and wraps round. Example: rows A, B, C with B current and a new
    // word: start is C, so the order becomes C, A, B.
    std::rotate(order.begin(), start, order.end());
    for (const QModelIndex &node : order) {
        if (m_tree->KindOf(node) != TFoodNodeKind::Food)
            continue;
        if (NodeDataOf(node)->Texts[0].startsWith(m_typed, Qt::CaseInsensitive)) {
            // ClearAndSelect replaces the whole selection with the found row.
            selectionModel()->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            scrollTo(node);
            return;
        }
    }
}

void TFoodTreeView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT editRequested();
        return;
    case Qt::Key_Delete: {
        const QModelIndexList rows = SelectedNodes();
        // Delete acts only on exactly one selected row that is not a group row; anything else does
        // nothing.
        if (rows.size() == 1 && m_tree && m_tree->KindOf(rows.first()) != TFoodNodeKind::Group)
            Q_EMIT deleteRequested();
        return;
    }
    default: QTreeView::keyPressEvent(event);
    }
}

void TFoodTreeView::startDrag(Qt::DropActions)
{
    const QModelIndexList rows = SelectedNodes();
    // With CanDrag unset every drag may start.
    if (!m_tree || rows.isEmpty() || (CanDrag && !CanDrag()))
        return;
    const bool foodsFirst = m_tree->KindOf(rows.first()) == TFoodNodeKind::Food;
    // DragContentKind is set only while exec runs. It names Foods only when the first row in tree
    // order is a food; IDs are still gathered for every selected food, including those under group
    // rows.
    DragContentKind = foodsFirst ? TDragContent::Foods : TDragContent::Nothing;
    std::vector<double> ids;
    for (const TFood *food : SelectedFoods())
        ids.push_back(food->ID());
    auto *drag = new QDrag(this);
    drag->setMimeData(FoodMimeData(ids).release());
    // exec blocks until the drop ends, so the reset below follows the whole drag.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    DragContentKind = TDragContent::Nothing;
}

QModelIndex TFoodTreeView::dropTarget(const QDropEvent &event) const
{
    // Drags from other widgets, or without the food mime type, never get a target.
    if (event.source() != this || !event.mimeData()->hasFormat(FoodMimeType))
        return {};
    const QModelIndex target = indexAt(event.position().toPoint()).siblingAtColumn(0);
    // The row under the cursor counts only when CanDrop is set and accepts it.
    return target.isValid() && CanDrop && CanDrop(target) ? target : QModelIndex();
}

void TFoodTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() == this && event->mimeData()->hasFormat(FoodMimeType))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TFoodTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    // The base call runs first for its drop indicator and scrolling; the decision is then
    // overridden by dropTarget.
    QTreeView::dragMoveEvent(event);
    if (dropTarget(*event).isValid())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TFoodTreeView::dropEvent(QDropEvent *event)
{
    const QModelIndex target = dropTarget(*event);
    if (!target.isValid()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The base dropEvent is not called, so the view's drag state is reset here before Drop may
    // change the model.
    setState(NoState);
    if (Drop)
        Drop(target);
}
