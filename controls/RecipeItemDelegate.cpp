#include "controls/RecipeItemDelegate.h"

#include "model/RecipeList.h"
#include "store/ListItemPainters.h"

#include <QWidget>

namespace {

constexpr int RowHeight = 18;

} // namespace

TRecipeItemDelegate::TRecipeItemDelegate(const TRecipeList &recipes, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_recipes(recipes)
{
}

void TRecipeItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    TOwnerDrawState state;
    if (option.state.testFlag(QStyle::State_Selected))
        state |= TOwnerDrawStateFlag::odSelected;
    DrawRecipeItem(*painter, option.rect, state, m_recipes.Items(index.data(Qt::UserRole).toInt()),
                   index.data(Qt::DisplayRole).toString(), option.widget && option.widget->hasFocus());
}

QSize TRecipeItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), RowHeight};
}
