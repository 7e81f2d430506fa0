/*
 * Keeps the tips as a two-level tree: the root's rows are groups and ungrouped tips, and each
 * group's rows are its tips. Every index carries a pointer to its Node, and each Node owns its
 * children and knows its parent and row. SetTips rebuilds everything inside one model reset.
 * Adding, moving and removing go through insertNode and takeNode, which send the row signals, and
 * a move drops a group it leaves empty. Sorting reorders the children in place and points the
 * persistent indexes at the new rows.
 */
#include "TipsTreeModel.h"

#include "model/Identifier.h"
#include "util/DateText.h"

#include <QFont>

#include <algorithm>

// One row of the tree. For a tip, Texts[0] is its group and Texts[1] its name. For a group, both
// hold the group name.
struct TTipsTreeModel::Node {
    TNodeData Data;
    Node *Parent = nullptr;
    // Kept in step with the position in the parent's children, so finding a
    // row's index costs nothing in long lists.
    int Row = 0;
    std::vector<std::unique_ptr<Node>> Children;

    // Renumbers only from the given position on. Erasing row 2 of five gives the old rows 3 and 4
    // the numbers 2 and 3, and rows 0 and 1 stay as they are.
    void NumberChildren(std::size_t from = 0)
    {
        for (std::size_t i = from; i < Children.size(); ++i)
            Children[i]->Row = int(i);
    }
};

TTipsTreeModel::TTipsTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_root(std::make_unique<Node>())
{
}

TTipsTreeModel::~TTipsTreeModel() = default;

TTipsTreeModel::Node *TTipsTreeModel::nodeOf(const QModelIndex &index) const
{
    // An invalid index stands for the root, so QModelIndex() addresses the top-level rows.
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : m_root.get();
}

QModelIndex TTipsTreeModel::indexOf(const Node *node, int column) const
{
    // Both null and the root map to the invalid index, which is how parent() answers for top-level
    // rows.
    if (!node || node == m_root.get())
        return {};
    return createIndex(node->Row, column, const_cast<Node *>(node));
}

void TTipsTreeModel::Clear()
{
    beginResetModel();
    m_root->Children.clear();
    endResetModel();
}

void TTipsTreeModel::SetTips(const std::vector<TTipRecord> &tips)
{
    beginResetModel();
    // While set, insertNode sends no per-row insert signals, and the reset alone tells the views
    // what changed.
    m_resetting = true;
    m_root->Children.clear();
    for (const TTipRecord &tip : tips)
        AddTip(tip);
    m_resetting = false;
    endResetModel();
}

void TTipsTreeModel::insertNode(Node *parent, std::unique_ptr<Node> node)
{
    // Always appends, so the new row number is the old child count.
    const int row = int(parent->Children.size());
    if (!m_resetting)
        beginInsertRows(indexOf(parent), row, row);
    node->Parent = parent;
    node->Row = row;
    // HasParent is true only for tips under a group.
    node->Data.HasParent = parent != m_root.get();
    parent->Children.push_back(std::move(node));
    if (!m_resetting)
        endInsertRows();
}

std::unique_ptr<TTipsTreeModel::Node> TTipsTreeModel::takeNode(const QModelIndex &index)
{
    Node *node = nodeOf(index);
    Node *parent = node->Parent;
    const int row = node->Row;
    // The rows behind the taken one are renumbered before endRemoveRows, so views see consistent
    // rows afterwards.
    beginRemoveRows(index.parent(), row, row);
    std::unique_ptr<Node> taken = std::move(parent->Children[std::size_t(row)]);
    parent->Children.erase(parent->Children.begin() + row);
    parent->NumberChildren(std::size_t(row));
    endRemoveRows();
    return taken;
}

TTipsTreeModel::Node *TTipsTreeModel::groupNode(const QString &name, bool make)
{
    for (const auto &node : m_root->Children) {
        // Looks through the top-level rows by name and takes the first match. A group is made only
        // after a miss, so no name gets two groups.
        if (TipRowKind(node->Data) == TTipRowKind::Group && node->Data.Texts[0] == name)
            return node.get();
    }
    if (!make)
        return nullptr;
    auto node = std::make_unique<Node>();
    node->Data.Kind = std::uint8_t(TTipRowKind::Group);
    node->Data.Texts[0] = name;
    node->Data.Texts[1] = name;
    Node *added = node.get();
    insertNode(m_root.get(), std::move(node));
    return added;
}

