#pragma once

#include "foods/FoodTableCells.h"
#include "util/NodeData.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPersistentModelIndex>

#include <functional>
#include <vector>

class TData;
class TFood;

// The food table's tree: group, kind and food nodes over TNodeData records;
// the cells ask the food on demand, so a changed food needs no refill.
class TFoodTreeModel : public TNodeTreeModel {
    Q_OBJECT
public:
    explicit TFoodTreeModel(TData &data, QObject *parent = nullptr);

    void SetGrouped(bool grouped) { m_grouped = grouped; }
    // The default pictures, then each food group's symbol.
    void SetImages(const QList<QImage> &images) { m_images = images; }
    [[nodiscard]] bool Grouped() const { return m_grouped; }

    // Notes which foods recipes link to, from one pass over all ingredients.
    void CollectLinkedFoods();
    [[nodiscard]] bool IsLinked(const TFood &food) const;

    void ClearNodes();
    // A food node below its group and kind node (made when missing in the grouped view).
    QModelIndex AddFoodNode(TFood &food);
    void FillFoodNodeData(TNodeData &node, const TFood &food) const;

    [[nodiscard]] TFoodNodeKind KindOf(const QModelIndex &index) const;
    // The node's food when it is a food node whose food is still in the table.
    [[nodiscard]] TFood *FoodOf(const QModelIndex &index) const;
    [[nodiscard]] QModelIndex FindFoodNode(const TFood &food) const;
    [[nodiscard]] QModelIndex FindGroupNode(double groupID) const;
    // Among the parent's children, or anywhere for an invalid parent; case ignored.
    [[nodiscard]] QModelIndex FindKindNode(const QModelIndex &parent, const QString &kind) const;
    [[nodiscard]] int FoodNodeCount() const { return int(m_foodNodes.size()); }

    // Every food node in tree order with its food (none when it left the table).
    void ForEachFoodNode(const std::function<void(const QModelIndex &node, const TFood *food)> &visit) const;

    [[nodiscard]] QString GetCellText(const QModelIndex &index) const;
    void SortByColumn(int column, bool ascending);

    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void collectNodes(const QModelIndex &parent, std::vector<QModelIndex> &nodes) const;

    TData &m_data;
    bool m_grouped = true;
    QList<QImage> m_images;
    std::vector<double> m_linkedIDs;
    QHash<double, QPersistentModelIndex> m_foodNodes;
    QHash<double, QPersistentModelIndex> m_groupNodes;
    // Kind nodes by "<group ID>|<kind in lower case>"; group 0 holds those without group.
    QHash<QString, QPersistentModelIndex> m_kindNodes;
};
