/*
 * Paints each cell of the recipe list. Unless the row is selected, it fills the background by the
 * node's kind. The rating, skill and origin cells of recipe rows are drawn as pictures by
 * paintPicture. Every other cell goes to the style, with a bold first column and an underlined
 * link column. The model is held by reference and asked for the node and recipe behind each index.
 */
#include "app/RecipeListDelegate.h"

#include "app/RecipeListColumns.h"
#include "app/RecipeTreeModel.h"
#include "model/Origin.h"
#include "model/Recipe.h"
#include "store/ListItemPainters.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

constexpr int RatingTag = 64;
constexpr int SkillTag = 65;
constexpr int OriginTag = 63;
constexpr int LinkTag = 70;

} // namespace

TRecipeListDelegate::TRecipeListDelegate(const TRecipeTreeModel &model, QObject *parent)
    : TCompactRowDelegate(parent)
    , m_model(model)
{
}

void TRecipeListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // An index the model cannot map to a node paints nothing, not even a background.
    const TRecipeTreeModel::Node *node = m_model.NodeOf(index);
    if (!node)
        return;
    const int tag = RecipeListColumns()[std::size_t(index.column())].Tag;
    const bool grouped = m_model.Options().Grouped;
    const bool selected = option.state & QStyle::State_Selected;
    // Selected rows are left to the style's highlight. A grouped list gives kind rows a fixed
    // grey, gives group rows their own colour and leaves recipe rows unfilled, while an ungrouped
    // list fills every row with its colour.
    if (!selected) {
        if (grouped && node->Data.Kind == TRecipeNodeKind::Kind)
            painter->fillRect(option.rect, QColor(0xC0, 0xC0, 0xC0));
        else if (!grouped || node->Data.Kind == TRecipeNodeKind::Group)
            painter->fillRect(option.rect, node->Data.Color);
    }
    if (node->Data.Kind == TRecipeNodeKind::Recipe && (tag == RatingTag || tag == SkillTag || tag == OriginTag)) {
        paintPicture(painter, option, index, tag);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.font.setBold(index.column() == 0);
    if (tag == LinkTag) {
        cell.font.setUnderline(true);
        cell.palette.setColor(QPalette::Text, QColor(0, 0, 0x80));
    }
    // The fill above is the background; clearing the brush keeps the style from painting over it.
    cell.backgroundBrush = Qt::NoBrush;
    QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
}

void TRecipeListDelegate::paintPicture(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                                       int tag) const
{
    // A row that is not selected keeps the list's colours.
    QColor back = option.palette.color(QPalette::Base);
    QColor fore = option.palette.color(QPalette::Text);
    // The whole selected row takes the highlight while the list has the focus,
    // not only the cell the focus mark is in.
    const bool listFocused = option.widget ? option.widget->hasFocus() : bool(option.state & QStyle::State_HasFocus);
    GetSelectionColors(back, fore, option.state & QStyle::State_Selected, listFocused);
    painter->fillRect(option.rect, back);
    // The background is filled before the recipe check, so a cell without a recipe still shows a
    // plain filled rectangle.
    const TRecipe *recipe = m_model.RecipeOf(m_model.NodeOf(index));
    if (!recipe)
        return;
    painter->save();
    painter->setPen(fore);
    if (tag == RatingTag) {
        DrawRating(*painter, option.rect, recipe->Rating(), 8);
    } else if (tag == SkillTag) {
        DrawSkill(*painter, option.rect, recipe->Skill(), 8);
    } else if (const TOrigin *origin = recipe->Origin()) {
        origin->Draw(*painter, option.rect.left(), option.rect.top() + 1);
        // The origin's name starts 20 pixels right of the cell's left edge, beside the picture
        // drawn at the left.
        const QRect textRect = option.rect.adjusted(20, 0, 0, 0);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, recipe->OriginName());
    }
    painter->restore();
}

QSize TRecipeListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    // Measuring column 0 in the same bold font that paint uses keeps the hint wide enough for the
    // painted name.
    cell.font.setBold(index.column() == 0);
    return TCompactRowDelegate::sizeHint(cell, index);
}