QModelIndex TTipsTreeModel::GroupIndex(const QString &name) const
{
    return indexOf(const_cast<TTipsTreeModel *>(this)->groupNode(name, false));
}

QModelIndex TTipsTreeModel::AddTip(const TTipRecord &tip)
{
    // A tip with an empty group name goes to the top level. Otherwise its group is found, or
    // appended to the root's rows.
    Node *parent = tip.Group.isEmpty() ? m_root.get() : groupNode(tip.Group, true);
    auto node = std::make_unique<Node>();
    node->Data.Kind = std::uint8_t(TTipRowKind::Tip);
    node->Data.Texts[0] = tip.Group;
    node->Data.Texts[1] = tip.Name;
    node->Data.Values[0] = tip.Date;
    node->Data.ID = tip.ID;
    Node *added = node.get();
    insertNode(parent, std::move(node));
    // Inside SetTips the tree is mid-reset, so no index is handed out.
    return m_resetting ? QModelIndex() : indexOf(added);
}

QModelIndex TTipsTreeModel::MoveTipToGroup(const QModelIndex &tip, const QString &group)
{
    // The old parent is read before the node is taken out of it.
    Node *oldParent = nodeOf(tip)->Parent;
    std::unique_ptr<Node> node = takeNode(tip);
    node->Data.Texts[0] = group;
    Node *target = group.isEmpty() ? m_root.get() : groupNode(group, true);
    Node *moved = node.get();
    insertNode(target, std::move(node));
    // A group left with no tips is removed. The root and the group just received into are never
    // removed here.
    if (oldParent != m_root.get() && oldParent != target && oldParent->Children.empty())
        takeNode(indexOf(oldParent));
    return indexOf(moved);
}

void TTipsTreeModel::RemoveNode(const QModelIndex &index)
{
    if (index.isValid())
        takeNode(index.siblingAtColumn(0));
}

void TTipsTreeModel::RenameGroup(const QModelIndex &group, const QString &name)
{
    Node *node = nodeOf(group);
    node->Data.Texts[0] = name;
    node->Data.Texts[1] = name;
    // Each child tip's group text is rewritten too, so Tips() reports the new group name.
    NodeChanged(indexOf(node));
    for (const auto &tip : node->Children) {
        tip->Data.Texts[0] = name;
        NodeChanged(indexOf(tip.get()));
    }
}

void TTipsTreeModel::NodeChanged(const QModelIndex &index)
{
    if (index.isValid())
        Q_EMIT dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(DateColumn));
}

bool TTipsTreeModel::IsTip(const QModelIndex &index)
{
    const TNodeData *data = NodeDataOf(index);
    return data && TipRowKind(*data) == TTipRowKind::Tip;
}

bool TTipsTreeModel::IsGroup(const QModelIndex &index)
{
    const TNodeData *data = NodeDataOf(index);
    return data && TipRowKind(*data) == TTipRowKind::Group;
}

std::vector<QModelIndex> TTipsTreeModel::Nodes() const
{
    std::vector<QModelIndex> nodes;
    // Walks the two levels in order, giving column-0 indexes with each group followed by its tips.
    // For example, root [G(t1, t2), t3] yields G, t1, t2, t3.
    for (std::size_t row = 0; row < m_root->Children.size(); ++row) {
        Node *top = m_root->Children[row].get();
        nodes.push_back(createIndex(int(row), 0, top));
        for (std::size_t child = 0; child < top->Children.size(); ++child)
            nodes.push_back(createIndex(int(child), 0, top->Children[child].get()));
    }
    return nodes;
}

std::vector<QModelIndex> TTipsTreeModel::TipNodes() const
{
    std::vector<QModelIndex> tips;
    for (const QModelIndex &node : Nodes()) {
        if (IsTip(node))
            tips.push_back(node);
    }
    return tips;
}

std::vector<TTipRecord> TTipsTreeModel::Tips() const
{
    std::vector<TTipRecord> tips;
    for (const QModelIndex &node : TipNodes()) {
        const TNodeData &data = *NodeDataOf(node);
        // The fields are filled in the order group, name, date, ID.
        tips.push_back({data.Texts[0], data.Texts[1], data.Values[0], data.ID});
    }
    return tips;
}

int TTipsTreeModel::TipCount() const
{
    // Counts by building the whole tip list, so the cost grows with the tree.
    return int(TipNodes().size());
}

