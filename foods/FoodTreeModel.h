#pragma once

#include "foods/FoodTableCells.h"
#include "util/NodeData.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QImage>
#include <QList>

#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

class TData;
class TFood;
class TFoodGroup;

// The food table's tree: group, kind and food rows, each with one node record.
// Food rows point at their food by identifier and compute their cells when a
// view asks, so a changed food needs no refill and a deleted one shows nothing.
class TFoodTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    struct Node {
        TNodeData Data;
        Node *Parent = nullptr;
        int Row = 0;
        // The check box of a food row: a recipe ingredient links to the food.
        bool Linked = false;
        std::vector<Node *> Children;
        TFoodSortKey Key;
    };

    explicit TFoodTreeModel(TData &data, QObject *parent = nullptr);
    ~TFoodTreeModel() override;

    [[nodiscard]] bool Grouped() const { return m_grouped; }
    void SetGrouped(bool grouped);
    // The default pictures, then each food group's symbol in list order.
    void SetImages(const QList<QImage> &images);
    [[nodiscard]] const QList<QImage> &Images() const { return m_images; }

    // A fill replaces every row at once: BeginFill empties the tree and notes
    // which foods recipes link to, EndFill sorts and tells the views.
    void BeginFill();
    void EndFill(int sortColumn, bool ascending);
    void Clear();

    // A food row below its group and kind row, which are made when missing in
    // the grouped view. Outside a fill the views learn of each new row.
    QModelIndex AddFoodNode(TFood &food);
    void FillFoodNodeData(TNodeData &node, const TFood &food) const;
    // A group row at the top, or a kind row below the group row (top level
    // without one); an existing row of that group or name is returned instead.
    QModelIndex AddGroupNode(const TFoodGroup &group) { return IndexOf(groupNodeFor(group)); }
    QModelIndex AddKindNode(const QModelIndex &groupNode, const TFoodGroup *group, const QString &kind)
    {
        return IndexOf(kindNodeFor(NodeOf(groupNode), group, kind));
    }
    [[nodiscard]] bool IsLinked(const TFood &food) const;

    [[nodiscard]] const std::vector<Node *> &TopNodes() const { return m_top; }
    [[nodiscard]] Node *NodeOf(const QModelIndex &index) const;
    [[nodiscard]] QModelIndex IndexOf(const Node *node, int column = 0) const;
    [[nodiscard]] TFoodNodeKind KindOf(const QModelIndex &index) const;
    // The row's food when it is a food row whose food is still in the table.
    [[nodiscard]] TFood *FoodOf(const QModelIndex &index) const;
    [[nodiscard]] bool Checked(const QModelIndex &index) const;

    // The first row of the food, or of the group, with exactly its identifier.
    [[nodiscard]] QModelIndex FindFoodNode(const TFood &food) const;
    [[nodiscard]] QModelIndex FindGroupNode(const TFoodGroup &group) const;
    // Among the parent's children, or the first in tree order anywhere for an
    // invalid parent; case ignored.
    [[nodiscard]] QModelIndex FindKindNode(const QModelIndex &parent, const QString &kind) const;
    [[nodiscard]] int FoodNodeCount() const { return m_foodNodeCount; }

    // Every food row in tree order with its food (none when it left the table).
    void ForEachFoodNode(const std::function<void(const QModelIndex &node, TFood *food)> &visit) const;
    // Tells the views that the rows' cells changed.
    void NodesChanged();

    [[nodiscard]] QString GetCellText(const QModelIndex &index) const;
    // Sorts every level, or only the children of parent.
    void SortByColumn(int column, bool ascending);
    void SortChildren(const QModelIndex &parent, int column, bool ascending);

    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex &child) const override;
    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void removeNodes();
    Node *newNode(Node *parent);
    Node *groupNodeFor(const TFoodGroup &group);
    Node *kindNodeFor(Node *parent, const TFoodGroup *group, const QString &kind);
    [[nodiscard]] Node *firstKindNodeAnywhere(const QString &foldedKind) const;
    void collectLinkedFoods();
    void keyNodes(std::vector<Node *> &level, int fieldCode);
    void sortLevels(std::vector<Node *> &level, int fieldCode, bool ascending, bool deep);
    void sortWithin(std::vector<Node *> &level, int column, bool ascending, bool deep);
    [[nodiscard]] std::vector<Node *> &childrenOf(Node *node) { return node ? node->Children : m_top; }
    [[nodiscard]] QString foodCellText(const Node &node, int column) const;

    TData &m_data;
    bool m_grouped = true;
    bool m_filling = false;
    QList<QImage> m_images;
    // The window colour, taken once per fill.
    QColor m_treeColor;
    std::deque<Node> m_nodes;
    std::vector<Node *> m_top;
    int m_foodNodeCount = 0;
    // The identifiers ingredients link to, sorted; searched with SameID's tolerance.
    std::vector<double> m_linkedIDs;
    // Look-ups made while filling, so a large table fills without walking the rows.
    std::unordered_map<double, Node *> m_foodNodes;
    std::unordered_map<double, Node *> m_groupNodes;
    // Kind rows by their parent row and folded name, and every kind row by its folded name.
    std::unordered_map<const Node *, QHash<QString, Node *>> m_kindsBelow;
    QHash<QString, std::vector<Node *>> m_kindsByName;
};
