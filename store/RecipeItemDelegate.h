#pragma once

#include <QStyledItemDelegate>

class TRecipeList;

// The rows of a list of recipes, drawn like every recipe list on the main
// group's colour with the group's symbol. A row's Qt::UserRole holds its
// recipe's position in the recipe list, or its identifier where the list may
// change while the rows are shown; a row without a recipe shows its text.
class TRecipeItemDelegate : public QStyledItemDelegate {
public:
    enum class TRowKey { Position, Identifier };

    TRecipeItemDelegate(const TRecipeList &recipes, QObject *parent, TRowKey key = TRowKey::Position);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const TRecipeList &m_recipes;
    TRowKey m_key;
};
