#include "plans/ShoppingCellEditor.h"

#include "plans/ShoppingTree.h"

QWidget *TShoppingCellEditor::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    const int column = index.column();
    if (!IsShoppingItemNode(index.siblingAtColumn(0))
        || (column != ColName && column != ColForm && column != ColAmount && column != ColUnit))
        return nullptr;
    return TPropertyEditLink::createEditor(parent, option, index);
}
