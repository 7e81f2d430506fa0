/*
 * Paints the recipe editor's side-dish list. The delegate reads each row's identifier from
 * SideDishRecipeIDRole and looks it up in the shared recipe list. It passes that recipe, or null,
 * to DrawRecipeItem along with the row's text, its selection and whether the view has focus. Rows
 * keep the default width but get a compact fixed height.
 */
#include "recipes/SideDishList.h"

#include "model/RecipeList.h"
#include "store/ListItemPainters.h"

#include <QListWidgetItem>
#include <QWidget>

namespace {

// Base height handed to CompactRowHeight together with the option's font, so the final row height
// also depends on the font.
constexpr int RowHeight = 18;

} // namespace

TItemID SideDishRecipeID(const QListWidgetItem &entry)
{
    return entry.data(SideDishRecipeIDRole).toDouble();
}

TSideDishDelegate::TSideDishDelegate(const TRecipeList &recipes, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_recipes(recipes)
{
}

void TSideDishDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    TOwnerDrawState state;
    if (option.state.testFlag(QStyle::State_Selected))
        state |= TOwnerDrawStateFlag::odSelected;
    // Only an identifier above zero is looked up; any other value reaches DrawRecipeItem with a
    // null recipe and is drawn from its display text alone.
    const TItemID id = index.data(SideDishRecipeIDRole).toDouble();
    DrawRecipeItem(*painter, option.rect, state, id > 0 ? m_recipes.FindByID(id) : nullptr,
                   index.data(Qt::DisplayRole).toString(), option.widget && option.widget->hasFocus());
}

QSize TSideDishDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Only the height is replaced; the width stays what the default delegate computes for the
    // text.
    return {QStyledItemDelegate::sizeHint(option, index).width(), CompactRowHeight(option.font, RowHeight)};
}
