#pragma once

#include <QStyledItemDelegate>

class TFoodList;

// Paints a row of a food list with the shared food-row painter: the row's
// object (Qt::UserRole) is the food's position in the list. A checkable row
// keeps its tick box at the left; with ShowStock the stock shows at the right.
class TFoodRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TFoodRowDelegate(const TFoodList &foods, bool showStock, int rowHeight, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const TFoodList &m_foods;
    bool m_showStock;
    int m_rowHeight;
};
