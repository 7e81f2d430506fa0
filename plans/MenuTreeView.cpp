/*
 * Tree view of the meal plan that leaves drag and drop to the window through function members:
 * PrepareDrag supplies the dragged data, MayDrop judges a drop by its source and target row, and
 * Drop carries it out. Enter and a double-click on a row emit EditRequested instead of the base
 * class's handling.
 */
#include "plans/MenuTreeView.h"

#include "plans/MenuTree.h"
#include "util/RecipeDragData.h"
#include "util/Settings.h"

#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QTimer>

namespace {

// The main window's recipe list, known by its name: the windows' folders do not include each other.
const QString RecipeListObjectName = QStringLiteral("vtRecipes");

} // namespace

TMenuTreeView::TMenuTreeView(QWidget *parent)
    : QTreeView(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
}

TMenuDragSource TMenuTreeView::SourceOf(const QDropEvent &event) const
{
    const QMimeData *data = event.mimeData();
    // Only drags from this view with menu-entry data, or from the recipe list with recipe data,
    // are known sources; any other is Other and refused on enter.
    if (event.source() == this && data->hasFormat(MenuEntryMimeType))
        return TMenuDragSource::OwnTree;
    if (event.source() && event.source()->objectName() == RecipeListObjectName && data->hasFormat(RecipeMimeType))
        return TMenuDragSource::RecipeList;
    return TMenuDragSource::Other;
}

bool TMenuTreeView::accepts(const QDropEvent &event) const
{
    // Without a MayDrop function no drop is accepted.
    return MayDrop && MayDrop(SourceOf(event), indexAt(event.position().toPoint()));
}

void TMenuTreeView::startDrag(Qt::DropActions)
{
    // No PrepareDrag, or a null result from it, starts no drag.
    std::unique_ptr<QMimeData> data = PrepareDrag ? PrepareDrag() : nullptr;
    if (!data)
        return;
    auto *drag = new QDrag(this);
    // The drag takes ownership of the mime data, so it is released from the unique_ptr.
    drag->setMimeData(data.release());
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    // exec returns once the drag has ended, and the content kind is reset whatever the outcome.
    DragContentKind = TDragContent::Nothing;
}

void TMenuTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    if (SourceOf(*event) != TMenuDragSource::Other)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TMenuTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    // The base class scrolls near the edges; whether the drop may happen is the window's.
    QTreeView::dragMoveEvent(event);
    if (accepts(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TMenuTreeView::dropEvent(QDropEvent *event)
{
    if (!accepts(*event) || !Drop) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The drop's commands may open dialogs; they run once the drag is over.
    const TMenuDragSource source = SourceOf(*event);
    // A persistent index keeps following its row if the model changes before the delayed call
    // runs.
    const QPersistentModelIndex target(indexAt(event->position().toPoint()));
    QTimer::singleShot(0, this, [this, source, target] { Drop(source, target); });
}

void TMenuTreeView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT EditRequested();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void TMenuTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) {
        Q_EMIT EditRequested();
        event->accept();
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
}
