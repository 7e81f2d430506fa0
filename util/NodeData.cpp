/*
 * Backs every tree list with one record per row: TNodeData starts with no pick-list codes and the
 * palette's base colour, and TNodeTreeModel keeps the rows as Node objects, each owning its
 * children through unique_ptr and pointing back to its parent. Every model index carries its Node
 * as internal pointer, and an invalid index stands for the hidden root, so nodeOf, rowOf and
 * parent translate between indexes and nodes. Views read texts, background, height and check state
 * through data. Other code reaches the record itself through NodeDataRole and reports its changes
 * with NodeChanged.
 */
#include "NodeData.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSize>

#include <algorithm>

namespace {

QColor windowColor()
{
    // The active Base colour, the colour behind list entries, is read each time a record is made,
    // so records made after a palette change take the new colour.
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
}

}

TNodeData::TNodeData()
{
    // -1 in every column marks it as having no pick list.
    FieldCodes.fill(-1);
    Color = windowColor();
}

void InitNodeData(TNodeData &Data)
{
    // The index is saved before the record is replaced by a default one and put back afterwards,
    // since the assignment would reset it to 0.
    const std::int32_t extraIndex = Data.ExtraIndex;
    Data = TNodeData();
    Data.ExtraIndex = extraIndex;
}

TNodeData *NodeDataOf(const QModelIndex &index)
{
    // Works for any model: an invalid index, or a model that hands out nothing under NodeDataRole,
    // gives a null pointer.
    return index.isValid() ? index.data(NodeDataRole).value<TNodeData *>() : nullptr;
}

// Height 0 leaves the row's height to the view; Checked only counts while Checkable is set, as
// Checked() and data() test both.
struct TNodeTreeModel::Node {
    Node *Parent = nullptr;
    TNodeData Data;
    int Height = 0;
    bool Checkable = false;
    bool Checked = false;
    std::vector<std::unique_ptr<Node>> Children;
};

// At least one column, so NodeChanged and index always have a column 0 to refer to.
TNodeTreeModel::TNodeTreeModel(int columnCount, QObject *parent)
    : QAbstractItemModel(parent)
    , m_columnCount(std::max(columnCount, 1))
    , m_root(std::make_unique<Node>())
{
}

TNodeTreeModel::~TNodeTreeModel() = default;

TNodeTreeModel::Node *TNodeTreeModel::nodeOf(const QModelIndex &index) const
{
    // The root never appears in an index, so an invalid index, which is the top level's parent,
    // maps to it.
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : m_root.get();
}

int TNodeTreeModel::rowOf(const Node *node) const
{
    // Linear in the number of siblings; the node must not be the root, whose Parent is null.
    const auto &siblings = node->Parent->Children;
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [node](const std::unique_ptr<Node> &child) { return child.get() == node; });
    return int(found - siblings.begin());
}

QModelIndex TNodeTreeModel::AddNode(const QModelIndex &parent)
{
    return InsertNode(parent, rowCount(parent));
}

QModelIndex TNodeTreeModel::InsertNode(const QModelIndex &parent, int row)
{
    Node *parentNode = nodeOf(parent);
    // A row out of range is clamped: -1 inserts first, and 1000 in a list of 3 appends as row 3.
    row = std::clamp(row, 0, int(parentNode->Children.size()));
    beginInsertRows(parent, row, row);
    auto node = std::make_unique<Node>();
    node->Parent = parentNode;
    Node *added = node.get();
    parentNode->Children.insert(parentNode->Children.begin() + row, std::move(node));
    endInsertRows();
    return createIndex(row, 0, added);
}

void TNodeTreeModel::Clear()
{
    beginResetModel();
    m_root->Children.clear();
    endResetModel();
}

int TNodeTreeModel::NodeHeight(const QModelIndex &index) const
{
    return index.isValid() ? nodeOf(index)->Height : 0;
}

void TNodeTreeModel::SetNodeHeight(const QModelIndex &index, int height)
{
    if (!index.isValid())
        return;
    // Rows are measured again on every resize of a column: no change, no signal.
    const int kept = std::max(0, height);
    if (nodeOf(index)->Height == kept)
        return;
    nodeOf(index)->Height = kept;
    NodeChanged(index);
}

void TNodeTreeModel::NodeChanged(const QModelIndex &index)
{
    // One signal spans the whole row from column 0 to the last, since the record feeds every
    // column.
    if (index.isValid())
        Q_EMIT dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(m_columnCount - 1));
}

QModelIndex TNodeTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // Only column 0 has children, matching the column-0 indexes that parent() hands out.
    if (column < 0 || column >= m_columnCount || (parent.isValid() && parent.column() != 0))
        return {};
    const Node *parentNode = nodeOf(parent);
    if (row < 0 || row >= int(parentNode->Children.size()))
        return {};
    return createIndex(row, column, parentNode->Children[std::size_t(row)].get());
}

QModelIndex TNodeTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    Node *parentNode = nodeOf(child)->Parent;
    // Top-level rows report an invalid parent, as Qt models require.
    if (parentNode == m_root.get())
        return {};
    return createIndex(rowOf(parentNode), 0, parentNode);
}

int TNodeTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(nodeOf(parent)->Children.size());
}

int TNodeTreeModel::columnCount(const QModelIndex &) const
{
    return m_columnCount;
}

QVariant TNodeTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    Node *node = nodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
        // Columns from ColumnCount on show an empty text even when the model has more columns.
        return index.column() < TNodeData::ColumnCount ? node->Data.Texts[std::size_t(index.column())] : QString();
    case Qt::BackgroundRole:
        return node->Data.Color.isValid() ? QVariant(node->Data.Color) : QVariant();
    case Qt::SizeHintRole:
        // Width -1 leaves the width to the view; only the height is given.
        return node->Height > 0 ? QVariant(QSize(-1, node->Height)) : QVariant();
    case Qt::CheckStateRole:
        if (node->Checkable && index.column() == m_checkColumn)
            return node->Checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case NodeDataRole:
        return QVariant::fromValue(&node->Data);
    default:
        return {};
    }
}

Qt::ItemFlags TNodeTreeModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractItemModel::flags(index);
    if (index.isValid()) {
        // Item views start a drag only from a row that says it may be dragged;
        // whether a view drags at all is the view's choice.
        result |= Qt::ItemIsDragEnabled;
        const int kind =
            index.column() < TNodeData::ColumnCount ? nodeOf(index)->Data.EditKinds[std::size_t(index.column())] : 0;
        if (kind >= 1 && kind <= 9)
            result |= Qt::ItemIsEditable;
        if (nodeOf(index)->Checkable && index.column() == m_checkColumn)
            result |= Qt::ItemIsUserCheckable;
    }
    return result;
}

bool TNodeTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the check state is accepted; any other role, a row that is not checkable or another
    // column returns false.
    if (role != Qt::CheckStateRole || !index.isValid() || !nodeOf(index)->Checkable || index.column() != m_checkColumn)
        return false;
    // A partially checked state counts as checked.
    SetChecked(index, value.value<Qt::CheckState>() != Qt::Unchecked);
    return true;
}

void TNodeTreeModel::SetCheckable(const QModelIndex &index, bool checkable)
{
    if (!index.isValid())
        return;
    nodeOf(index)->Checkable = checkable;
    NodeChanged(index);
}

bool TNodeTreeModel::Checked(const QModelIndex &index) const
{
    return index.isValid() && nodeOf(index)->Checkable && nodeOf(index)->Checked;
}

void TNodeTreeModel::SetChecked(const QModelIndex &index, bool checked)
{
    if (!index.isValid())
        return;
    nodeOf(index)->Checked = checked;
    NodeChanged(index);
}

void TNodeTreeModel::SetCheckColumn(int column)
{
    if (column < 0 || column >= m_columnCount || column == m_checkColumn)
        return;
    const int old = m_checkColumn;
    m_checkColumn = column;
    // The range covers the top-level rows from the lower to the higher of the old and new check
    // column; with no rows there is nothing to announce.
    if (!m_root->Children.empty())
        Q_EMIT dataChanged(index(0, std::min(old, column)), index(rowCount() - 1, std::max(old, column)));
}

void TNodeTreeModel::SortNodes(const TNodeCompare &compare, bool ascending)
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes follow their nodes to the new rows.
    const QModelIndexList before = persistentIndexList();
    std::vector<Node *> nodes;
    nodes.reserve(std::size_t(before.size()));
    // Nodes are captured before sorting because the rows stored in the old indexes no longer match
    // once children move.
    for (const QModelIndex &index : before)
        nodes.push_back(nodeOf(index));
    sortChildren(*m_root, compare, ascending);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(createIndex(rowOf(nodes[std::size_t(i)]), before[i].column(), nodes[std::size_t(i)]));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TNodeTreeModel::sortChildren(Node &node, const TNodeCompare &compare, bool ascending)
{
    // Descending flips the test to result > 0 instead of reversing the list, so records that
    // compare as 0 give false both ways and keep their order in either direction.
    std::stable_sort(node.Children.begin(), node.Children.end(),
                     [&compare, ascending](const std::unique_ptr<Node> &a, const std::unique_ptr<Node> &b) {
                         const int result = compare(a->Data, b->Data);
                         return ascending ? result < 0 : result > 0;
                     });
    // Recurses into every level, so the whole tree is ordered, not just the top level.
    for (const std::unique_ptr<Node> &child : node.Children)
        sortChildren(*child, compare, ascending);
}

bool TNodeTreeModel::removeRows(int row, int count, const QModelIndex &parent)
{
    Node *parentNode = nodeOf(parent);
    // A count of 0 or a range reaching past the last child fails without change: row 2, count 2
    // among 3 children is refused, since 2 + 2 > 3.
    if (row < 0 || count <= 0 || row + count > int(parentNode->Children.size()))
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    // Erasing destroys the removed nodes with all their descendants, so record pointers taken from
    // them no longer hold.
    parentNode->Children.erase(parentNode->Children.begin() + row, parentNode->Children.begin() + row + count);
    endRemoveRows();
    return true;
}
