#pragma once

#include <QAbstractItemModel>
#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

class TRecipeGroup;

// Where the day's picture stands in the log's image list.
inline constexpr int RecipeLogDayImage = 4;

// The kinds of the log tree's rows.
enum class TLogNodeKind : std::uint8_t { Group = 0, Recipe = 1, Day = 4 };

// The recipe log as a tree: days, below them the groups, below those (or below
// the day when there is no group) the recipes. Rows keep only what their cells
// are computed from, so a log of many thousand lines builds quickly; texts of
// recipes are the log line's, group names and colours the group's own.
class TRecLogTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // Group rows take the picture at the default pictures' count plus their
    // position; day rows the default picture 4.
    TRecLogTreeModel(const QList<QImage> &images, int defaultImageCount, QObject *parent = nullptr);

    // Building: rows are added between BeginBuild and EndBuild, which sorts them
    // (days by day, the rows below by their sort key without case) and tells views.
    // rowHint: about how many rows the tree will have.
    void BeginBuild(std::size_t rowHint);
    int AddDay(std::int32_t day);
    int AddGroup(int dayRow, const TRecipeGroup *group, const QString &sortKey);
    int AddRecipe(int parentRow, double recipeID, const QString &sortKey, const QString &title);
    void EndBuild();

    [[nodiscard]] TLogNodeKind Kind(const QModelIndex &index) const;
    // The recipe's identifier of a recipe row; 0 for other rows.
    [[nodiscard]] double RecipeID(const QModelIndex &index) const;
    [[nodiscard]] int RecipeCount() const { return m_recipeCount; }

    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex &child) const override;
    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct Node {
        int Parent = -1;
        // The position below the parent.
        int Row = 0;
        TLogNodeKind Kind = TLogNodeKind::Day;
        std::int32_t Day = 0;
        double RecipeID = 0;
        const TRecipeGroup *Group = nullptr;
        QString SortKey;
        QString Title;
        std::vector<int> Children;
    };
    int addNode(int parent, Node node);
    void sortChildren(std::vector<int> &children);
    // Indexes point at their rows: Qt hashes persistent indexes by their
    // pointer, and small numbers there would all collide.
    [[nodiscard]] const Node *nodeOf(const QModelIndex &index) const;

    const QList<QImage> &m_images;
    int m_defaultImageCount;
    std::vector<Node> m_nodes;
    std::vector<int> m_top;
    int m_recipeCount = 0;
};
