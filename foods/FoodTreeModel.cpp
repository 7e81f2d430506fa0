/*
 * Builds and serves a tree of group, kind and food rows for Qt views. Nodes live in a deque, so
 * the pointers held by parents, look-up tables and model indexes stay valid as rows are added;
 * each index carries its node's pointer and Row. A fill runs BeginFill, then AddFoodNode for each
 * food, then EndFill; during it, per-row insert signals are skipped and a snapshot of recipe links
 * is used, while outside a fill each added row is announced. Sorting makes one key per node,
 * stable-sorts each level and renumbers Row, moving persistent indexes along. Cell texts are made
 * on request from the food found by its identifier.
 */
#include "foods/FoodTreeModel.h"

#include "model/Dealer.h"
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/Identifier.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "util/Settings.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace {

// Positions in the image list given to SetImages: the kind symbol, the food-picture mark and the
// grouped view's food mark. The group symbols follow the default pictures, and KindImage also
// serves an ungrouped food without a group.
constexpr int KindImage = 1;
constexpr int FoodPictureImage = 5;
constexpr int GroupedFoodImage = 6;
// Kind rows of the grouped view are painted silver.
const QColor KindRowColor(0xC0, 0xC0, 0xC0);

// The active palette's base colour, re-read at each fill so that a changed palette reaches new
// kind and food rows.
QColor treeColor()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
}

int fieldCodeOf(int column)
{
    return FoodTableColumns()[std::size_t(column)].FieldCode;
}

