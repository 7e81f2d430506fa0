/*
 * Paints food-list rows through the shared DrawFoodItem painter. It holds the food list by
 * reference and finds each row's food by the position stored under Qt::UserRole, so the list must
 * outlive the delegate. For a checkable row, paint draws the tick box itself where the style's
 * click test expects it, fills that strip with the base colour and hands the rest of the row to
 * the food painter. sizeHint keeps the style's width but takes its height from CompactRowHeight
 * with the configured row height.
 */
#include "foods/FoodRowDelegate.h"

#include "model/FoodList.h"
#include "store/ListItemPainters.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

TFoodRowDelegate::TFoodRowDelegate(const TFoodList &foods, bool showStock, int rowHeight, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_foods(foods)
    , m_showStock(showStock)
    , m_rowHeight(rowHeight)
{
}

void TFoodRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    QRect rect = option.rect;
    if (item.features & QStyleOptionViewItem::HasCheckIndicator) {
        // The tick box where the style's click test looks for it, the row beside it.
        QStyle *style = item.widget ? item.widget->style() : QApplication::style();
        QStyleOptionViewItem check = item;
        check.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, item.widget);
        // The box never shows a focus frame, and its On/Off state comes from the item's check
        // state.
        check.state &= ~QStyle::State_HasFocus;
        check.state |= item.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        // The strip runs to 3 px past the box: a row starting at x 0 with the box ending at x 15
        // gets an 18 px fill, and the food is drawn from x 18.
        painter->fillRect(QRect(rect.left(), rect.top(), check.rect.right() + 3 - rect.left(), rect.height()),
                          option.palette.color(QPalette::Base));
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, item.widget);
        rect.setLeft(check.rect.right() + 3);
    }
    TOwnerDrawState state;
    if (option.state & QStyle::State_Selected)
        state |= TOwnerDrawStateFlag::odSelected;
    // Focus is taken from the view widget rather than from the option's state flags.
    const bool focused = option.widget && option.widget->hasFocus();
    const TFood *food = m_foods.Items(index.data(Qt::UserRole).toInt());
    DrawFoodItem(*painter, rect, state, m_showStock, food, index.data(Qt::DisplayRole).toString(), focused);
}

QSize TFoodRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Every row gets the same compact height, whatever the text.
    return {QStyledItemDelegate::sizeHint(option, index).width(), CompactRowHeight(option.font, m_rowHeight)};
}
