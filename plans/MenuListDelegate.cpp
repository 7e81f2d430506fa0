/*
 * Draws each meal-plan cell with the shared TMenuPainter. It asks the style callback for a fresh
 * style on every paint and size query, so changes to portions, fonts or focus show at once.
 * Indexes without node data fall back to Qt's default drawing.
 */
#include "plans/MenuListDelegate.h"

#include <QPainter>

TMenuListDelegate::TMenuListDelegate(TMenuPainter &painter, std::function<TMenuPaintStyle()> style, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_painter(painter)
    , m_style(std::move(style))
{
}

void TMenuListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const TNodeData *node = NodeDataOf(index);
    if (!node) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The view hands over column 0 already moved right past the indentation.
    TMenuPaintStyle style = m_style();
    style.Indent = 0;
    // The painter gets the selection state, the style, the node and the column, and draws the
    // whole cell.
    m_painter.PaintCell(*painter, option.rect, option.state.testFlag(QStyle::State_Selected), style, *node,
                        index.column());
}

QSize TMenuListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const TNodeData *node = NodeDataOf(index);
    // Only the date column's width is replaced; the height stays Qt's.
    if (node && index.column() == ColDate)
        size.setWidth(m_painter.DateCellWidth(m_style(), *node));
    return size;
}
