#include "foods/FoodTreeModel.h"

#include "model/Food.h"
#include "model/FieldCodes.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/Identifier.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "model/Dealer.h"
#include "store/Data.h"
#include "util/Settings.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <unordered_map>

namespace {

constexpr int FoodImage = 5;
constexpr int KindImage = 1;
constexpr int GroupedFoodImage = 6;

QString kindKey(double groupID, const QString &kind)
{
    return QString::number(groupID, 'g', 17) + QLatin1Char('|') + kind.toLower();
}

QColor treeColor()
{
    return QGuiApplication::palette().color(QPalette::Base);
}

} // namespace

TFoodTreeModel::TFoodTreeModel(TData &data, QObject *parent)
    : TNodeTreeModel(FoodTableColumnCount, parent)
    , m_data(data)
{
}

void TFoodTreeModel::CollectLinkedFoods()
{
    m_linkedIDs.clear();
    const TRecipeList &recipes = m_data.Recipes();
    for (int r = 0; r < recipes.Count(); ++r) {
        const TIngredientList &items = recipes.Items(r)->Ingredients();
        for (int i = 0; i < items.Count(); ++i) {
            const TIngredient *item = items.Items(i);
            if (item->Type() == TIngredientType::Food && item->LinkID() != NoID)
                m_linkedIDs.push_back(item->LinkID());
        }
    }
    std::sort(m_linkedIDs.begin(), m_linkedIDs.end());
}

bool TFoodTreeModel::IsLinked(const TFood &food) const
{
    // Neighbours within the tolerance sit right below or at the found place.
    const auto at = std::lower_bound(m_linkedIDs.begin(), m_linkedIDs.end(), food.ID());
    if (at != m_linkedIDs.end() && SameID(*at, food.ID()))
        return true;
    return at != m_linkedIDs.begin() && SameID(*(at - 1), food.ID());
}

void TFoodTreeModel::ClearNodes()
{
    m_foodNodes.clear();
    m_groupNodes.clear();
    m_kindNodes.clear();
    Clear();
}

void TFoodTreeModel::FillFoodNodeData(TNodeData &node, const TFood &food) const
{
    node.Kind = std::uint8_t(TFoodNodeKind::Food);
    node.Texts[0] = food.Name();
    node.ID = food.ID();
    node.Color = food.GroupColor(treeColor());
    const TFoodGroup *group = food.Group();
    if (food.HasPicture())
        node.ImageIndex = FoodImage;
    else if (m_grouped)
        node.ImageIndex = GroupedFoodImage;
    else
        node.ImageIndex = group ? int(m_data.ILDefault().size()) + group->Index() : KindImage;
    const TDealer *dealer = food.Dealer();
    node.ExtraIndex = dealer ? m_data.Dealers().IndexOf(dealer) : -1;
}

QModelIndex TFoodTreeModel::AddFoodNode(TFood &food)
{
    QModelIndex parent;
    if (m_grouped) {
        const TFoodGroup *group = food.Group();
        double groupID = 0;
        if (group) {
            groupID = group->ID();
            parent = m_groupNodes.value(groupID);
            if (!parent.isValid()) {
                parent = AddNode();
                TNodeData &node = *NodeDataOf(parent);
                node.Kind = std::uint8_t(TFoodNodeKind::Group);
                node.Texts[0] = group->Name();
                node.ID = group->ID();
                node.Color = group->Color();
                node.ImageIndex = int(m_data.ILDefault().size()) + group->Index();
                m_groupNodes.insert(groupID, parent);
            }
        }
        if (!food.Kind().isEmpty()) {
            // Without a group the food joins a kind node of its name anywhere.
            QModelIndex kindNode =
                group ? QModelIndex(m_kindNodes.value(kindKey(groupID, food.Kind()))) : FindKindNode({}, food.Kind());
            if (!kindNode.isValid()) {
                kindNode = AddNode(parent);
                TNodeData &node = *NodeDataOf(kindNode);
                node.Kind = std::uint8_t(TFoodNodeKind::Kind);
                node.Texts[0] = food.Kind();
                node.Texts[1] = group ? group->Name() : QString();
                node.Color = treeColor();
                node.ImageIndex = KindImage;
                node.HasParent = parent.isValid();
                m_kindNodes.insert(kindKey(groupID, food.Kind()), kindNode);
            }
            parent = kindNode;
        }
    }
    const QModelIndex index = AddNode(parent);
    TNodeData &node = *NodeDataOf(index);
    FillFoodNodeData(node, food);
    node.HasParent = parent.isValid();
    SetCheckable(index, true);
    SetChecked(index, IsLinked(food));
    if (!m_foodNodes.contains(food.ID()))
        m_foodNodes.insert(food.ID(), index);
    return index;
}

TFoodNodeKind TFoodTreeModel::KindOf(const QModelIndex &index) const
{
    const TNodeData *node = NodeDataOf(index);
    return node ? TFoodNodeKind(node->Kind) : TFoodNodeKind::Group;
}

TFood *TFoodTreeModel::FoodOf(const QModelIndex &index) const
{
    const TNodeData *node = NodeDataOf(index);
    if (!node || TFoodNodeKind(node->Kind) != TFoodNodeKind::Food)
        return nullptr;
    return m_data.Foods().FindByID(node->ID);
}

