#pragma once

#include "util/ListEntryPainting.h"

#include <QStyledItemDelegate>

// Cells as the style paints them, in rows never lower than a compact row for
// the cell's font, so "Öl" keeps its dots.
class TCompactRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
