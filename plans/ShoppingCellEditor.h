#pragma once

#include "controls/PropertyEditLink.h"

// The shopping list's in-place editor: only name, form, amount and unit of
// item rows can be edited.
class TShoppingCellEditor : public TPropertyEditLink {
    Q_OBJECT
public:
    using TPropertyEditLink::TPropertyEditLink;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
};