QModelIndex TTipsTreeModel::FindTip(double id) const
{
    for (const QModelIndex &node : TipNodes()) {
        // Compares with SameID and returns the first tip that matches.
        if (SameID(NodeDataOf(node)->ID, id))
            return node;
    }
    return {};
}

QStringList TTipsTreeModel::GroupNames() const
{
    QStringList names;
    for (const auto &node : m_root->Children) {
        if (TipRowKind(node->Data) == TTipRowKind::Group)
            names.append(node->Data.Texts[0]);
    }
    return names;
}

void TTipsTreeModel::SortNodes(int column, Qt::SortOrder order)
{
    // In ascending order, groups come before tips. Among themselves, groups sort by Texts[0] and
    // tips by Texts[1], ignoring case. By date, only tips are compared, and groups keep their
    // relative order because the sort is stable.
    const auto before = [column](const std::unique_ptr<Node> &a, const std::unique_ptr<Node> &b) {
        const TNodeData &x = a->Data;
        const TNodeData &y = b->Data;
        const TTipRowKind kind = TipRowKind(x);
        if (kind != TipRowKind(y))
            return kind == TTipRowKind::Group;
        if (column == DateColumn)
            return kind == TTipRowKind::Tip && x.Values[0] < y.Values[0];
        const int text = kind == TTipRowKind::Group ? 0 : 1;
        return QString::compare(x.Texts[std::size_t(text)], y.Texts[std::size_t(text)], Qt::CaseInsensitive) < 0;
    };
    const auto sortChildren = [&](Node &parent) {
        // Descending swaps the arguments of the same comparison, so tips then come before groups.
        if (order == Qt::AscendingOrder)
            std::stable_sort(parent.Children.begin(), parent.Children.end(), before);
        else
            std::stable_sort(parent.Children.begin(), parent.Children.end(),
                             [&](const auto &a, const auto &b) { return before(b, a); });
    };
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes are recorded as Node pointers before the sort. Afterwards they are
    // rebuilt from each node's new Row, keeping their columns.
    const QModelIndexList persistent = persistentIndexList();
    std::vector<Node *> nodes;
    nodes.reserve(std::size_t(persistent.size()));
    for (const QModelIndex &index : persistent)
        nodes.push_back(nodeOf(index));
    sortChildren(*m_root);
    m_root->NumberChildren();
    for (const auto &top : m_root->Children) {
        sortChildren(*top);
        top->NumberChildren();
    }
    QModelIndexList moved;
    moved.reserve(persistent.size());
    for (qsizetype i = 0; i < persistent.size(); ++i)
        moved.append(indexOf(nodes[std::size_t(i)], persistent.at(i).column()));
    changePersistentIndexList(persistent, moved);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QModelIndex TTipsTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const Node *node = nodeOf(parent);
    // Only columns 0 and 1 exist, and any other row or column yields an invalid index.
    if (row < 0 || column < 0 || column >= 2 || row >= int(node->Children.size()))
        return {};
    return createIndex(row, column, node->Children[std::size_t(row)].get());
}

QModelIndex TTipsTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    return indexOf(nodeOf(child)->Parent);
}

int TTipsTreeModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 has children.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(nodeOf(parent)->Children.size());
}

int TTipsTreeModel::columnCount(const QModelIndex &) const
{
    return 2;
}

QVariant TTipsTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    TNodeData &data = nodeOf(index)->Data;
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == NameColumn)
            return data.Texts[1];
        // Only tips show a date. A group's date cell stays empty.
        return TipRowKind(data) == TTipRowKind::Tip ? FormatDateTime(QStringLiteral("ddddd"), data.Values[0])
                                                    : QString();
    case Qt::FontRole: {
        QFont font;
        // Tips are shown bold and groups in the normal weight.
        font.setBold(TipRowKind(data) == TTipRowKind::Tip);
        return font;
    }
    case Qt::TextAlignmentRole:
        if (index.column() == DateColumn)
            return int(Qt::AlignCenter);
        return {};
    case NodeDataRole:
        // Hands out a pointer into the node, which is only valid while that row exists.
        return QVariant::fromValue(&data);
    default:
        return {};
    }
}

QVariant TTipsTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Every section other than NameColumn is labelled "Datum".
    return section == NameColumn ? QStringLiteral("Name") : QStringLiteral("Datum");
}

Qt::ItemFlags TTipsTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only tips can be dragged, and groups can only be selected.
    if (IsTip(index))
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}
