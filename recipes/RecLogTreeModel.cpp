/*
 * Builds the recipe log tree in a flat vector of nodes linked by integer ids. BeginBuild starts a
 * model reset, the Add methods append nodes and return ids to use as parents, and EndBuild sorts
 * every sibling list and ends the reset. Each index carries a pointer into m_nodes. m_nodes grows
 * only inside that reset, so the pointers views get after EndBuild keep pointing at their nodes
 * until the next build.
 */
#include "RecLogTreeModel.h"

#include "model/RecipeGroup.h"
#include "util/DateText.h"

#include <QFont>

#include <algorithm>

TRecLogTreeModel::TRecLogTreeModel(const QList<QImage> &images, int defaultImageCount, QObject *parent)
    : QAbstractItemModel(parent), m_images(images), m_defaultImageCount(defaultImageCount)
{
}

void TRecLogTreeModel::BeginBuild(std::size_t rowHint)
{
    beginResetModel();
    m_nodes.clear();
    // Reserving the hinted size avoids repeated reallocation for long logs; a larger tree simply
    // reallocates while still inside the reset.
    m_nodes.reserve(rowHint);
    m_top.clear();
    m_recipeCount = 0;
}

int TRecLogTreeModel::addNode(int parent, Node node)
{
    // The id is the node's position in m_nodes, and parent -1 puts the node among the top rows.
    // Row is the insertion position until sortChildren corrects it.
    const int id = int(m_nodes.size());
    std::vector<int> &siblings = parent < 0 ? m_top : m_nodes[std::size_t(parent)].Children;
    node.Parent = parent;
    node.Row = int(siblings.size());
    // The sibling list is appended to before m_nodes grows, since that list may live inside
    // m_nodes and a reallocation would leave the reference dangling.
    siblings.push_back(id);
    m_nodes.push_back(std::move(node));
    return id;
}

int TRecLogTreeModel::AddDay(std::int32_t day)
{
    Node node;
    node.Kind = TLogNodeKind::Day;
    node.Day = day;
    return addNode(-1, std::move(node));
}

// dayRow is used as a node id, so it must be a value returned by AddDay.
int TRecLogTreeModel::AddGroup(int dayRow, const TRecipeGroup *group, const QString &sortKey)
{
    Node node;
    node.Kind = TLogNodeKind::Group;
    node.Group = group;
    node.SortKey = sortKey;
    return addNode(dayRow, std::move(node));
}

int TRecLogTreeModel::AddRecipe(int parentRow, double recipeID, const QString &sortKey, const QString &title)
{
    Node node;
    node.Kind = TLogNodeKind::Recipe;
    node.RecipeID = recipeID;
    node.SortKey = sortKey;
    node.Title = title;
    ++m_recipeCount;
    return addNode(parentRow, std::move(node));
}

void TRecLogTreeModel::sortChildren(std::vector<int> &children)
{
    // The order is chosen by the first node's kind: day siblings compare by Day, and all others by
    // SortKey without case, so groups and recipes under one day sort together.
    std::stable_sort(children.begin(), children.end(), [this](int a, int b) {
        const Node &first = m_nodes[std::size_t(a)];
        const Node &second = m_nodes[std::size_t(b)];
        if (first.Kind == TLogNodeKind::Day)
            return first.Day < second.Day;
        return first.SortKey.compare(second.SortKey, Qt::CaseInsensitive) < 0;
    });
    // Each node's Row is rewritten to its sorted position, which parent() reports.
    for (std::size_t row = 0; row < children.size(); ++row)
        m_nodes[std::size_t(children[row])].Row = int(row);
}

void TRecLogTreeModel::EndBuild()
{
    sortChildren(m_top);
    for (Node &node : m_nodes) {
        // Lists of one child are already in order.
        if (node.Children.size() > 1)
            sortChildren(node.Children);
    }
    endResetModel();
}

const TRecLogTreeModel::Node *TRecLogTreeModel::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<const Node *>(index.constInternalPointer()) : nullptr;
}

TLogNodeKind TRecLogTreeModel::Kind(const QModelIndex &index) const
{
    const Node *node = nodeOf(index);
    // An invalid index reports Day.
    return node ? node->Kind : TLogNodeKind::Day;
}

double TRecLogTreeModel::RecipeID(const QModelIndex &index) const
{
    const Node *node = nodeOf(index);
    return node && node->Kind == TLogNodeKind::Recipe ? node->RecipeID : 0;
}

QModelIndex TRecLogTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    const Node *parentNode = nodeOf(parent);
    const std::vector<int> &children = parentNode ? parentNode->Children : m_top;
    if (row >= int(children.size()))
        return {};
    // Only column 0 exists; the index points at the node that the child id names.
    return createIndex(row, 0, &m_nodes[std::size_t(children[std::size_t(row)])]);
}

QModelIndex TRecLogTreeModel::parent(const QModelIndex &child) const
{
    const Node *node = nodeOf(child);
    if (!node || node->Parent < 0)
        return {};
    const Node &parentNode = m_nodes[std::size_t(node->Parent)];
    // Relies on Row having been set by sortChildren during EndBuild.
    return createIndex(parentNode.Row, 0, &parentNode);
}

int TRecLogTreeModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 has children.
    if (parent.column() > 0)
        return 0;
    const Node *node = nodeOf(parent);
    return int(node ? node->Children.size() : m_top.size());
}

int TRecLogTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant TRecLogTreeModel::data(const QModelIndex &index, int role) const
{
    const Node *node = nodeOf(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        if (node->Kind == TLogNodeKind::Day)
            return FormatDateTime(QStringLiteral("dd.mm.yyyy"), node->Day);
        return node->Kind == TLogNodeKind::Group ? node->Group->Name() : node->Title;
    case Qt::DecorationRole: {
        // Days take RecipeLogDayImage, groups take the image at m_defaultImageCount plus their
        // GetIndex (10 and 2 give 12), and recipes take none; an out-of-range number gives no
        // decoration.
        const qsizetype image = node->Kind == TLogNodeKind::Day     ? RecipeLogDayImage
                                : node->Kind == TLogNodeKind::Group ? m_defaultImageCount + node->Group->GetIndex()
                                                                    : -1;
        return image >= 0 && image < m_images.size() ? QVariant(m_images.at(image)) : QVariant();
    }
    case Qt::BackgroundRole:
        // Only group rows take a background, the group's own colour.
        return node->Kind == TLogNodeKind::Group ? QVariant(node->Group->Color()) : QVariant();
    case Qt::FontRole: {
        // Only recipe rows are bold.
        if (node->Kind != TLogNodeKind::Recipe)
            return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    default:
        return {};
    }
}
