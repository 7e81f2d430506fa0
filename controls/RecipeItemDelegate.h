#pragma once

#include <QStyledItemDelegate>

class TRecipeList;

// The rows of a list of recipes, drawn like every recipe list on the main
// group's colour with the group's symbol. A row's Qt::UserRole holds its
// recipe's position in the recipe list; a row without a recipe shows its text.
class TRecipeItemDelegate : public QStyledItemDelegate {
public:
    TRecipeItemDelegate(const TRecipeList &recipes, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const TRecipeList &m_recipes;
};
