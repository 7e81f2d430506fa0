// Foods from dropped web addresses, the site buttons and the encyclopedia look-up.
#include "foods/FoodListDlg.h"

#include "controls/FoodFieldRanges.h"
#include "foods/FoodTreeView.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "store/Data.h"
#include "store/OnlineSites.h"
#include "util/PromptService.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include <array>
#include <optional>

namespace {

// The sites of the four toolbar buttons, in their order.
constexpr std::array<TOnlineSite, 4> ButtonSites{TOnlineSite::NutritionDatabase, TOnlineSite::Shop,
                                                 TOnlineSite::SecondShop, TOnlineSite::PriceComparison};

bool acceptsAddress(const QMimeData &data)
{
    // Any drag data from which DroppedWebAddress extracts a non-empty address is accepted.
    return !DroppedWebAddress(data).isEmpty();
}

} // namespace

void TFoodListDlg::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag is taken only when copy or link is allowed, and copy is preferred.
    const bool copyOrLink = event->possibleActions() & (Qt::CopyAction | Qt::LinkAction);
    if (event->mimeData() && acceptsAddress(*event->mimeData()) && copyOrLink) {
        event->setDropAction(event->possibleActions() & Qt::CopyAction ? Qt::CopyAction : Qt::LinkAction);
        event->accept();
        return;
    }
    QMainWindow::dragEnterEvent(event);
}

void TFoodListDlg::dragMoveEvent(QDragMoveEvent *event)
{
    // Moves check only the address, since the entering drag already required copy or link.
    if (event->mimeData() && acceptsAddress(*event->mimeData())) {
        event->setDropAction(event->possibleActions() & Qt::CopyAction ? Qt::CopyAction : Qt::LinkAction);
        event->accept();
        return;
    }
    QMainWindow::dragMoveEvent(event);
}

void TFoodListDlg::dropEvent(QDropEvent *event)
{
    const QString address = event->mimeData() ? DroppedWebAddress(*event->mimeData()) : QString();
    if (address.isEmpty()) {
        QMainWindow::dropEvent(event);
        return;
    }
    // The event is accepted before the address is classified, and DropURLTargetDrop's result is
    // not used here.
    event->setDropAction(event->possibleActions() & Qt::CopyAction ? Qt::CopyAction : Qt::LinkAction);
    event->accept();
    DropURLTargetDrop(address, event->position().toPoint());
}

// Returns false, adding nothing, when the address is not a known page or the fetch fails.
// Otherwise the food is added, takes its group and kind from the row under the point in the
// grouped view, is sorted among its siblings and is focused.
bool TFoodListDlg::DropURLTargetDrop(const QString &address, const QPoint &point)
{
    const std::optional<TDroppedPage> page = ClassifyDroppedAddress(address, TDropSites::WithoutSecondShop);
    if (!page)
        return false;
    // The row under the point as the drop found it; the page is read meanwhile.
    const QPersistentModelIndex target = VTFoods->indexAt(VTFoods->viewport()->mapFrom(this, point));
    TFood read; // in no list until the page was read
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool fetched = m_data.ImportFoodFromWeb(page->address.toString(QUrl::FullyEncoded), read, page->kind);
    QApplication::restoreOverrideCursor();
    if (!fetched)
        return false;
    // What no field of the food holds is not taken, so that its editor takes it as it is.
    KeepWhatFoodFieldsCannotHold(read, TFood());
    // A page without values must not read as a food without energy.
    if (page->kind != TProductPageKind::PriceSite && read.CaloricValue() < 0)
        read.SetCaloricValue(0);

    // The new table entry is filled from the read copy only after the fetch has succeeded.
    TFood *food = m_data.Foods().Add();
    food->AssignFrom(read);
    if (target.isValid() && m_tree->Grouped()) {
        if (const QModelIndex group = GroupNodeOf(target); group.isValid()) {
            // The group comes from the ID of the target's group row, so a drop on any row of a
            // group files the food there.
            if (const TFoodGroup *owner = m_data.FoodGroups().FindByID(m_tree->NodeOf(group)->Data.ID))
                food->SetGroup(owner);
        }
        // Only a kind row or a food row under one gives a kind; dropping on a group row leaves the
        // kind as read.
        if (const QModelIndex kind = KindNodeOf(target); kind.isValid())
            food->SetKind(m_tree->NodeOf(kind)->Data.Texts[0]);
    }
    const QModelIndex node = AddFoodNode(*food);
    // Only the new row's siblings are re-sorted, using the header's current sort.
    m_tree->SortChildren(node.parent(), SortColumn(), SortAscending());
    FocusFood(food);
    // The count panel is updated so the new total and the filter sign follow the added food.
    updateCountPanel();
    return true;
}

// The index counts the four buttons. Indexes outside them and sites with no address are ignored.
void TFoodListDlg::OpenOnlineSite(int site)
{
    if (site < 0 || site >= int(ButtonSites.size()))
        return;
    const QUrl address = OnlineSiteAddress(ButtonSites[std::size_t(site)]);
    if (!address.isEmpty())
        PromptService().OpenLink(address.toString(QUrl::FullyEncoded));
}

void TFoodListDlg::MItemLebNachschlagenClick()
{
    const QModelIndexList rows = SelectedNodes();
    // Only the first selected row counts. Group rows and rows without a food, checked next, do
    // nothing.
    if (rows.isEmpty() || m_tree->KindOf(rows.first()) == TFoodNodeKind::Group)
        return;
    const TFood *food = m_tree->FoodOf(rows.first());
    if (!food)
        return;
    const QString address = EncyclopediaSearchAddress(food->Name());
    // An empty look-up address opens nothing.
    if (!address.isEmpty())
        PromptService().OpenLink(address);
}
