// The recipe list's keys, mouse, incremental search and drag and drop.
#include "app/RecipeListView.h"

#include "app/RecipeListColumns.h"
#include "app/RecipeListDrag.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "store/Data.h"
#include "util/RecipeDragData.h"
#include "util/Settings.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace {

constexpr int InputLinkTag = 70;

// Rows other than recipes never match a typed search.
const QString NoSearchText(18, QLatin1Char('_'));

// Ctrl held during the move or at the drop turns the drop into a copy instead of a move.
bool ctrlHeld(const QDropEvent &event)
{
    return event.modifiers().testFlag(Qt::ControlModifier);
}

} // namespace

void TRecipeListView::keyPressEvent(QKeyEvent *event)
{
    const std::vector<Node *> selected = SelectedNodes();
    // Delete is handled here and never passed to the base class; it asks for a delete only for
    // exactly one non-group row.
    if (event->key() == Qt::Key_Delete) {
        if (selected.size() == 1 && selected.front()->Data.Kind != TRecipeNodeKind::Group)
            Q_EMIT DeleteRequested();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (selected.size() == 1)
            Q_EMIT EditRequested();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void TRecipeListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeView::mouseDoubleClickEvent(event);
    // The base class handles the click first; an edit is asked for only when the click hit a row,
    // not the empty space.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        Q_EMIT EditRequested();
}

TRecipe *TRecipeListView::LinkRecipeAt(const QPoint &position) const
{
    const QModelIndex index = indexAt(position);
    // The link column is found by its tag, so an index in any other column, or no index, gives no
    // recipe.
    if (!index.isValid() || index.column() != RecipeListColumnOfTag(InputLinkTag))
        return nullptr;
    TRecipe *recipe = m_model->RecipeOf(m_model->NodeOf(index));
    return recipe && !recipe->Link().isEmpty() ? recipe : nullptr;
}

void TRecipeListView::mousePressEvent(QMouseEvent *event)
{
    // The pointing-hand cursor from hovering is dropped at the press; mouseMoveEvent sets it
    // again.
    viewport()->unsetCursor();
    const QPoint position = event->position().toPoint();
    // A link opens on the release over the same cell, so a press that becomes
    // a drag or a selection opens nothing.
    m_linkPress = event->button() == Qt::LeftButton && LinkRecipeAt(position) ? QPersistentModelIndex(indexAt(position))
                                                                               : QPersistentModelIndex();
    QTreeView::mousePressEvent(event);
}

void TRecipeListView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    const QPoint position = event->position().toPoint();
    // The press must have been on a link, and the release must be over that very cell; any other
    // press left m_linkPress invalid.
    const bool sameCell = m_linkPress.isValid() && indexAt(position) == m_linkPress;
    // The press index is cleared on every release, so a later release without a new press on a
    // link opens nothing.
    m_linkPress = QPersistentModelIndex();
    if (event->button() == Qt::LeftButton && sameCell)
        if (const TRecipe *recipe = LinkRecipeAt(position))
            recipe->OpenLink();
}

void TRecipeListView::mouseMoveEvent(QMouseEvent *event)
{
    if (LinkRecipeAt(event->position().toPoint()))
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
    QTreeView::mouseMoveEvent(event);
}

void TRecipeListView::keyboardSearch(const QString &search)
{
    if (search.isEmpty())
        return;
    // Keys typed in quick succession extend the text, as Qt's own search does.
    if (!m_searchClock.isValid() || m_searchClock.elapsed() > QApplication::keyboardInputInterval())
        m_searchText.clear();
    m_searchText += search;
    m_searchClock.start();

    const std::vector<Node *> nodes = m_model->AllNodes();
    if (nodes.empty())
        return;
    const std::vector<Node *> selected = SelectedNodes();
    std::size_t start = 0;
    if (!selected.empty())
        start = std::size_t(std::find(nodes.begin(), nodes.end(), selected.front()) - nodes.begin()) % nodes.size();
    for (std::size_t step = 0; step < nodes.size(); ++step) {
        Node *node = nodes[(start + step) % nodes.size()];
        // Hidden rows are skipped, so the search never focuses a recipe that is filtered out.
        if (node->Hidden)
            continue;
        const QString &text = node->Data.Kind == TRecipeNodeKind::Recipe ? node->Data.Texts[0] : NoSearchText;
        // Only the shorter length is compared. For a recipe named 'Tea', the typed 'teapot'
        // compares 'Tea' with 'tea' and matches.
        const qsizetype length = std::min(text.size(), m_searchText.size());
        if (QStringView(text).left(length).compare(QStringView(m_searchText).left(length), Qt::CaseInsensitive) == 0) {
            FocusNode(node);
            return;
        }
    }
}

