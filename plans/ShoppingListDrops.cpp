#include "plans/ShoppingListDlg.h"

#include "util/RecipeDragData.h"
#include "util/WindowServices.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeView>

// Drags of items within the tree onto dealer rows, and drops of foods from the
// food table and of recipes from the main window's list.

namespace {

const QString ShoppingItemMimeType = QStringLiteral("application/x-kulinaro-shopping-items");
// Two pixels of movement start a drag.
constexpr int DragDistance = 2;

} // namespace

bool TShoppingListDlg::AcceptsDrop(const QMimeData &data, const QModelIndex &target, bool fromThisTree) const
{
    if (fromThisTree && data.hasFormat(ShoppingItemMimeType))
        return AcceptsItemDrop(target);
    if (data.hasFormat(FoodMimeType))
        return bool(WindowSlots().CollectMarkedFoods);
    if (data.hasFormat(RecipeMimeType))
        return bool(WindowSlots().AddMarkedToShoppingList);
    return false;
}

void TShoppingListDlg::ApplyDrop(const QMimeData &data, const QModelIndex &target, bool fromThisTree)
{
    if (!AcceptsDrop(data, target, fromThisTree))
        return;
    if (fromThisTree && data.hasFormat(ShoppingItemMimeType))
        DropItemsOnDealer(target);
    else if (data.hasFormat(FoodMimeType))
        MItemMarkierteLebensmittelClick();
    else
        WindowSlots().AddMarkedToShoppingList();
}

bool TShoppingListDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != VTItems->viewport())
        return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            m_dragStart = mouse->position().toPoint();
        break;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndexList selected = SelectedNodes();
        if (!(mouse->buttons() & Qt::LeftButton) || !m_tree->Grouped() || selected.isEmpty()
            || !IsShoppingItemNode(selected.first())
            || (mouse->position().toPoint() - m_dragStart).manhattanLength() <= DragDistance)
            break;
        auto *drag = new QDrag(VTItems);
        auto *data = new QMimeData;
        data->setData(ShoppingItemMimeType, QByteArray());
        drag->setMimeData(data);
        drag->exec(Qt::MoveAction);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const QModelIndex target = VTItems->indexAt(drag->position().toPoint()).siblingAtColumn(0);
        if (AcceptsDrop(*drag->mimeData(), target, drag->source() == VTItems))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QModelIndex target = VTItems->indexAt(drop->position().toPoint()).siblingAtColumn(0);
        ApplyDrop(*drop->mimeData(), target, drop->source() == VTItems);
        drop->acceptProposedAction();
        return true;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
