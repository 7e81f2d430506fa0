#pragma once

#include "controls/PropertyEditLink.h"

// The shopping list's in-place editor: only name, form, amount and unit of
// item rows can be edited. While it is open it takes Enter, Ins and Del, which
// are the window's shortcuts for editing, adding and deleting items.
class TShoppingCellEditor : public TPropertyEditLink {
    Q_OBJECT
public:
    using TPropertyEditLink::TPropertyEditLink;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    // A "mehr als 2" amount is offered as the number it stands for, "-2"; left
    // as offered, it changes nothing.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
};
