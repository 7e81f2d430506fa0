#pragma once

#include "util/ListEntryPainting.h"

#include <QStyledItemDelegate>

#include <functional>

// Paints the rows of a list widget through one of the shared item painters, at
// the given row height or higher where the font needs room for the dots of
// capital umlauts. A checkable row gets its check box in front, greyed while
// the row is disabled.
class TPaintedRowDelegate : public QStyledItemDelegate {
public:
    using TPainter = std::function<void(QPainter &painter, const QRect &rect, TOwnerDrawState state, int row)>;

    TPaintedRowDelegate(int rowHeight, TPainter painter, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // A click on the check box or the space bar toggles an enabled checkable row.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    int m_rowHeight;
    TPainter m_painter;
};
