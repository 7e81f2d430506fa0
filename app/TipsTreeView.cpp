/*
 * Tips can be dragged only within this same tree, and the window's three callbacks decide whether
 * a drag may start, where it may land and what the drop does. The drag carries an empty payload,
 * so the Drop callback learns only the target row.
 */
#include "TipsTreeView.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>

namespace {

// The payload stays empty; this format only marks a drag as coming from this tree.
const QString TipsMimeType = QStringLiteral("application/x-kulinaro-tips");

}

TTipsTreeView::TTipsTreeView(QWidget *parent)
    : QTreeView(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
}

void TTipsTreeView::startDrag(Qt::DropActions)
{
    // A drag starts only when the callback is set and agrees.
    if (!MayStartDrag || !MayStartDrag())
        return;
    auto *drag = new QDrag(this);
    auto *mime = new QMimeData;
    mime->setData(TipsMimeType, QByteArray());
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

void TTipsTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() == this && event->mimeData()->hasFormat(TipsMimeType))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TTipsTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    // Over empty space this is an invalid index, which MayDrop is left to judge.
    const QModelIndex target = indexAt(event->position().toPoint());
    if (event->source() == this && MayDrop && MayDrop(target))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TTipsTreeView::dropEvent(QDropEvent *event)
{
    const QModelIndex target = indexAt(event->position().toPoint());
    // The move's checks are repeated here, and Drop must also be set; an ignored drop leaves the
    // tree untouched.
    if (event->source() != this || !MayDrop || !MayDrop(target) || !Drop) {
        event->ignore();
        return;
    }
    Drop(target);
    event->acceptProposedAction();
}
