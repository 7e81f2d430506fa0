/*
 * Paints the cells of the recipe editor's trees and the lines of the colour legend.
 * TRecEditTreeDelegate removes the selection highlight from every column but the view's current
 * column. In the difficulty column it paints a bar from a non-section row's numeric value; every
 * other cell goes to TPropertyEditLink. TLegendDelegate paints each line from its background and
 * display data.
 */
#include "recipes/RecEditTreeDelegate.h"

#include "recipes/RecipeRowKind.h"
#include "store/ListItemPainters.h"
#include "util/NodeData.h"

#include <QAbstractItemView>
#include <QPainter>

#include <cmath>

TRecEditTreeDelegate::TRecEditTreeDelegate(QAbstractItemView *view, const TPickListSource *source,
                                           int difficultyColumn)
    : TPropertyEditLink(view, source)
    , m_view(view)
    , m_difficultyColumn(difficultyColumn)
{
}

void TRecEditTreeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    // A selected row is highlighted only in the focused column.
    if (index.column() != m_view->currentIndex().column())
        cell.state &= ~QStyle::State_Selected;
    const TNodeData *row = NodeDataOf(index);
    // A difficulty column of -1 matches no cell, so the ingredient tree always uses the base
    // painting.
    if (index.column() != m_difficultyColumn || !row || RowKind(*row) == TRecipeRowKind::Section) {
        TPropertyEditLink::paint(painter, cell, index);
        return;
    }
    const bool selected = cell.state.testFlag(QStyle::State_Selected);
    const QVariant background = index.data(Qt::BackgroundRole);
    painter->fillRect(cell.rect, selected ? cell.palette.highlight()
                                          : background.isValid() ? QBrush(background.value<QColor>())
                                                                 : cell.palette.base());
    // The stored value is rounded to the nearest whole level, for example 2.5 to 3 and 2.4 to 2.
    DrawSkill(*painter, cell.rect, int(std::lround(row->Values[std::size_t(index.column())])), 0);
}

void TLegendDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Without background data the brush is empty and nothing is filled.
    painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QBrush>());
    painter->setPen(Qt::black);
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
}
