#pragma once

#include <QImage>
#include <QList>
#include <QStyledItemDelegate>

// Paints the picture folder's rows: thumbnails, the day symbol with its date,
// names in bold, marked pictures on light red.
class TRecLogFolderDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // images: the list whose picture 4 stands before a day.
    TRecLogFolderDelegate(const QList<QImage> &images, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const QList<QImage> &m_images;
};
