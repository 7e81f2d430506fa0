#pragma once

#include "app/RecipeNodeKind.h"
#include "util/NodeData.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QHash>

#include <array>

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

class TData;
class TRecipe;
class TRecipeGroup;

// How the recipe list is built: the three check boxes of the filter pane.
struct TRecipeListOptions {
    bool Grouped = true;
    bool GroupByKind = true;
    bool MainGroupsOnly = true;
};

// The main recipe list: group, kind and recipe rows, each with one node record.
// Rows point at recipes and groups by identifier; the cells are computed from
// the recipe when a view asks, so a row whose recipe is gone shows nothing.
class TRecipeTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // What a row shows without its recipe: the main list holds tens of
    // thousands of rows, and a general node record is several times larger.
    struct TRowData {
        // The name; a kind row's second text is its group's name.
        std::array<QString, 2> Texts;
        QColor Color;
        double ID = 0.0;
        std::int32_t ImageIndex = -1;
        TRecipeNodeKind Kind = TRecipeNodeKind::Recipe;
        bool HasParent = false;
    };
    // What a row sorts by in the sort column: its own name folded as it is
    // compared (no key kept, as for most rows), SortText or SortNumber.
    enum class TSortBy : std::uint8_t { Name, Text, Number };
    struct Node {
        TRowData Data;
        Node *Parent = nullptr;
        int Row = 0;
        bool Hidden = false;
        TSortBy SortBy = TSortBy::Name;
        std::vector<Node *> Children;
        // The key of the sort column, made once per sorting.
        QString SortText;
        double SortNumber = 0.0;
    };

    explicit TRecipeTreeModel(TData &data, QObject *parent = nullptr);
    ~TRecipeTreeModel() override;

    [[nodiscard]] const TRecipeListOptions &Options() const { return m_options; }
    void SetOptions(const TRecipeListOptions &options) { m_options = options; }

    // Rebuilds the rows from the recipes, in their order, then sorts them.
    void Fill(const std::vector<TRecipe *> &recipes);
    void Clear();
    // Removes every row of the recipe.
    void DeleteRecipeNodes(const TRecipe &recipe);
    // The recipes changed in place (values, the modified mark): every row's
    // texts are reported changed, so that views paint and measure them anew.
    void RecipesChanged();
    // A new group's row at the end of the top level, and a new kind's row at the
    // end of parent's children (none: the top level); both without recipes.
    Node *AppendGroupNode(const TRecipeGroup &group);
    Node *AppendKindNode(Node *parent, const QString &name);

    [[nodiscard]] int SortColumn() const { return m_sortColumn; }
    [[nodiscard]] Qt::SortOrder SortOrder() const { return m_sortOrder; }
    void SetSortColumn(int column, Qt::SortOrder order);
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    [[nodiscard]] Node *NodeOf(const QModelIndex &index) const;
    [[nodiscard]] QModelIndex IndexOf(const Node *node, int column = 0) const;
    [[nodiscard]] const std::vector<Node *> &TopNodes() const { return m_top; }
    // Every row in tree order.
    [[nodiscard]] std::vector<Node *> AllNodes() const;

    [[nodiscard]] Node *FindRecipeNode(const TRecipe *recipe) const;
    [[nodiscard]] Node *FindGroupNode(const TRecipeGroup *group) const;
    [[nodiscard]] Node *FindKindNode(const Node *parent, const QString &name) const;
    [[nodiscard]] Node *GroupNodeOf(Node *node) const;
    // Rows of that kind below node at any depth; below none: in the whole tree.
    [[nodiscard]] int CountNodesOfKind(const Node *node, TRecipeNodeKind kind) const;
    [[nodiscard]] TRecipe *RecipeOf(const Node *node) const;

    [[nodiscard]] QString GetCellText(const Node *node, int column) const;
    // Negative when a sorts before b in that column, before the direction applies.
    [[nodiscard]] int CompareNodes(const Node *a, const Node *b, int column) const;

    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex &child) const override;
    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    // Adds the rows of one recipe; the last row added, none when none was.
    Node *AddRecipe(TRecipe &recipe);
    Node *newNode(Node *parent);
    Node *addRecipeNode(TRecipe &recipe, Node *parent);
    Node *groupNodeFor(const TRecipeGroup &group);
    Node *kindNodeFor(Node *parent, const QString &kind);
    void sortNodes();
    // The sort keys of a recipe row (the recipe may be gone) and of other rows.
    void keyNode(Node &node, const TRecipe *recipe) const;
    void keyAllNodes();
    [[nodiscard]] QString recipeCellText(const TRecipe &recipe, int tag) const;
    [[nodiscard]] QString sortName(const TRecipe &recipe) const;
    [[nodiscard]] int defaultImageCount() const;

    TData &m_data;
    TRecipeListOptions m_options;
    // The window colour, taken once per filling.
    QColor m_treeColor;
    std::deque<Node> m_nodes;
    std::vector<Node *> m_top;
    // Look-ups of the rows made while filling, so that a large database fills
    // without searching the rows again for every recipe.
    std::unordered_map<const TRecipeGroup *, Node *> m_groupNodes;
    struct TKindIndex {
        QHash<QString, Node *> Exact;
        QHash<QString, Node *> Folded;
    };
    std::unordered_map<const Node *, TKindIndex> m_kindNodes;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
