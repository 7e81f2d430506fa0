#pragma once

#include "model/Identifier.h"
#include "util/NodeData.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TDealerList;
class TFood;
class TFoodList;
class TIngredient;
class TIngredientList;
class TScaleUnit;
class TScaleUnitList;

// The rows of the shopping-list tree: dealer rows at the top of the grouped
// view, group rows below them, and item rows for one or more merged items.
enum class TShoppingNodeKind : std::uint8_t {
    Group = 0,
    Item = 1,
    Dealer = 3,
};

[[nodiscard]] inline TShoppingNodeKind ShoppingNodeKind(const TNodeData &row)
{
    return TShoppingNodeKind(row.Kind);
}

enum TShoppingColumn {
    ColDealer,
    ColGroup,
    ColName,
    ColForm,
    ColAmount,
    ColUnit,
    ColPrice,
    ColUnitPrice,
    ShoppingColumnCount
};

inline const QString AnyDealerText = QStringLiteral("(beliebiger Händler)");
inline const QColor DealerRowColor{192, 252, 192};
// The picture of a dealer that is not in the dealer list.
inline constexpr int UnknownDealerImage = 3;

// What the rows are made of besides the items.
struct TShoppingSources {
    const TFoodList *Foods = nullptr;
    const TDealerList *Dealers = nullptr;
    const TScaleUnitList *ScaleUnits = nullptr;
    // Prices and unit texts use the scale units only once they are loaded.
    bool UnitsLoaded = false;
    bool ShortUnitNames = false;
    // Group rows show picture GetIndex() + this count of the picture list.
    int DefaultImageCount = 0;
    // The rows of groups and of items without a food.
    QColor InfoBackground;
};

// The price of an amount by the item's own price per kilogram, else by its
// food's price; none when neither gives a weight, or one beyond what a
// number holds.
[[nodiscard]] std::optional<double> ShoppingItemPrice(double amount, const TScaleUnit *unit, double ownPrice,
                                                      const TFood *food);
// "1/2", "1,5", "0,04", "mehr als 2": one decimal, but an amount that would
// show as 0 with it takes the digits it needs; a negative amount stands for
// "more than". Every output of the list shows amounts by it.
[[nodiscard]] QString ShoppingAmountText(double amount);
// "<n> Waren".
[[nodiscard]] QString ShoppingCountText(int items);

class TShoppingTreeModel : public TNodeTreeModel {
    Q_OBJECT
public:
    explicit TShoppingTreeModel(const TShoppingSources &sources, QObject *parent = nullptr);

    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The grouped view puts items below dealer and group rows; its tree column
    // is the name, the flat view's the dealer. Takes effect with the next Fill.
    [[nodiscard]] bool Grouped() const { return m_grouped; }
    void SetGrouped(bool grouped);
    [[nodiscard]] int TreeColumn() const { return m_grouped ? ColName : ColDealer; }
    // The pictures of dealer and group rows.
    void SetImages(const QList<QImage> &images) { m_images = images; }

    // Rows for every item of the list, in list order; the total follows.
    void Fill(const TIngredientList &items);
    // Places the item, merged into a row of the same dealer, group, name and
    // form where the amounts allow; its row.
    QModelIndex AddItemNode(const TIngredient &item);
    [[nodiscard]] QModelIndex FindItemNode(const TIngredient &item) const;
    [[nodiscard]] QModelIndex FindDealerNode(const QString &text) const;
    [[nodiscard]] QModelIndex FindGroupNode(const QModelIndex &parent, const QString &text) const;
    // Adds the item's amount to the row; false where the list keeps the two
    // apart (JoinedWareAmount).
    bool MergeIntoNode(const QModelIndex &row, const TIngredient &item);
    // After the amount or unit of the row's items changed: the row's amount,
    // unit and price from the items it still holds, and the total.
    void RefreshItemRow(const QModelIndex &row, const TIngredientList &items);

    // Sorts every level by the column (none below 0), the kinds first.
    void Sort(int column, bool ascending);

    double ComputeTotal();
    [[nodiscard]] double Total() const { return m_total; }
    [[nodiscard]] int ItemCount() const;
    // The items a row shows: the one that made it, then each merged one.
    [[nodiscard]] std::vector<TItemID> ItemIDs(const QModelIndex &row) const;
    // Every row in tree order.
    [[nodiscard]] std::vector<QModelIndex> AllNodes() const;

    // The printable list: one line per row (only ticked item rows when asked),
    // with prices the item lines padded by pad before the price columns, then
    // an empty line, the count and with prices the total.
    [[nodiscard]] QStringList ListText(bool onlyMarked, bool withPrices,
                                       const std::function<QString(const QString &)> &pad) const;

private:
    // What an item row needs to price itself again after a merge.
    struct TItemRow {
        std::vector<TItemID> IDs;
        QString Unit;
        double OwnPrice = 0.0;
        TItemID FoodID = NoID;
    };

    [[nodiscard]] const TFood *foodOf(const TIngredient &item) const;
    // The table's unit by name or abbreviation: "TL" of an imported recipe is "Teelöffel".
    [[nodiscard]] const TScaleUnit *tableUnit(const QString &unit) const;
    // The unit prices and unit texts use: none before the units are loaded.
    [[nodiscard]] const TScaleUnit *priceUnit(const QString &unit) const;
    [[nodiscard]] int dealerIndex(const QString &dealer) const;
    QModelIndex addDealerNode(const QString &text);
    QModelIndex addGroupNode(const QModelIndex &dealer, const TIngredient &item, const TFood *food);
    // Adds the item's amount to the row's in the row's unit; false where they stay apart.
    bool addAmount(TNodeData &row, const TItemRow &itemRow, const TIngredient &item) const;
    // The unit as the row shows it for the amount.
    [[nodiscard]] QString unitText(const QString &unit, double amount) const;
    void setPrice(TNodeData &row, std::optional<double> price);
    // The price of the row's amount.
    void priceRow(TNodeData &row, const TItemRow &itemRow);
    [[nodiscard]] QModelIndex findNode(const QModelIndex &parent,
                                       const std::function<bool(const TNodeData &)> &match) const;

    TShoppingSources m_sources;
    QList<QImage> m_images;
    std::vector<TItemRow> m_itemRows;
    double m_total = 0.0;
    bool m_grouped = true;
};

[[nodiscard]] bool IsShoppingItemNode(const QModelIndex &node);
