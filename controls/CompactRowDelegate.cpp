/*
 * Keeps the style's size hint but raises its height to at least CompactRowHeight for the cell's
 * font.
 */
#include "controls/CompactRowDelegate.h"

#include <algorithm>

QSize TCompactRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), CompactRowHeight(option.font)));
    return size;
}
