#pragma once

#include "controls/CompactRowDelegate.h"

class TRecipeTreeModel;

// Paints the main recipe list: row colours by the row's kind, the name column
// bold, links underlined, rating, difficulty and origin drawn as pictures.
class TRecipeListDelegate : public TCompactRowDelegate {
    Q_OBJECT
public:
    TRecipeListDelegate(const TRecipeTreeModel &model, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The name column is painted bold and measured so, in compact rows.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void paintPicture(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index, int tag) const;

    const TRecipeTreeModel &m_model;
};
