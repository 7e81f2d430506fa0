#pragma once

#include <QAbstractItemView>
#include <QHeaderView>
#include <QModelIndex>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>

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

// The user drags the right border of the column's header until the column is width pixels wide.
inline void DragColumnBorder(QTreeView &view, int column, int width)
{
    QHeaderView &header = *view.header();
    const int border = header.sectionViewportPosition(column) + header.sectionSize(column) - 1;
    const int middle = header.height() / 2;
    const QPoint to(border + width - header.sectionSize(column), middle);
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, QPoint(border, middle));
    QTest::mouseMove(header.viewport(), to);
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, to);
}

// A click on the middle of the column's header section.
inline void ClickHeaderSection(QHeaderView &header, int column)
{
    const QPoint middle(header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() / 2);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, middle);
}
