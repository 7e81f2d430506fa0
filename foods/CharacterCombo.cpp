/*
 * Installs an owner-draw routine on a consistency combo box. Each entry is painted with its symbol
 * picture at the left and its text after it, in selection colours when selected.
 */
#include "foods/CharacterCombo.h"

#include "controls/OwnerDrawComboBox.h"
#include "util/ListEntryPainting.h"

#include <QPainter>

void DrawCharacterEntries(TOwnerDrawComboBox &combo, const QList<QImage> &symbols)
{
    // The lambda keeps references to combo and symbols, so the symbol list must live as long as
    // the combo draws.
    combo.SetDrawItem([&combo, &symbols](QPainter &painter, const QRect &rect, int index, TOwnerDrawState state) {
        if (index < 0)
            return;
        QColor back = combo.palette().color(QPalette::Base);
        QColor fore = combo.palette().color(QPalette::Text);
        GetSelectionColors(back, fore, state.testFlag(TOwnerDrawStateFlag::odSelected), combo.hasFocus());
        painter.save();
        painter.fillRect(rect, back);
        // An entry whose row has no picture in the list draws only its text.
        if (index < symbols.size())
            painter.drawImage(rect.left() + 2, rect.top() + (rect.height() - symbols[index].height()) / 2,
                              symbols[index]);
        painter.setPen(fore);
        // The text starts 22 pixels in, leaving room for the symbol drawn 2 pixels from the left.
        painter.drawText(rect.adjusted(22, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         combo.itemText(index));
        painter.restore();
    });
}
