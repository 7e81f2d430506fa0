/*
 * Table model behind the favourites dialog. Each favourite is a top-level node whose TNodeData
 * holds the four column texts, a field code and an edit kind per column, and the positions of its
 * food group and dealer. AddItem and UpdateItem pass an item through fill and then report the row
 * with NodeChanged. Item and Items read the texts back. The data override adds pictures from the
 * list given to SetImages: dealer pictures first, then group symbols. The dealer count passed with
 * that list is where the two parts split.
 */
#include "plans/FavoritesTree.h"

#include "controls/PropertyEditLink.h"
#include "model/Dealer.h"
#include "model/FieldCodes.h"
#include "model/FoodGroup.h"
#include "plans/ShoppingTree.h"

#include <QPixmap>

#include <array>

namespace {

// These three arrays are indexed by TFavoriteColumn, so their entries must keep the order dealer,
// group, name, form.
const std::array<QString, FavoriteColumnCount> ColumnTitles{
    QStringLiteral("Händler"), QStringLiteral("Gruppe"), QStringLiteral("Name"), QStringLiteral("Form")};
constexpr std::array<std::int32_t, FavoriteColumnCount> ColumnFieldCodes{
    FieldCode::Dealer, FieldCode::Group, FieldCode::IngredientName, FieldCode::IngredientForm};
constexpr std::array<TCellEditKind, FavoriteColumnCount> ColumnEditKinds{
    TCellEditKind::EditableList, TCellEditKind::EditableList, TCellEditKind::Text, TCellEditKind::Text};

} // namespace

TFavoritesTreeModel::TFavoritesTreeModel(const TDealerList &dealers, const TFoodGroupList &groups, QObject *parent)
    : TNodeTreeModel(FavoriteColumnCount, parent)
    , m_dealers(dealers)
    , m_groups(groups)
{
}

void TFavoritesTreeModel::SetImages(const QList<QImage> &images, int dealerImageCount)
{
    m_images = images;
    m_dealerImageCount = dealerImageCount;
}

void TFavoritesTreeModel::fill(TNodeData &row, const TShoppingItem &item) const
{
    // InitNodeData runs before the texts are set, for new rows and rows being updated alike.
    InitNodeData(row);
    row.Texts[FavDealer] = item.Dealer;
    row.Texts[FavGroup] = item.Group;
    row.Texts[FavName] = item.Name;
    row.Texts[FavForm] = item.Form;
    for (int column = 0; column < FavoriteColumnCount; ++column) {
        row.FieldCodes[std::size_t(column)] = ColumnFieldCodes[std::size_t(column)];
        row.EditKinds[std::size_t(column)] = std::uint8_t(ColumnEditKinds[std::size_t(column)]);
    }
    // Both positions stay -1 for a group or dealer that is not in its list. data() then shows no
    // picture for that cell.
    row.ImageIndex = m_groups.IndexOfName(item.Group);
    row.ExtraIndex = m_dealers.IndexOfName(item.Dealer);
    // A favourite is one shopping item.
    row.Kind = std::uint8_t(TShoppingNodeKind::Item);
}

QModelIndex TFavoritesTreeModel::AddItem(const TShoppingItem &item)
{
    const QModelIndex node = AddNode();
    fill(*NodeDataOf(node), item);
    NodeChanged(node);
    return node;
}

void TFavoritesTreeModel::UpdateItem(const QModelIndex &node, const TShoppingItem &item)
{
    TNodeData *row = NodeDataOf(node);
    // An invalid index is ignored.
    if (!row)
        return;
    fill(*row, item);
    NodeChanged(node);
}

TShoppingItem TFavoritesTreeModel::Item(const QModelIndex &node) const
{
    const TNodeData *row = NodeDataOf(node);
    // An invalid index gives an empty item.
    if (!row)
        return {};
    return {row->Texts[FavName], row->Texts[FavGroup], row->Texts[FavDealer], row->Texts[FavForm]};
}

std::vector<TShoppingItem> TFavoritesTreeModel::Items() const
{
    std::vector<TShoppingItem> items;
    for (int row = 0; row < rowCount(); ++row)
        items.push_back(Item(index(row, 0)));
    return items;
}

void TFavoritesTreeModel::Sort(int column, bool ascending)
{
    // A column outside 0..3 leaves the order as it is.
    if (column < 0 || column >= FavoriteColumnCount)
        return;
    SortNodes(
        [column](const TNodeData &a, const TNodeData &b) {
            // The comparator returns QString::compare's three-way result. Without regard to case,
            // "Milch" and "milch" compare equal.
            return QString::compare(a.Texts[std::size_t(column)], b.Texts[std::size_t(column)], Qt::CaseInsensitive);
        },
        ascending);
}

QVariant TFavoritesTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal display titles are replaced. Every other header request goes to the base
    // model.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FavoriteColumnCount)
        return ColumnTitles[std::size_t(section)];
    return TNodeTreeModel::headerData(section, orientation, role);
}

QVariant TFavoritesTreeModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DecorationRole)
        return TNodeTreeModel::data(index, role);
    const TNodeData *row = NodeDataOf(index);
    if (!row)
        return {};
    int image = -1;
    // A dealer at -1 passes this check with image -1 and is rejected below. Group symbols sit
    // after the dealer pictures: with 3 dealer pictures, the group at position 2 takes picture 5.
    if (index.column() == FavDealer && row->ExtraIndex < m_dealerImageCount)
        image = row->ExtraIndex;
    else if (index.column() == FavGroup && row->ImageIndex >= 0)
        image = m_dealerImageCount + row->ImageIndex;
    // This also yields no picture while SetImages has not been called, because the list is empty.
    if (image < 0 || image >= m_images.size())
        return {};
    return QPixmap::fromImage(m_images.at(image));
}
