#pragma once

#include <QImage>
#include <QList>
#include <QStyledItemDelegate>

class TFoodTreeModel;

// Paints the food table's cells: the dealer's logo before the dealer's name,
// and a managed stock that is used up in red unless the row is selected.
class TFoodTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TFoodTreeDelegate(const TFoodTreeModel &model, const QList<QImage> &dealerImages, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // A dealer's name needs the room of its logo too.
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The option a cell is painted with, after the rules above.
    [[nodiscard]] QStyleOptionViewItem CellOption(const QStyleOptionViewItem &option, const QModelIndex &index) const;

private:
    // The logo of the row's dealer in the dealer column, else a null image.
    [[nodiscard]] QImage dealerImage(const QModelIndex &index) const;

    const TFoodTreeModel &m_model;
    const QList<QImage> &m_dealerImages;
};
