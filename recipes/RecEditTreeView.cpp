/*
 * Shows the recipe editor's rows as a tree and hands keys, mouse events, double clicks and drops
 * to optional function members that the owner sets. Qt's edit triggers are off. A press on the
 * current cell without modifiers, released on that same cell, starts a single-shot timer; when it
 * fires and the cell is still current with no editor open, EditCell opens one, which the Editing
 * handler can refuse. Drags carry only a marker format. Drops from this view go to DropRows with
 * the target cell, and drops of other data go to DropData.
 */
#include "recipes/RecEditTreeView.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QImage>
#include <QStyle>

// Drags from this view carry an empty payload of this type; the format only marks the drag as
// coming from this view.
const QString TRecEditTreeView::RowsMimeType = QStringLiteral("application/x-kulinaro-recipe-rows");

namespace {

// Delay in milliseconds between the releasing click and the start of editing.
constexpr int EditDelay = 100;

}

TRecEditTreeView::TRecEditTreeView(QWidget *parent)
    : QTreeView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setMouseTracking(true);
    setAllColumnsShowFocus(false);
    // A child, so that a test waits for the delay to run out instead of sleeping.
    m_editTimer.setParent(this);
    m_editTimer.setObjectName(QStringLiteral("editTimer"));
    m_editTimer.setSingleShot(true);
    m_editTimer.setInterval(EditDelay);
    connect(&m_editTimer, &QTimer::timeout, this, [this] {
        // Checked again when the timer fires, because the current cell or the editing state may
        // have changed during the delay.
        if (m_clickedCell.isValid() && m_clickedCell == currentIndex() && state() != EditingState)
            EditCell(m_clickedCell);
    });
}

QRect TRecEditTreeView::ImageRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.data(Qt::DecorationRole).isNull())
        return {};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.features |= QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasDisplay;
    option.text = index.data(Qt::DisplayRole).toString();
    const QSize imageSize = index.data(Qt::DecorationRole).value<QImage>().deviceIndependentSize().toSize();
    option.decorationSize = imageSize.isEmpty() ? option.decorationSize : imageSize;
    return style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, this);
}

bool TRecEditTreeView::EditCell(const QModelIndex &index)
{
    // Refuses invalid and non-editable cells, and any cell the Editing handler rejects when it is
    // set.
    if (!index.isValid() || !index.flags().testFlag(Qt::ItemIsEditable) || (Editing && !Editing(index)))
        return false;
    return edit(index, AllEditTriggers, nullptr);
}

bool TRecEditTreeView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // The Editing veto also covers Qt's own calls to edit, but not while an editor is already
    // open.
    if (index.isValid() && Editing && state() != EditingState && !Editing(index))
        return false;
    return QTreeView::edit(index, trigger, event);
}

bool TRecEditTreeView::event(QEvent *event)
{
    // Outside editing, Ctrl+C and Ctrl+V are claimed as shortcut overrides, so they arrive as key
    // presses for KeyDown instead of firing window shortcuts; during editing the editor receives
    // them.
    if (event->type() == QEvent::ShortcutOverride && state() != EditingState) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_C || key->key() == Qt::Key_V)) {
            event->accept();
            return true;
        }
    }
    return QTreeView::event(event);
}

void TRecEditTreeView::keyPressEvent(QKeyEvent *event)
{
    // A true result from KeyDown consumes the key; editing keys always go to the base class.
    if (state() != EditingState && KeyDown && KeyDown(*event))
        return;
    QTreeView::keyPressEvent(event);
}

void TRecEditTreeView::mousePressEvent(QMouseEvent *event)
{
    m_editTimer.stop();
    const QModelIndex cell = indexAt(event->position().toPoint());
    // Noted before MouseDown, which may consume the press, so a release can still start the
    // delayed edit.
    m_clickOnFocused = event->button() == Qt::LeftButton && cell.isValid() && cell == currentIndex()
                       && event->modifiers() == Qt::NoModifier;
    if (MouseDown && MouseDown(*event))
        return;
    QTreeView::mousePressEvent(event);
}

void TRecEditTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    const QModelIndex cell = indexAt(event->position().toPoint());
    // Editing starts only when the release lands on the same current cell; moving to another cell
    // cancels it.
    if (m_clickOnFocused && cell == currentIndex()) {
        m_clickedCell = cell;
        m_editTimer.start();
    }
    m_clickOnFocused = false;
}

void TRecEditTreeView::mouseMoveEvent(QMouseEvent *event)
{
    if (MouseMove)
        MouseMove(*event);
    QTreeView::mouseMoveEvent(event);
}

void TRecEditTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A pending edit is cancelled so that it does not open after the double click's own action.
    m_editTimer.stop();
    m_clickOnFocused = false;
    if (DoubleClick && event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) {
        DoubleClick();
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
}

// The allowed actions are ignored; the drag always asks for a move and does nothing without a
// selection.
void TRecEditTreeView::startDrag(Qt::DropActions)
{
    m_editTimer.stop();
    if (!selectionModel() || !selectionModel()->hasSelection())
        return;
    auto *data = new QMimeData;
    data->setData(RowsMimeType, QByteArray());
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

bool TRecEditTreeView::Accepts(const QDropEvent &event) const
{
    // A drag from this view must carry the marker format. Other drags are accepted only by
    // AcceptsData, and none are when it is unset.
    if (event.source() == this)
        return event.mimeData()->hasFormat(RowsMimeType);
    return AcceptsData && AcceptsData(*event.mimeData());
}

void TRecEditTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    if (Accepts(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TRecEditTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    if (Accepts(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TRecEditTreeView::dropEvent(QDropEvent *event)
{
    if (!Accepts(*event)) {
        event->ignore();
        return;
    }
    const QModelIndex target = indexAt(event->position().toPoint());
    if (event->source() == this) {
        if (DropRows)
            DropRows(target);
    } else if (DropData) {
        DropData(*event->mimeData(), target);
    }
    // The rows moved here; the view must not remove anything itself.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}
