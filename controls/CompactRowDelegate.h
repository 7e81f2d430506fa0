#pragma once

#include <QStyledItemDelegate>

class QFont;

// The height of a compact list row for the font: one text line centred in the
// row with room for the dots of a capital umlaut, which many fonts draw above
// their ascent.
[[nodiscard]] int CompactRowHeight(const QFont &font);

// Cells as the style paints them, in rows never lower than a compact row for
// the cell's font, so "Öl" keeps its dots.
class TCompactRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
