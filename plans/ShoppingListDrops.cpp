/*
 * Handles drag and drop on the shopping tree's viewport. eventFilter starts a drag of the selected
 * item rows after a small mouse movement and answers the drag-enter, drag-move and drop events.
 * KnowsDrag decides whether a kind of payload is handled at all, AcceptsDrop narrows that down by
 * the row under the cursor, and ApplyDrop hands the drop to the matching command. Item drags carry
 * only an empty payload of their own format; what moves is the tree's current selection, read
 * again when the drop lands. A web address is any drag that is not of the program's own formats,
 * and DropWebAddress turns one into a new item from an imported page.
 */
#include "plans/ShoppingListDlg.h"

#include "controls/DragOver.h"
#include "model/Food.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "store/Data.h"
#include "store/OnlineSites.h"
#include "util/RecipeDragData.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/MainSlots.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeView>
#include <QUrl>

#include <optional>

// Drags of items within the tree onto dealer rows, and drops of foods from the
// food table, of recipes from the main window's list and of product pages'
// web addresses.

namespace {

// This format marks a drag of this tree's rows. Its data stays empty because the dropping side
// takes the items from the selection.
const QString ShoppingItemMimeType = QStringLiteral("application/x-kulinaro-shopping-items");
// Two pixels of movement start a drag.
constexpr int DragDistance = 2;

// A web address unless the drag is one of the program's own.
QString webAddressOf(const QMimeData &data)
{
    // The program's own formats are checked first, so a drag of the program's own kind never
    // counts as an address, whatever else its data holds.
    if (data.hasFormat(ShoppingItemMimeType) || data.hasFormat(FoodMimeType) || data.hasFormat(RecipeMimeType))
        return {};
    return DroppedWebAddress(data);
}

} // namespace

bool TShoppingListDlg::KnowsDrag(const QMimeData &data, bool fromThisTree) const
{
    // An item drag is known only when it comes from this very tree. Food and recipe drags are
    // known only while the food window's or the main window's handler is set, because the drop
    // calls into that handler.
    if (data.hasFormat(ShoppingItemMimeType))
        return fromThisTree;
    if (data.hasFormat(FoodMimeType))
        return bool(FoodSlots().CollectMarkedFoods);
    if (data.hasFormat(RecipeMimeType))
        return bool(MainWindowSlots().AddMarkedToShoppingList);
    // Any other drag is known only when a web address can be read from it.
    return !webAddressOf(data).isEmpty();
}

bool TShoppingListDlg::AcceptsDrop(const QMimeData &data, const QModelIndex &target, bool fromThisTree) const
{
    // Wares go onto another dealer's row only; the rest anywhere in the tree
    // (only a row adds an address's product).
    return KnowsDrag(data, fromThisTree) && (!data.hasFormat(ShoppingItemMimeType) || AcceptsItemDrop(target));
}

void TShoppingListDlg::ApplyDrop(const QMimeData &data, const QModelIndex &target, bool fromThisTree)
{
    // The drop is checked again here because the event filter applies drops without asking
    // AcceptsDrop first.
    if (!AcceptsDrop(data, target, fromThisTree))
        return;
    // A food drop adds the foods marked in the food table, and a recipe drop adds the main list's
    // marked recipes. Neither reads items from the payload.
    if (fromThisTree && data.hasFormat(ShoppingItemMimeType))
        DropItemsOnDealer(target);
    else if (data.hasFormat(FoodMimeType))
        MItemMarkierteLebensmittelClick();
    else if (data.hasFormat(RecipeMimeType))
        MainWindowSlots().AddMarkedToShoppingList();
    else
        DropWebAddress(target, webAddressOf(data));
}