QModelIndex TFoodTreeModel::FindFoodNode(const TFood &food) const
{
    const QPersistentModelIndex found = m_foodNodes.value(food.ID());
    return found.isValid() ? QModelIndex(found) : QModelIndex();
}

QModelIndex TFoodTreeModel::FindGroupNode(double groupID) const
{
    const QPersistentModelIndex found = m_groupNodes.value(groupID);
    return found.isValid() ? QModelIndex(found) : QModelIndex();
}

QModelIndex TFoodTreeModel::FindKindNode(const QModelIndex &parent, const QString &kind) const
{
    const QString wanted = kind.toLower();
    if (parent.isValid()) {
        for (int row = 0; row < rowCount(parent); ++row) {
            const QModelIndex child = index(row, 0, parent);
            if (KindOf(child) == TFoodNodeKind::Kind && NodeDataOf(child)->Texts[0].toLower() == wanted)
                return child;
        }
        return {};
    }
    std::vector<QModelIndex> nodes;
    collectNodes({}, nodes);
    for (const QModelIndex &node : nodes) {
        if (KindOf(node) == TFoodNodeKind::Kind && NodeDataOf(node)->Texts[0].toLower() == wanted)
            return node;
    }
    return {};
}

void TFoodTreeModel::collectNodes(const QModelIndex &parent, std::vector<QModelIndex> &nodes) const
{
    for (int row = 0; row < rowCount(parent); ++row) {
        const QModelIndex child = index(row, 0, parent);
        nodes.push_back(child);
        if (KindOf(child) != TFoodNodeKind::Food)
            collectNodes(child, nodes);
    }
}

void TFoodTreeModel::ForEachFoodNode(const std::function<void(const QModelIndex &, const TFood *)> &visit) const
{
    std::vector<QModelIndex> nodes;
    collectNodes({}, nodes);
    for (const QModelIndex &node : nodes) {
        if (KindOf(node) == TFoodNodeKind::Food)
            visit(node, FoodOf(node));
    }
}

QString TFoodTreeModel::GetCellText(const QModelIndex &index) const
{
    const TNodeData *node = NodeDataOf(index);
    if (!node || index.column() < 0 || index.column() >= FoodTableColumnCount)
        return {};
    if (TFoodNodeKind(node->Kind) != TFoodNodeKind::Food)
        return index.column() == 0 ? node->Texts[0] : QString();
    const TFood *food = FoodOf(index);
    if (!food)
        return {};
    return FoodCellText(*food, FoodTableColumns()[std::size_t(index.column())].FieldCode, Settings.CaloricScale == 1);
}

void TFoodTreeModel::SortByColumn(int column, bool ascending)
{
    if (column < 0 || column >= FoodTableColumnCount)
        return;
    const int fieldCode = FoodTableColumns()[std::size_t(column)].FieldCode;
    std::vector<QModelIndex> nodes;
    collectNodes({}, nodes);
    std::unordered_map<const TNodeData *, TFoodSortKey> keys;
    keys.reserve(nodes.size());
    for (const QModelIndex &node : nodes)
        keys.emplace(NodeDataOf(node), FoodSortKey(*NodeDataOf(node), FoodOf(node), fieldCode));
    SortNodes([&keys](const TNodeData &a, const TNodeData &b) { return CompareFoodSortKeys(keys.at(&a), keys.at(&b)); },
              ascending);
}

QVariant TFoodTreeModel::data(const QModelIndex &index, int role) const
{
    if (role == NodeDataRole || !index.isValid())
        return TNodeTreeModel::data(index, role);
    const TNodeData *node = TNodeTreeModel::data(index, NodeDataRole).value<TNodeData *>();
    if (!node)
        return {};
    const TFoodNodeKind kind = TFoodNodeKind(node->Kind);
    const int fieldCode = FoodTableColumns()[std::size_t(index.column())].FieldCode;
    switch (role) {
    case Qt::DisplayRole: return GetCellText(index);
    case Qt::DecorationRole: {
        if (index.column() != 0 || node->ImageIndex < 0)
            return {};
        return node->ImageIndex < m_images.size() ? QVariant(m_images[node->ImageIndex]) : QVariant();
    }
    case Qt::BackgroundRole:
        if (m_grouped && kind == TFoodNodeKind::Kind)
            return QColor(Qt::lightGray);
        if (m_grouped && kind == TFoodNodeKind::Food)
            return {};
        return TNodeTreeModel::data(index, role);
    case Qt::FontRole:
        if (fieldCode == FieldCode::Name) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::ForegroundRole:
        if (kind == TFoodNodeKind::Food && fieldCode == FieldCode::Stock) {
            const TFood *food = FoodOf(index);
            if (food && food->Stock() == 0)
                return QColor(Qt::red);
        }
        return {};
    case Qt::TextAlignmentRole: {
        const bool right = (fieldCode >= FieldCode::CaloricValue && fieldCode <= FieldCode::LastNutrient)
                           || fieldCode == FieldCode::CostPerUnit || fieldCode == FieldCode::WeightPerUnit
                           || fieldCode == FieldCode::Stock;
        if (fieldCode == FieldCode::Timestamp)
            return int(Qt::AlignCenter);
        return int((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default: return TNodeTreeModel::data(index, role);
    }
}

QVariant TFoodTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FoodTableColumnCount)
        return QString::fromUtf8(FoodTableColumns()[std::size_t(section)].Title);
    return TNodeTreeModel::headerData(section, orientation, role);
}
