#include "recipes/RecipePickList.h"

#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "recipes/NameListModel.h"
#include "store/ListItemPainters.h"

#include <QItemSelectionModel>
#include <QWidget>
#include <QStyledItemDelegate>

namespace {

constexpr int RowHeight = 18;

class TRecipeRowDelegate : public QStyledItemDelegate {
public:
    TRecipeRowDelegate(const TRecipeList &recipes, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_recipes(recipes)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        TOwnerDrawState state;
        if (option.state.testFlag(QStyle::State_Selected))
            state |= TOwnerDrawStateFlag::odSelected;
        const int listIndex = index.data(Qt::UserRole).toInt();
        const TRecipe *recipe = listIndex >= 0 && listIndex < m_recipes.Count() ? m_recipes.Items(listIndex) : nullptr;
        DrawRecipeItem(*painter, option.rect, state, recipe, index.data(Qt::DisplayRole).toString(),
                       option.widget && option.widget->hasFocus());
    }

    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), RowHeight};
    }

private:
    const TRecipeList &m_recipes;
};

} // namespace

TRecipePickList::TRecipePickList(const TRecipeList &recipes, QWidget *parent)
    : QListView(parent)
    , m_recipes(recipes)
    , m_model(new TNameListModel(this))
{
    setModel(m_model);
    setItemDelegate(new TRecipeRowDelegate(recipes, this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TRecipePickList::RecipeChosen);
}

void TRecipePickList::FillRecipeList()
{
    TNameList names;
    m_recipes.GetNames(names, QString(), false);
    m_model->SetNames(std::move(names));
}

void TRecipePickList::SetEntries(const TNameList &entries)
{
    m_model->SetNames(entries, false);
}

void TRecipePickList::SelectRecipe(TItemID id)
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const int index = m_model->ListIndex(row);
        if (index >= 0 && index < m_recipes.Count() && SameID(m_recipes.Items(index)->ID(), id)) {
            selectRow(row);
            return;
        }
    }
    selectRow(-1);
}

void TRecipePickList::selectRow(int row)
{
    const QModelIndex index = m_model->index(row);
    if (index.isValid()) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    } else {
        selectionModel()->clear();
    }
}

int TRecipePickList::Count() const
{
    return m_model->rowCount();
}

int TRecipePickList::SelectedIndex() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : m_model->ListIndex(rows.first().row());
}

TRecipe *TRecipePickList::SelectedRecipe() const
{
    const int index = SelectedIndex();
    return index >= 0 && index < m_recipes.Count() ? m_recipes.Items(index) : nullptr;
}

QString TRecipePickList::RowText(int row) const
{
    return m_model->data(m_model->index(row)).toString();
}
