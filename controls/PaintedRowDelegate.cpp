/*
 * Draws list rows through a caller-supplied painter and handles an optional check box in front of
 * each row. paint draws the style's check box when the row has a check state, narrows the
 * rectangle past it, and hands the rest to the painter along with the selection state and row
 * number. editorEvent hit-tests the same box through checkBoxRect, so the drawn box and the
 * clickable area agree. sizeHint keeps the base width but takes its height from CompactRowHeight
 * and the row height given at construction.
 */
#include "controls/PaintedRowDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

TPaintedRowDelegate::TPaintedRowDelegate(int rowHeight, TPainter painter, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_rowHeight(rowHeight)
    , m_painter(std::move(painter))
{
}

namespace {

// The check box keeps the list's row height as its size where the font made
// the row higher, centred in the row.
QRect checkBoxRect(const QRect &row, int boxSize)
{
    // The box is the smaller of the row height and boxSize. For example, a 24-pixel row with
    // boxSize 18 gets an 18-pixel box at top + 3, one pixel in from the left.
    const int size = std::min(row.height(), boxSize);
    return {row.left() + 1, row.top() + (row.height() - size) / 2, size, size};
}

} // namespace

void TPaintedRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    QRect rect = option.rect;
    const QVariant check = index.data(Qt::CheckStateRole);
    if (check.isValid()) {
        QStyleOptionButton box;
        box.rect = checkBoxRect(rect, m_rowHeight);
        box.state = Qt::CheckState(check.toInt()) == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        if (index.flags().testFlag(Qt::ItemIsEnabled))
            box.state |= QStyle::State_Enabled;
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
        // The painter's area starts three pixels right of the box, so the painter does not cover
        // it.
        rect.setLeft(box.rect.right() + 3);
    }
    TOwnerDrawState state;
    if (option.state.testFlag(QStyle::State_Selected))
        state |= TOwnerDrawStateFlag::odSelected;
    // Saving and restoring keeps any pen, brush or clip the painter leaves behind from reaching
    // the next row.
    painter->save();
    m_painter(*painter, rect, state, index.row());
    painter->restore();
}

QSize TPaintedRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), CompactRowHeight(option.font, m_rowHeight)};
}

bool TPaintedRowDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                      const QModelIndex &index)
{
    const QVariant check = index.data(Qt::CheckStateRole);
    // Rows without a check state, disabled rows and rows that are not user-checkable return false,
    // so the event stays unconsumed.
    if (!check.isValid() || !index.flags().testFlag(Qt::ItemIsEnabled)
        || !index.flags().testFlag(Qt::ItemIsUserCheckable))
        return false;
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Only a left-button release inside the drawn box counts; a release elsewhere in the row
        // leaves the check as it is.
        toggle = mouse->button() == Qt::LeftButton
                 && checkBoxRect(option.rect, m_rowHeight).contains(mouse->position().toPoint());
    } else if (event->type() == QEvent::KeyPress) {
        toggle = static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
    }
    if (!toggle)
        return false;
    // A partially checked row is not Checked, so it becomes checked. The new state goes through
    // the model, which the view repaints from.
    const bool checked = Qt::CheckState(check.toInt()) == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}
