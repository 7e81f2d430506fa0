#pragma once

#include "store/TipsFile.h"
#include "util/NodeData.h"

#include <QAbstractItemModel>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

// The kinds of the tips tree's rows, as their records store them.
enum class TTipRowKind : std::uint8_t {
    Group = 0,
    Tip = 1,
};

[[nodiscard]] inline TTipRowKind TipRowKind(const TNodeData &row)
{
    return TTipRowKind(row.Kind);
}

// The tree of the tips window: group rows at the top level, each with its
// tips, and tips without group beside them. A tip's record holds
// its group in Texts[0], its name in Texts[1], its date in Values[0] and its
// identifier in ID; a group row holds its name in Texts[0] and Texts[1].
// Group rows are never stored: they exist while the tree holds them.
class TTipsTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column { NameColumn = 0, DateColumn = 1 };

    explicit TTipsTreeModel(QObject *parent = nullptr);
    ~TTipsTreeModel() override;

    void Clear();
    // Replaces every row by the tips, in one reset.
    void SetTips(const std::vector<TTipRecord> &tips);
    // Adds the tip below its group's row, making that row when it is missing.
    QModelIndex AddTip(const TTipRecord &tip);
    // The first group row of that name (compared exactly), or none.
    [[nodiscard]] QModelIndex GroupIndex(const QString &name) const;
    // Makes the tip the last child of the group's row (made when missing), or a
    // top-level row for an empty group, and sets its group text. The old group
    // row goes when it is left without children. The tip's new index.
    QModelIndex MoveTipToGroup(const QModelIndex &tip, const QString &group);
    // Removes the row with its children.
    void RemoveNode(const QModelIndex &index);
    // Sets both texts of a group row and the group text of its tips.
    void RenameGroup(const QModelIndex &group, const QString &name);
    void NodeChanged(const QModelIndex &index);

    [[nodiscard]] static bool IsTip(const QModelIndex &index);
    [[nodiscard]] static bool IsGroup(const QModelIndex &index);
    [[nodiscard]] QModelIndex FindTip(double id) const;
    // Every row in tree order, parents before their children.
    [[nodiscard]] std::vector<QModelIndex> Nodes() const;
    [[nodiscard]] std::vector<QModelIndex> TipNodes() const;
    [[nodiscard]] std::vector<TTipRecord> Tips() const;
    [[nodiscard]] int TipCount() const;
    // The names of the group rows in tree order.
    [[nodiscard]] QStringList GroupNames() const;

    // Groups before tips; by name without regard to case, or tips by date with
    // groups equal. Descending reverses the whole order.
    void SortNodes(int column, Qt::SortOrder order);

    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex &child) const override;
    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Node;
    [[nodiscard]] Node *nodeOf(const QModelIndex &index) const;
    [[nodiscard]] QModelIndex indexOf(const Node *node, int column = 0) const;
    // The first group row of that name; made when missing and make is set.
    Node *groupNode(const QString &name, bool make);
    void insertNode(Node *parent, std::unique_ptr<Node> node);
    std::unique_ptr<Node> takeNode(const QModelIndex &index);

    std::unique_ptr<Node> m_root;
    // While the rows are replaced, no row is announced on its own.
    bool m_resetting = false;
};
