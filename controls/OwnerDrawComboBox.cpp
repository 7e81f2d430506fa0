/*
 * A combo box that paints its list rows and its closed field through DrawItem. DrawItem uses a
 * callback when one is set and otherwise draws the item text in the palette colours. The delegate
 * sends list painting to the same method, so both places look alike.
 */
#include "OwnerDrawComboBox.h"

#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    explicit OwnerDrawDelegate(TOwnerDrawComboBox &combo)
        : QStyledItemDelegate(&combo)
        , m_combo(combo)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The only view state passed on is selection.
        TOwnerDrawState state;
        if (option.state.testFlag(QStyle::State_Selected))
            state |= TOwnerDrawStateFlag::odSelected;
        m_combo.DrawItem(*painter, option.rect, index.row(), state);
    }

private:
    TOwnerDrawComboBox &m_combo;
};

} // namespace

TOwnerDrawComboBox::TOwnerDrawComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setItemDelegate(new OwnerDrawDelegate(*this));
}

void TOwnerDrawComboBox::DrawItem(QPainter &painter, const QRect &rect, int index, TOwnerDrawState state) const
{
    if (m_drawItem) {
        // Saving and restoring the painter keeps pen or clip changes made by the callback out of
        // later drawing.
        painter.save();
        m_drawItem(painter, rect, index, state);
        painter.restore();
        return;
    }
    const bool selected = state.testFlag(TOwnerDrawStateFlag::odSelected);
    painter.fillRect(rect, selected ? palette().highlight() : palette().base());
    painter.setPen(selected ? palette().highlightedText().color() : palette().text().color());
    painter.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, itemText(index));
}

void TOwnerDrawComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The text and icon are cleared, so the style draws an empty frame and DrawItem fills the edit
    // field itself.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // With no current item, only the frame is drawn.
    if (currentIndex() < 0)
        return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    TOwnerDrawState state;
    // While the box has focus, its field is drawn as selected.
    if (hasFocus())
        state |= TOwnerDrawStateFlag::odSelected;
    DrawItem(painter, field, currentIndex(), state);
}
