#include "foods/FoodTreeView.h"

#include "foods/FoodTreeModel.h"
#include "util/Settings.h"

#include <QApplication>
#include <QDateTime>
#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>

namespace {

const QString DragFormat = QStringLiteral("application/x-kulinaro-food-nodes");

} // namespace

TFoodTreeView::TFoodTreeView(QWidget *parent)
    : QTreeView(parent)
{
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
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex &node) { expandSiblings(node, true); });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex &node) { expandSiblings(node, false); });
}

TFoodTreeModel *TFoodTreeView::foodTree() const
{
    return qobject_cast<TFoodTreeModel *>(model());
}

void TFoodTreeView::expandSiblings(const QModelIndex &node, bool expand)
{
    if (m_expandingSiblings || !(QApplication::keyboardModifiers() & Qt::ShiftModifier) || !foodTree())
        return;
    m_expandingSiblings = true;
    const QModelIndex parent = node.parent();
    for (int row = 0; row < model()->rowCount(parent); ++row) {
        const QModelIndex sibling = model()->index(row, 0, parent);
        if (foodTree()->KindOf(sibling) != TFoodNodeKind::Food)
            setExpanded(sibling, expand);
    }
    m_expandingSiblings = false;
}

// Typing finds the next food whose name starts with the typed letters; group
// and kind nodes never match.
void TFoodTreeView::keyboardSearch(const QString &search)
{
    TFoodTreeModel *tree = foodTree();
    if (!tree || search.isEmpty())
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - m_lastKey > QApplication::keyboardInputInterval())
        m_typed.clear();
    m_lastKey = now;
    m_typed += search;
    std::vector<QModelIndex> order;
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < tree->rowCount(parent); ++row) {
            const QModelIndex child = tree->index(row, 0, parent);
            if (!isRowHidden(row, parent))
                order.push_back(child);
            walk(child);
        }
    };
    walk({});
    for (const QModelIndex &node : order) {
        const TNodeData *data = NodeDataOf(node);
        if (tree->KindOf(node) == TFoodNodeKind::Food && data->Texts[0].startsWith(m_typed, Qt::CaseInsensitive)) {
            setCurrentIndex(node);
            scrollTo(node);
            return;
        }
    }
}

void TFoodTreeView::startDrag(Qt::DropActions)
{
    TFoodTreeModel *tree = foodTree();
    if (!tree || (CanDrag && !CanDrag()))
        return;
    const QModelIndex first = currentIndex();
    DragContentKind = tree->KindOf(first) == TFoodNodeKind::Food ? TDragContent::Foods : TDragContent::Nothing;
    auto *mime = new QMimeData;
    mime->setData(DragFormat, QByteArray::number(DragContentKind == TDragContent::Foods ? 1 : 0));
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

bool TFoodTreeView::ownDrag(const QDropEvent &event) const
{
    return event.source() == this && event.mimeData()->hasFormat(DragFormat);
}

void TFoodTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    if (ownDrag(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TFoodTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    const QModelIndex target = indexAt(event->position().toPoint());
    if (ownDrag(*event) && target.isValid() && CanDrop && CanDrop(target.siblingAtColumn(0)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TFoodTreeView::dropEvent(QDropEvent *event)
{
    const QModelIndex target = indexAt(event->position().toPoint());
    if (!ownDrag(*event) || !target.isValid() || !CanDrop || !CanDrop(target.siblingAtColumn(0))) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (Drop)
        Drop(target.siblingAtColumn(0));
}
