#pragma once

#include "controls/PropertyEditLink.h"

#include <QStyledItemDelegate>

// Paints and edits the cells of the recipe editor's trees. Only the focused
// column of a selected row is highlighted; a step's difficulty cell shows the
// difficulty bar instead of its word.
class TRecEditTreeDelegate : public TPropertyEditLink {
    Q_OBJECT
public:
    // The step tree's difficulty column, or -1 for the ingredient tree.
    TRecEditTreeDelegate(QAbstractItemView *view, const TPickListSource *source, int difficultyColumn);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QAbstractItemView *m_view;
    int m_difficultyColumn;
};

// A line of the colour legend: its text in black on its colour, 2 pixels in,
// on one line.
class TLegendDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
