/*
 * Draws recipe-list rows through DrawRecipeItem at a compact fixed height. Each row's Qt::UserRole
 * value becomes a recipe according to the key kind chosen at construction.
 */
#include "store/RecipeItemDelegate.h"

#include "model/RecipeList.h"
#include "store/ListItemPainters.h"

#include <QWidget>

namespace {

constexpr int RowHeight = 18;

} // namespace

TRecipeItemDelegate::TRecipeItemDelegate(const TRecipeList &recipes, QObject *parent, TRowKey key)
    : QStyledItemDelegate(parent)
    , m_recipes(recipes)
    , m_key(key)
{
}

void TRecipeItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    TOwnerDrawState state;
    if (option.state.testFlag(QStyle::State_Selected))
        state |= TOwnerDrawStateFlag::odSelected;
    const QVariant key = index.data(Qt::UserRole);
    // An identifier key is read as a double for FindByID, a position as an int for Items.
    const TRecipe *recipe =
        m_key == TRowKey::Identifier ? m_recipes.FindByID(key.toDouble()) : m_recipes.Items(key.toInt());
    DrawRecipeItem(*painter, option.rect, state, recipe, index.data(Qt::DisplayRole).toString(),
                   option.widget && option.widget->hasFocus());
}

QSize TRecipeItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Keeps the base width; the height comes from the option's font and RowHeight.
    return {QStyledItemDelegate::sizeHint(option, index).width(), CompactRowHeight(option.font, RowHeight)};
}
