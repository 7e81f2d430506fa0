/*
 * Paints the food table's cells through the standard item delegate, changing only two columns.
 * CellOption copies the view's option, lets the base class fill it, and recolours an unselected
 * stock cell. paint and sizeHint both ask dealerImage, which reads the dealer's list index from
 * the food row's node record and picks that picture from the shared list. A cell without a logo is
 * drawn wholly by the style. A cell with a logo has its background drawn by the style and its logo
 * and text drawn by hand.
 */
#include "foods/FoodTreeDelegate.h"

#include "foods/FoodTreeModel.h"
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "util/Settings.h"

#include <QApplication>
#include <QPainter>

#include <cmath>

namespace {

// Pixels the logo takes before the name: sizeHint widens the cell by it and paint shifts the text
// by it.
constexpr int DealerTextOffset = 22;

// The column's field code, or -1 for a column outside the table.
int fieldCodeOf(const QModelIndex &index)
{
    const int column = index.column();
    return column >= 0 && column < FoodTableColumnCount ? FoodTableColumns()[std::size_t(column)].FieldCode : -1;
}

} // namespace

TFoodTreeDelegate::TFoodTreeDelegate(const TFoodTreeModel &model, const QList<QImage> &dealerImages, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
    , m_dealerImages(dealerImages)
{
}

QStyleOptionViewItem TFoodTreeDelegate::CellOption(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (fieldCodeOf(index) != FieldCode::Stock || (cell.state & QStyle::State_Selected))
        return cell;
    const TFood *food = m_model.FoodOf(index);
    // A negative stock keeps the style's colour; 0 turns red, and any positive stock takes the
    // window text colour.
    if (food && food->Stock() >= 0) {
        const QColor text = food->Stock() == 0 ? QColor(Qt::red) : cell.palette.color(QPalette::WindowText);
        cell.palette.setColor(QPalette::Text, text);
    }
    return cell;
}

QImage TFoodTreeDelegate::dealerImage(const QModelIndex &index) const
{
    if (fieldCodeOf(index) != FieldCode::Dealer || m_model.KindOf(index) != TFoodNodeKind::Food)
        return {};
    const TFoodTreeModel::Node *node = m_model.NodeOf(index);
    // The node record keeps the dealer's list index as a number, -1 without a dealer; lround turns
    // 2.0 into picture 2, and an index past the list yields no logo.
    const double dealerIndex = node ? node->Data.Values[1] : -1;
    if (dealerIndex < 0)
        return {};
    const auto image = qsizetype(std::lround(dealerIndex));
    return image < m_dealerImages.size() ? m_dealerImages[image] : QImage();
}

QSize TFoodTreeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QSize text = QStyledItemDelegate::sizeHint(option, index);
    return dealerImage(index).isNull() ? text : QSize(text.width() + DealerTextOffset, text.height());
}

void TFoodTreeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = CellOption(option, index);
    const QImage logo = dealerImage(index);
    QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
    if (logo.isNull()) {
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
        return;
    }
    // The row's background and selection, then logo and name by hand.
    const QString text = cell.text;
    // With its text cleared, the style draws only background, selection and focus, so the name is
    // not drawn twice.
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    const QRect rect = cell.rect;
    painter->save();
    painter->drawImage(QPoint(rect.left(), rect.top() + (rect.height() - logo.height()) / 2), logo);
    const QRect textRect = rect.adjusted(DealerTextOffset, 0, 0, 0);
    const QPalette::ColorGroup group = cell.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    painter->setPen(cell.palette.color(group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                   : QPalette::Text));
    painter->setFont(cell.font);
    painter->drawText(textRect, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine),
                      cell.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width()));
    painter->restore();
}
