#pragma once

#include "util/NodeData.h"
#include "util/Settings.h"

#include <QImage>
#include <QList>

class TDealerList;
class TFoodGroupList;

enum TFavoriteColumn { FavDealer, FavGroup, FavName, FavForm, FavoriteColumnCount };

// The favourites as top-level rows: the texts dealer, group, name and form,
// the group's position in the food groups as ImageIndex and the dealer's
// position in the dealers as ExtraIndex (both -1 when not there). The dealer
// column shows the dealer's logo, the group column the group's symbol.
class TFavoritesTreeModel : public TNodeTreeModel {
    Q_OBJECT
public:
    TFavoritesTreeModel(const TDealerList &dealers, const TFoodGroupList &groups, QObject *parent = nullptr);

    // First one picture per dealer in list order, then one per food group.
    void SetImages(const QList<QImage> &images, int dealerImageCount);

    QModelIndex AddItem(const TShoppingItem &item);
    void UpdateItem(const QModelIndex &node, const TShoppingItem &item);
    [[nodiscard]] TShoppingItem Item(const QModelIndex &node) const;
    // Every favourite in row order.
    [[nodiscard]] std::vector<TShoppingItem> Items() const;
    // By the column's text without regard to case; equal rows keep their order.
    void Sort(int column, bool ascending);

    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    void fill(TNodeData &row, const TShoppingItem &item) const;

    const TDealerList &m_dealers;
    const TFoodGroupList &m_groups;
    QList<QImage> m_images;
    int m_dealerImageCount = 0;
};
