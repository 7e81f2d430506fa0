#pragma once

#include <QAbstractItemView>
#include <QModelIndex>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

// A click on a row's check box, where the user clicks it.
inline void ClickCheckBox(QAbstractItemView &view, const QModelIndex &row)
{
    view.scrollTo(row);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = view.visualRect(row);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = row.data().toString();
    const QRect box = view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, box.center());
}
