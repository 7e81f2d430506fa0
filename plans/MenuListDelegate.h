#pragma once

#include "plans/MenuPainter.h"

#include <QStyledItemDelegate>

#include <functional>

// Paints the meal-plan tree's cells through the shared meal-plan painter.
class TMenuListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // style gives the style of the moment (portions, view options, focus).
    TMenuListDelegate(TMenuPainter &painter, std::function<TMenuPaintStyle()> style, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The date column is as wide as the painter needs it.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    TMenuPainter &m_painter;
    std::function<TMenuPaintStyle()> m_style;
};