bool TShoppingListDlg::DropWebAddress(const QModelIndex &target, const QString &address)
{
    // Without a row there is nothing to add to, so the page is not read.
    if (!target.isValid())
        return false;
    // The site is classified before any import, so the address of an unknown site returns false
    // before an import is tried.
    const std::optional<TDroppedPage> dropped = ClassifyDroppedAddress(address, TDropSites::WithoutSecondShop);
    TFood product; // in no list, only read for its name
    if (!dropped
        || !m_data.ImportFoodFromWeb(dropped->address.toString(QUrl::FullyEncoded), product, dropped->kind,
                                     TProductPictures::Skip))
        return false;
    // The target row decides dealer and group. A group row gives its dealer column and its own
    // name as the group. A dealer row gives only the dealer, and the catch-all dealer row becomes
    // an empty dealer. An item row lends both of its columns.
    const TNodeData &row = *NodeDataOf(target);
    QString dealer;
    QString group;
    switch (ShoppingNodeKind(row)) {
    case TShoppingNodeKind::Group:
        dealer = row.Texts[ColDealer];
        group = row.Texts[ColName];
        break;
    case TShoppingNodeKind::Dealer:
        dealer = row.Texts[ColName] == AnyDealerText ? QString() : row.Texts[ColName];
        break;
    case TShoppingNodeKind::Item:
        dealer = row.Texts[ColDealer];
        group = row.Texts[ColGroup];
        break;
    }
    // The new item goes into the data module's list and is placed as a single node, merged where
    // possible, without a full rebuild.
    TIngredient *item = m_data.ShoppingList().Add();
    item->SetName(product.Name());
    item->SetDealer(dealer);
    item->SetGroup(group);
    item->SetAmount(1);
    item->SetCost(0);
    AddItemNode(*item);
    FocusItem(*item);
    UpdateActions();
    return true;
}

bool TShoppingListDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Only the tree's viewport is filtered; events of other watched objects take the default path.
    if (watched != VTItems->viewport())
        return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The press point is kept for the drag threshold. For example, a press at (10,10) and a
        // move to (11,12) give a Manhattan length of 3, which is more than 2 and starts a drag.
        if (mouse->button() == Qt::LeftButton)
            m_dragStart = mouse->position().toPoint();
        break;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndexList selected = SelectedNodes();
        // A drag starts only in the grouped view, only with the left button held, and only when
        // the first selected row is an item.
        if (!(mouse->buttons() & Qt::LeftButton) || !m_tree->Grouped() || selected.isEmpty()
            || !IsShoppingItemNode(selected.first())
            || (mouse->position().toPoint() - m_dragStart).manhattanLength() <= DragDistance)
            break;
        auto *drag = new QDrag(VTItems);
        auto *data = new QMimeData;
        data->setData(ShoppingItemMimeType, QByteArray());
        drag->setMimeData(data);
        // exec blocks until the drag ends. Returning true consumes the move, so the view does not
        // also act on it.
        drag->exec(Qt::MoveAction);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const QMimeData &data = *drag->mimeData();
        const bool fromThisTree = drag->source() == VTItems;
        // The row under the cursor is taken at column 0, so any cell of a row stands for the whole
        // row.
        const bool here = AnswerDragOver(*drag, KnowsDrag(data, fromThisTree), [&] {
            return AcceptsDrop(data, VTItems->indexAt(drag->position().toPoint()).siblingAtColumn(0), fromThisTree);
        });
        if (here && !webAddressOf(data).isEmpty()) {
            // Browsers offer a link; the product is copied.
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else if (here) {
            drag->acceptProposedAction();
        }
        // Returning true for every drag event keeps the view's own drag handling out, refused
        // drags included.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QModelIndex target = VTItems->indexAt(drop->position().toPoint()).siblingAtColumn(0);
        ApplyDrop(*drop->mimeData(), target, drop->source() == VTItems);
        // The drop action mirrors the drag-over answer: a copy for an address, the proposed action
        // otherwise.
        if (!webAddressOf(*drop->mimeData()).isEmpty()) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
        } else {
            drop->acceptProposedAction();
        }
        return true;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