// Timestamps are centred, and the numeric columns and every nutrient from FirstNutrient to
// LastNutrient are right-aligned; all else is left-aligned. Used for cells and headers alike.
Qt::Alignment alignmentOf(int fieldCode)
{
    switch (fieldCode) {
    case FieldCode::Timestamp: return Qt::AlignCenter;
    case FieldCode::CostPerUnit:
    case FieldCode::WeightPerUnit:
    case FieldCode::Stock:
    case FieldCode::CaloricValue:
    case FieldCode::AlcoholContent: return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return fieldCode >= FieldCode::FirstNutrient && fieldCode <= FieldCode::LastNutrient
                   ? Qt::AlignRight | Qt::AlignVCenter
                   : Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Whether a comes before b in tree order.
bool beforeInTree(const TFoodTreeModel::Node *a, const TFoodTreeModel::Node *b)
{
    // Each path lists rows from the top down, and vectors compare element by element: row 2 below
    // top row 0 gives {0,2}, top row 1 gives {1}, and {0,2} < {1} puts the first ahead.
    std::vector<int> pathA;
    std::vector<int> pathB;
    for (; a; a = a->Parent)
        pathA.insert(pathA.begin(), a->Row);
    for (; b; b = b->Parent)
        pathB.insert(pathB.begin(), b->Row);
    return pathA < pathB;
}

} // namespace

TFoodTreeModel::TFoodTreeModel(TData &data, QObject *parent)
    : QAbstractItemModel(parent)
    , m_data(data)
    , m_treeColor(treeColor())
{
}

TFoodTreeModel::~TFoodTreeModel() = default;

void TFoodTreeModel::SetGrouped(bool grouped)
{
    // This places and pictures only the rows added afterwards; existing rows keep their layout
    // until the next fill, while the background role reads the flag live.
    m_grouped = grouped;
}

void TFoodTreeModel::SetImages(const QList<QImage> &images)
{
    m_images = images;
    // With rows present the decorations change, so the views are told to repaint.
    if (!m_top.empty())
        NodesChanged();
}

// Both callers run this inside a model reset, since freeing the deque ends every node pointer.
void TFoodTreeModel::removeNodes()
{
    m_top.clear();
    m_nodes.clear();
    m_foodNodes.clear();
    m_groupNodes.clear();
    m_kindsBelow.clear();
    m_kindsByName.clear();
    m_foodNodeCount = 0;
}

void TFoodTreeModel::BeginFill()
{
    beginResetModel();
    m_filling = true;
    removeNodes();
    m_treeColor = treeColor();
    // Recipe links are gathered once here, so IsLinked need not walk every recipe for each food
    // added during the fill.
    collectLinkedFoods();
}

void TFoodTreeModel::EndFill(int sortColumn, bool ascending)
{
    // A negative or out-of-range column leaves the rows in the order they were added.
    if (sortColumn >= 0 && sortColumn < FoodTableColumnCount)
        sortLevels(m_top, fieldCodeOf(sortColumn), ascending, true);
    m_filling = false;
    // This pairs with BeginFill's beginResetModel; until it runs, the views see no rows.
    endResetModel();
}

void TFoodTreeModel::Clear()
{
    beginResetModel();
    removeNodes();
    endResetModel();
}

void TFoodTreeModel::collectLinkedFoods()
{
    m_linkedIDs.clear();
    const TRecipeList &recipes = m_data.Recipes();
    for (int r = 0; r < recipes.Count(); ++r) {
        const TIngredientList &items = recipes.Items(r)->Ingredients();
        for (int i = 0; i < items.Count(); ++i) {
            const TIngredient *item = items.Items(i);
            // Only food ingredients with a link count; duplicates stay, which the search below
            // tolerates.
            if (item->Type() == TIngredientType::Food && item->LinkID() != NoID)
                m_linkedIDs.push_back(item->LinkID());
        }
    }
    // Sorted so that IsLinked can binary-search with lower_bound.
    std::sort(m_linkedIDs.begin(), m_linkedIDs.end());
}

bool TFoodTreeModel::IsLinked(const TFood &food) const
{
    // Outside a fill the snapshot may be stale, so the recipe list is asked directly.
    if (!m_filling)
        return m_data.Recipes().UsesFood(food.ID());
    // Identifiers within the tolerance sit at the found place or right before it.
    const auto at = std::lower_bound(m_linkedIDs.begin(), m_linkedIDs.end(), food.ID());
    if (at != m_linkedIDs.end() && SameID(*at, food.ID()))
        return true;
    return at != m_linkedIDs.begin() && SameID(*(at - 1), food.ID());
}

TFoodTreeModel::Node *TFoodTreeModel::newNode(Node *parent)
{
    std::vector<Node *> &siblings = childrenOf(parent);
    const int row = int(siblings.size());
    // During a fill the model reset covers all rows, so per-row insert signals are skipped.
    if (!m_filling)
        beginInsertRows(IndexOf(parent), row, row);
    // The deque keeps earlier nodes in place as it grows, so the pointers in siblings and in the
    // look-up tables stay valid.
    Node &node = m_nodes.emplace_back();
    node.Parent = parent;
    node.Row = row;
    node.Data.HasParent = parent != nullptr;
    siblings.push_back(&node);
    if (!m_filling)
        endInsertRows();
    return &node;
}

TFoodTreeModel::Node *TFoodTreeModel::groupNodeFor(const TFoodGroup &group)
{
    // There is one row per group identifier; a repeat returns the row made first.
    if (const auto found = m_groupNodes.find(group.ID()); found != m_groupNodes.end())
        return found->second;
    Node *node = newNode(nullptr);
    node->Data.Kind = std::uint8_t(TFoodNodeKind::Group);
    node->Data.Texts[0] = group.Name();
    node->Data.ID = group.ID();
    node->Data.Color = group.Color();
    // Group symbols follow the default pictures: with 7 defaults, the group at list index 2 gets
    // image 9.
    node->Data.ImageIndex = int(m_data.ILDefault().size()) + m_data.FoodGroups().IndexOfID(group.ID());
    m_groupNodes.emplace(group.ID(), node);
    return node;
}

TFoodTreeModel::Node *TFoodTreeModel::firstKindNodeAnywhere(const QString &foldedKind) const
{
    const auto found = m_kindsByName.constFind(foldedKind);
    if (found == m_kindsByName.constEnd() || found->empty())
        return nullptr;
    // When several rows carry the name, the one earliest in tree order wins, wherever it sits.
    return *std::min_element(found->begin(), found->end(), beforeInTree);
}

TFoodTreeModel::Node *TFoodTreeModel::kindNodeFor(Node *parent, const TFoodGroup *group, const QString &kind)
{
    // Names are matched lower-cased, so "Apple" and "apple" share one kind row.
    const QString folded = kind.toLower();
    // Without a group the food joins a kind row of its name anywhere.
    Node *found = parent ? m_kindsBelow[parent].value(folded) : firstKindNodeAnywhere(folded);
    if (found)
        return found;
    Node *node = newNode(parent);
    node->Data.Kind = std::uint8_t(TFoodNodeKind::Kind);
    node->Data.Texts[0] = kind;
    node->Data.Texts[1] = group ? group->Name() : QString();
    node->Data.Color = m_treeColor;
    node->Data.ImageIndex = KindImage;
    // Top-level kind rows are filed under a null parent key, besides the per-name list that
    // firstKindNodeAnywhere searches.
    m_kindsBelow[parent].insert(folded, node);
    m_kindsByName[folded].push_back(node);
    return node;
}

void TFoodTreeModel::FillFoodNodeData(TNodeData &node, const TFood &food) const
{
    node.Kind = std::uint8_t(TFoodNodeKind::Food);
    node.Texts[0] = food.Name();
    node.ID = food.ID();
    node.Color = food.GroupColor(m_treeColor);
    const TFoodGroup *group = food.Group();
    // The picture mark wins over the grouped-view mark, which wins over the group symbol; an
    // ungrouped food without a group gets the kind symbol.
    if (food.HasPicture())
        node.ImageIndex = FoodPictureImage;
    else if (m_grouped)
        node.ImageIndex = GroupedFoodImage;
    else
        node.ImageIndex = group ? int(m_data.ILDefault().size()) + m_data.FoodGroups().IndexOfID(group->ID()) : KindImage;
    const TDealer *dealer = food.Dealer();
    // The delegate reads this slot as the dealer's list index for the logo; -1 means no dealer.
    node.Values[1] = dealer ? m_data.Dealers().IndexOf(dealer) : -1;
}

QModelIndex TFoodTreeModel::AddFoodNode(TFood &food)
{
    Node *parent = nullptr;
    // Ungrouped, every food row is top-level; grouped, a food goes below its kind row, its group
    // row, or at the top, as those exist.
    if (m_grouped) {
        const TFoodGroup *group = food.Group();
        if (group)
            parent = groupNodeFor(*group);
        // A kind without a group attaches to a same-named kind row anywhere, or to a new top-level
        // one.
        if (!food.Kind().isEmpty())
            parent = kindNodeFor(parent, group, food.Kind());
    }
    Node *node = newNode(parent);
    FillFoodNodeData(node->Data, food);
    node->Data.HasParent = parent != nullptr;
    node->Linked = IsLinked(food);
    // emplace keeps an existing entry, so a food added twice is found at its first row.
    m_foodNodes.emplace(food.ID(), node);
    ++m_foodNodeCount;
    return IndexOf(node);
}

TFoodTreeModel::Node *TFoodTreeModel::NodeOf(const QModelIndex &index) const
{
    // An index from another model yields null rather than a foreign pointer.
    return index.isValid() && index.model() == this ? static_cast<Node *>(index.internalPointer()) : nullptr;
}

QModelIndex TFoodTreeModel::IndexOf(const Node *node, int column) const
{
    // Row must match the node's place among its siblings; sortLevels renumbers it after each sort.
    return node ? createIndex(node->Row, column, const_cast<Node *>(node)) : QModelIndex();
}

TFoodNodeKind TFoodTreeModel::KindOf(const QModelIndex &index) const
{
    const Node *node = NodeOf(index);
    // An invalid index reads as a group row.
    return node ? TFoodNodeKind(node->Data.Kind) : TFoodNodeKind::Group;
}

TFood *TFoodTreeModel::FoodOf(const QModelIndex &index) const
{
    const Node *node = NodeOf(index);
    if (!node || TFoodNodeKind(node->Data.Kind) != TFoodNodeKind::Food)
        return nullptr;
    // The food is looked up each time, so a food deleted from the food list gives null.
    return m_data.Foods().FindByID(node->Data.ID);
}

bool TFoodTreeModel::Checked(const QModelIndex &index) const
{
    const Node *node = NodeOf(index);
    return node && node->Linked;
}

QModelIndex TFoodTreeModel::FindFoodNode(const TFood &food) const
{
    const auto found = m_foodNodes.find(food.ID());
    return found != m_foodNodes.end() ? IndexOf(found->second) : QModelIndex();
}

QModelIndex TFoodTreeModel::FindGroupNode(const TFoodGroup &group) const
{
    const auto found = m_groupNodes.find(group.ID());
    return found != m_groupNodes.end() ? IndexOf(found->second) : QModelIndex();
}

QModelIndex TFoodTreeModel::FindKindNode(const QModelIndex &parent, const QString &kind) const
{
    const QString folded = kind.toLower();
    // An invalid parent searches every kind row, including those below groups.
    if (!parent.isValid())
        return IndexOf(firstKindNodeAnywhere(folded));
    const auto below = m_kindsBelow.find(NodeOf(parent));
    // find is used rather than operator[], so a look-up adds no empty entry to the map.
    return below != m_kindsBelow.end() ? IndexOf(below->second.value(folded)) : QModelIndex();
}

void TFoodTreeModel::ForEachFoodNode(const std::function<void(const QModelIndex &, TFood *)> &visit) const
{
    // The lambda receives itself in order to recurse; only group and kind rows are descended into,
    // and food rows are handed to visit.
    const auto walk = [&](const std::vector<Node *> &level, auto &&self) -> void {
        for (const Node *node : level) {
            if (TFoodNodeKind(node->Data.Kind) == TFoodNodeKind::Food) {
                const QModelIndex index = IndexOf(node);
                visit(index, FoodOf(index));
            } else {
                self(node->Children, self);
            }
        }
    };
    walk(m_top, walk);
}

void TFoodTreeModel::NodesChanged()
{
    // Every cell may have changed; views repaint what they show.
    Q_EMIT layoutAboutToBeChanged();
    Q_EMIT layoutChanged();
}

QString TFoodTreeModel::foodCellText(const Node &node, int column) const
{
    if (column < 0 || column >= FoodTableColumnCount)
        return {};
    if (TFoodNodeKind(node.Data.Kind) != TFoodNodeKind::Food)
        return column == 0 ? node.Data.Texts[0] : QString();
    const TFood *food = m_data.Foods().FindByID(node.Data.ID);
    // CaloricScale 1 asks for kCal; a food gone from the list shows an empty cell.
    return food ? FoodCellText(*food, fieldCodeOf(column), Settings.CaloricScale == 1) : QString();
}

QString TFoodTreeModel::GetCellText(const QModelIndex &index) const
{
    const Node *node = NodeOf(index);
    return node ? foodCellText(*node, index.column()) : QString();
}

void TFoodTreeModel::keyNodes(std::vector<Node *> &level, int fieldCode)
{
    for (Node *node : level) {
        const TFood *food = TFoodNodeKind(node->Data.Kind) == TFoodNodeKind::Food
                                ? m_data.Foods().FindByID(node->Data.ID)
                                : nullptr;
        // Keys are made once per node before sorting, so comparisons need no food look-ups.
        node->Key = FoodSortKey(node->Data, food, fieldCode);
    }
}

void TFoodTreeModel::sortLevels(std::vector<Node *> &level, int fieldCode, bool ascending, bool deep)
{
    keyNodes(level, fieldCode);
    // stable_sort keeps rows with equal keys in their former order; descending flips the test
    // rather than the keys, so equal rows stay in place there too.
    std::stable_sort(level.begin(), level.end(), [ascending](const Node *a, const Node *b) {
        const int result = CompareFoodSortKeys(a->Key, b->Key);
        return ascending ? result < 0 : result > 0;
    });
    for (std::size_t row = 0; row < level.size(); ++row) {
        // Row is rewritten because IndexOf and parent() take a node's row from it.
        level[row]->Row = int(row);
        if (deep)
            sortLevels(level[row]->Children, fieldCode, ascending, true);
    }
}

void TFoodTreeModel::sortWithin(std::vector<Node *> &level, int column, bool ascending, bool deep)
{
    if (column < 0 || column >= FoodTableColumnCount)
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The views' selection, focus and expanded rows follow their nodes.
    const QModelIndexList before = persistentIndexList();
    std::vector<Node *> nodes;
    nodes.reserve(std::size_t(before.size()));
    for (const QModelIndex &index : before)
        nodes.push_back(NodeOf(index));
    sortLevels(level, fieldCodeOf(column), ascending, deep);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(IndexOf(nodes[std::size_t(i)], before[i].column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TFoodTreeModel::SortByColumn(int column, bool ascending)
{
    sortWithin(m_top, column, ascending, true);
}

void TFoodTreeModel::SortChildren(const QModelIndex &parent, int column, bool ascending)
{
    // An invalid parent sorts the top level; only that one level moves, not the rows below it.
    sortWithin(childrenOf(NodeOf(parent)), column, ascending, false);
}

QModelIndex TFoodTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // Only column 0 has children, as is usual for tree views.
    if (column < 0 || column >= FoodTableColumnCount || (parent.isValid() && parent.column() != 0))
        return {};
    const Node *parentNode = NodeOf(parent);
    const std::vector<Node *> &level = parentNode ? parentNode->Children : m_top;
    if (row < 0 || row >= int(level.size()))
        return {};
    // The row's node pointer rides in the index, and NodeOf reads it back.
    return createIndex(row, column, level[std::size_t(row)]);
}

QModelIndex TFoodTreeModel::parent(const QModelIndex &child) const
{
    const Node *node = NodeOf(child);
    return node ? IndexOf(node->Parent) : QModelIndex();
}

int TFoodTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const Node *node = NodeOf(parent);
    return int(node ? node->Children.size() : m_top.size());
}

int TFoodTreeModel::columnCount(const QModelIndex &) const
{
    return FoodTableColumnCount;
}

QVariant TFoodTreeModel::data(const QModelIndex &index, int role) const
{
    Node *node = NodeOf(index);
    if (!node)
        return {};
    const TFoodNodeKind kind = TFoodNodeKind(node->Data.Kind);
    const int fieldCode = fieldCodeOf(index.column());
    switch (role) {
    case Qt::DisplayRole: return foodCellText(*node, index.column());
    case Qt::DecorationRole:
        // Only the first column shows a picture, and only for an image index inside the current
        // list.
        if (index.column() != 0 || node->Data.ImageIndex < 0 || node->Data.ImageIndex >= m_images.size())
            return {};
        return m_images[node->Data.ImageIndex];
    case Qt::BackgroundRole:
        // Grouped, food rows keep the tree's background and kind rows are silver.
        if (!m_grouped || kind == TFoodNodeKind::Group)
            return node->Data.Color;
        return kind == TFoodNodeKind::Kind ? QVariant(KindRowColor) : QVariant();
    case Qt::FontRole:
        // Cells of the name column are bold.
        if (fieldCode == FieldCode::Name) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::TextAlignmentRole: return alignmentOf(fieldCode).toInt();
    case Qt::CheckStateRole:
        if (index.column() == 0 && kind == TFoodNodeKind::Food)
            return node->Linked ? Qt::Checked : Qt::Unchecked;
        return {};
    // Hands views and delegates a pointer to the node's record, valid until the next fill or
    // clear.
    case NodeDataRole: return QVariant::fromValue(&node->Data);
    default: return {};
    }
}

QVariant TFoodTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= FoodTableColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(FoodTableColumns()[std::size_t(section)].Title);
    if (role == Qt::TextAlignmentRole)
        return alignmentOf(fieldCodeOf(section)).toInt();
    return {};
}

Qt::ItemFlags TFoodTreeModel::flags(const QModelIndex &index) const
{
    if (!NodeOf(index))
        return Qt::ItemIsDropEnabled;
    // The check box only tells; it is read, never ticked by the user.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}
