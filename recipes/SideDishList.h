#pragma once

#include "model/Identifier.h"

#include <QStyledItemDelegate>

class QListWidgetItem;
class TRecipeList;

// The side dishes of the recipe editor: each entry's text is its title, its
// item data under this role the identifier of the recipe it names (NoID for a
// free side dish), so a recipe name never has to be parsed back.
inline constexpr int SideDishRecipeIDRole = Qt::UserRole;

[[nodiscard]] TItemID SideDishRecipeID(const QListWidgetItem &entry);

// An entry that names a recipe shows that recipe on its main group's colour
// with the group's symbol; any other entry its title on the window colour.
class TSideDishDelegate : public QStyledItemDelegate {
public:
    TSideDishDelegate(const TRecipeList &recipes, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const TRecipeList &m_recipes;
};