void TRecipeListView::shiftExpand(const QModelIndex &index, bool expand)
{
    // setExpanded inside ExpandSiblings fires expanded and collapsed again, and these come back
    // here; the flag stops that loop. Without Shift only the clicked row changes.
    if (m_expandingSiblings || !QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier))
        return;
    ExpandSiblings(m_model->NodeOf(index), expand);
}

void TRecipeListView::ExpandSiblings(const Node *node, bool expand)
{
    if (!node || (node->Data.Kind != TRecipeNodeKind::Group && node->Data.Kind != TRecipeNodeKind::Kind))
        return;
    m_expandingSiblings = true;
    const std::vector<Node *> &siblings = node->Parent ? node->Parent->Children : m_model->TopNodes();
    for (const Node *sibling : siblings)
        if (sibling->Data.Kind == TRecipeNodeKind::Group || sibling->Data.Kind == TRecipeNodeKind::Kind)
            setExpanded(m_model->IndexOf(sibling), expand);
    m_expandingSiblings = false;
}

std::unique_ptr<QMimeData> TRecipeListView::PrepareDrag()
{
    const std::vector<Node *> selected = SelectedNodes();
    // Only the grouped list can be dragged, and only when the first selected row is a recipe or a
    // kind row.
    if (!m_model->Options().Grouped || selected.empty())
        return nullptr;
    Node *first = selected.front();
    if (first->Data.Kind != TRecipeNodeKind::Recipe && first->Data.Kind != TRecipeNodeKind::Kind)
        return nullptr;
    CopyDragMode = false;
    // A dragged kind row still puts the recipes below it into the data, but it marks the content
    // as Nothing.
    DragContentKind = first->Data.Kind == TRecipeNodeKind::Recipe ? TDragContent::Recipes : TDragContent::Nothing;
    const Node *groupNode = m_model->GroupNodeOf(first);
    // A move takes the recipes out of the group above the first row.
    m_dragSource = groupNode ? m_data.RecipeGroups().FindByID(groupNode->Data.ID) : nullptr;
    std::vector<TRecipe *> recipes;
    CollectRecipes(recipes, true, false);
    std::vector<double> ids;
    ids.reserve(recipes.size());
    for (const TRecipe *recipe : recipes)
        ids.push_back(recipe->ID());
    return RecipeMimeData(ids);
}

void TRecipeListView::startDrag(Qt::DropActions)
{
    std::unique_ptr<QMimeData> data = PrepareDrag();
    if (!data)
        return;
    auto *drag = new QDrag(this);
    // The drag takes ownership of the mime data, so the unique pointer lets it go. exec returns
    // only when the drag has ended.
    drag->setMimeData(data.release());
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    // The drag marks and the source group are reset after every drag, whether it was dropped or
    // not.
    DragContentKind = TDragContent::Nothing;
    CopyDragMode = false;
    m_dragSource = nullptr;
}

TRecipeListView::Node *TRecipeListView::DropTargetAt(const QPoint &position) const
{
    return m_model->NodeOf(indexAt(position));
}

bool TRecipeListView::MayDropOn(const Node *target) const
{
    const std::vector<Node *> selected = SelectedNodes();
    // Only the first selected row decides, whatever else is selected.
    return !selected.empty() && MayDropRecipes(*m_model, *selected.front(), target);
}

void TRecipeListView::DropOn(const Node *target, bool copy)
{
    std::vector<TRecipe *> recipes;
    CollectRecipes(recipes, true, false);
    if (recipes.empty())
        return;
    TRecipeGroup *group = ApplyRecipeDrop(m_data.RecipeGroups(), recipes, target, m_dragSource, copy);
    Q_EMIT RecipesDropped(group);
}

bool TRecipeListView::acceptsDrag(const QDropEvent &event) const
{
    // Drops are taken only from this same view and only with recipe data.
    return event.source() == this && event.mimeData()->hasFormat(RecipeMimeType);
}

void TRecipeListView::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsDrag(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TRecipeListView::dragMoveEvent(QDragMoveEvent *event)
{
    // The base class scrolls near the edges; whether the drop may happen is ours.
    QTreeView::dragMoveEvent(event);
    const bool copy = ctrlHeld(*event);
    // CopyDragMode follows Ctrl on every move, so it can change while the button is still held.
    CopyDragMode = copy;
    if (acceptsDrag(*event) && MayDropOn(DropTargetAt(event->position().toPoint()))) {
        event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TRecipeListView::dropEvent(QDropEvent *event)
{
    const Node *target = DropTargetAt(event->position().toPoint());
    // The checks run again at the drop, since the row under the pointer may differ from the last
    // move.
    if (!acceptsDrag(*event) || !MayDropOn(target)) {
        event->ignore();
        return;
    }
    const bool copy = ctrlHeld(*event);
    event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
    DropOn(target, copy);
}
