#include "controls/CompactRowDelegate.h"

#include <QFontMetrics>

#include <algorithm>

int CompactRowHeight(const QFont &font)
{
    const QFontMetrics metrics(font);
    const int dotsAboveAscent =
        std::max(0, -metrics.tightBoundingRect(QStringLiteral("ÄÖÜ")).top() - metrics.ascent());
    return metrics.height() + 2 * dotsAboveAscent;
}

QSize TCompactRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), CompactRowHeight(option.font)));
    return size;
}
