#pragma once

#include "controls/CheckCommands.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QIcon>

#include <cstdint>
#include <vector>

class QItemSelection;
class TData;
class TRecipe;
class TRecipeGroup;

// The rows of the import selection: the import groups at the top, each with its
// recipes below it, then the recipes without a group. A recipe row is its recipe
// and one check bit; its texts are made when the view asks for them, as a large
// import lists tens of thousands of recipes of which the view shows a screenful.
class TImportSelModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum TRole {
        // The sort value of a recipe's rating, difficulty, time and addition day.
        ValueRole = Qt::UserRole,
        // True for the recipe cells the list paints itself: rating, difficulty, origin.
        PaintedRole,
    };
    static constexpr int ColumnCount = 8;

    explicit TImportSelModel(TData &data, QObject *parent = nullptr);

    // Lists the recipes (given in import list order) checked, under their main
    // groups, sorted by name.
    void Fill(std::vector<TRecipe *> recipes);
    // Sorts the recipes of every level by the column, ascending; the groups keep
    // their order by image and name.
    void SortBy(int column);
    // Sets the check of every recipe row as the command says for its selection.
    void ApplyCheck(TCheckListCommand command, const QItemSelection &selected);

    [[nodiscard]] int CheckedCount() const { return m_checkedCount; }
    // Group and recipe rows together.
    [[nodiscard]] int NodeCount() const { return int(m_groups.size() + m_recipes.size()); }
    // The recipes of the checked rows, in tree order.
    [[nodiscard]] std::vector<TRecipe *> CheckedRecipes() const;
    [[nodiscard]] TRecipe *FirstCheckedRecipe() const;

    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex &child) const override;
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;

private:
    struct TGroupRow {
        QString Name;
        QBrush Background;
        QIcon Icon;
        int ImageIndex = 0;
        // Its recipes' places in m_order.
        std::size_t Begin = 0;
        std::size_t End = 0;
    };
    using TSlot = std::uint32_t;
    class TFoldedNames;

    [[nodiscard]] const TGroupRow *groupAt(const QModelIndex &index) const;
    [[nodiscard]] TSlot slotAt(const QModelIndex &index) const;
    [[nodiscard]] std::size_t topBegin() const { return m_groups.empty() ? 0 : m_groups.back().End; }
    [[nodiscard]] TGroupRow makeGroupRow(const TRecipeGroup &group) const;
    [[nodiscard]] QString recipeText(TSlot slot, int column) const;
    [[nodiscard]] QVariant recipeValue(TSlot slot, int column) const;
    // By a column's value or text; the name column goes by its folded names.
    void sortRange(std::size_t begin, std::size_t end, int column);
    void sortRangeByName(std::size_t begin, std::size_t end, const TFoldedNames &names);
    // Calls visit(parent id, row, place in m_order) for every recipe row in tree order.
    template<typename Visit> void forEachRecipeRow(Visit visit) const;
    void checksChanged();

    TData &m_data;
    std::vector<TGroupRow> m_groups;
    // The listed recipes by slot, in import list order, and their checks.
    std::vector<TRecipe *> m_recipes;
    std::vector<bool> m_checked;
    // The slots in tree order: each group's recipes in turn, then those without a group.
    std::vector<TSlot> m_order;
    int m_checkedCount = 0;
};
