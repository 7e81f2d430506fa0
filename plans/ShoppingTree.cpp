/*
 * Builds the tree model behind the shopping list: item rows that, when grouped, sit under dealer
 * rows and group rows, each carrying texts, values, edit kinds and pick-list codes per column.
 * Fill clears the model and adds every ingredient through AddItemNode, which first tries to merge
 * it into a row with the same dealer, group, name and form whose amount can be joined. m_itemRows,
 * indexed by an item row's ExtraIndex, keeps the merged ingredient identifiers, the stored unit,
 * the own price and the food ID, so rows can be priced and summed again. Prices come from
 * ShoppingItemPrice, and the total adds up the price values of all item rows. Sorting, a walk over
 * all nodes and a plain-text form of the list build on these rows.
 */
#include "plans/ShoppingTree.h"

#include "controls/PropertyEditLink.h"
#include "model/Dealer.h"
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/ScaleUnit.h"
#include "model/ScaleUnitList.h"
#include "model/WareJoin.h"
#include "platform/GermanFormat.h"
#include "plans/MenuTree.h"
#include "util/NumberBounds.h"
#include "util/ProgramUtilities.h"
#include "util/TextRoutines.h"

#include <QPixmap>

#include <array>

namespace {

// Titles in column order; the array size ties them to ShoppingColumnCount.
const std::array<QString, ShoppingColumnCount> ColumnTitles{
    QStringLiteral("Händler"), QStringLiteral("Gruppe"),  QStringLiteral("Name"),  QStringLiteral("Form"),
    QStringLiteral("Menge"),   QStringLiteral("Einheit"), QStringLiteral("Preis"), QStringLiteral("Preis pro kg/l/Stck."),
};

// The pick lists the cell editor offers per column.
constexpr std::array<std::int32_t, ShoppingColumnCount> ItemFieldCodes{
    FieldCode::Dealer, FieldCode::Group,          FieldCode::IngredientName, FieldCode::IngredientForm,
    -1,                FieldCode::IngredientUnit, FieldCode::CostPerPortion, FieldCode::CostPerUnit};
// The cell editors per column.
using E = TCellEditKind;
constexpr std::array<TCellEditKind, ShoppingColumnCount> ItemEditKinds{
    E::EditableList, E::EditableList, E::EditableList, E::Text, E::Number, E::EditableList, E::Number, E::Number};

QString priceText(double price)
{
    // Two decimals in grouped German number format, followed by the euro sign.
    return GermanFormat::numberGrouped(price, 2) + QStringLiteral(" €");
}

} // namespace

// Price is a price per kilogram times grams. The item's own price comes first when its unit
// converts the amount to grams as a solid; otherwise the food's cost per unit is used, with grams
// from the unit by the food's character or, failing that, amount times weight per unit. Example:
// 250 Gramm at an own price of 8.00 gives 8.00 × 250 / 1000 = 2.00; 4 pieces of 125 g at 3.00 give
// 1.50.
std::optional<double> ShoppingItemPrice(double amount, const TScaleUnit *unit, double ownPrice, const TFood *food)
{
    const auto price = [](double perKilogram, double grams) -> std::optional<double> {
        const double value = FiniteOrNone(perKilogram * grams / 1000.0);
        // Only a positive result counts as a price; otherwise the row shows none.
        return value > 0.0 ? std::optional(value) : std::nullopt;
    };
    if (unit && ownPrice > 0.0) {
        const double grams = unit->ToGrams(TSubstanceCharacter::chSolid, amount);
        if (grams > 0.0)
            return price(ownPrice, grams);
    }
    if (food && food->CostPerUnit() > 0.0) {
        double grams = 0.0;
        // A negative amount skips the unit conversion, and the weight-per-unit product then is
        // negative too, so such an item gets no price from its food.
        if (amount > 0.0 && unit)
            grams = unit->ToGrams(food->Character(), amount);
        if (grams == 0.0 && food->WeightPerUnit() > 0.0)
            grams = amount * food->WeightPerUnit();
        if (grams > 0.0)
            return price(food->CostPerUnit(), grams);
    }
    return std::nullopt;
}

QString ShoppingAmountText(double amount)
{
    // A negative amount means more than its absolute value: -2 shows as "mehr als " followed by 2
    // formatted.
    if (amount < 0.0)
        return QStringLiteral("mehr als ") + AmountToStr(-amount, 1);
    return AmountToStr(amount, 1);
}

QString ShoppingCountText(int items)
{
    return QString::number(items) + QStringLiteral(" Waren");
}

bool IsShoppingItemNode(const QModelIndex &node)
{
    const TNodeData *row = NodeDataOf(node);
    return row && ShoppingNodeKind(*row) == TShoppingNodeKind::Item;
}

TShoppingTreeModel::TShoppingTreeModel(const TShoppingSources &sources, QObject *parent)
    : TNodeTreeModel(ShoppingColumnCount, parent)
    , m_sources(sources)
{
    // SetGrouped sets the check column again when the grouping changes.
    SetCheckColumn(TreeColumn());
}

QVariant TShoppingTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < ShoppingColumnCount) {
        if (role == Qt::DisplayRole)
            return ColumnTitles[std::size_t(section)];
        // The price column is right-aligned in the header as well as in the cells.
        if (role == Qt::TextAlignmentRole && section == ColPrice)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return TNodeTreeModel::headerData(section, orientation, role);
}

QVariant TShoppingTreeModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole && index.column() == ColPrice)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    // Only the tree column's picture is made here; item rows get none.
    if (role != Qt::DecorationRole || index.column() != TreeColumn())
        return TNodeTreeModel::data(index, role);
    const TNodeData *row = NodeDataOf(index);
    if (!row || ShoppingNodeKind(*row) == TShoppingNodeKind::Item)
        return {};
    // A known dealer shows its logo, or nothing if it has none; the any-dealer row has ExtraIndex
    // -1 and falls through to its image index.
    if (ShoppingNodeKind(*row) == TShoppingNodeKind::Dealer && row->ExtraIndex >= 0) {
        const TDealer *dealer = m_sources.Dealers ? m_sources.Dealers->Items(row->ExtraIndex) : nullptr;
        return dealer && dealer->HasLogo() ? QVariant(QPixmap::fromImage(dealer->Logo())) : QVariant();
    }
    // An image index outside m_images gives no picture.
    if (row->ImageIndex < 0 || row->ImageIndex >= m_images.size())
        return {};
    return QPixmap::fromImage(m_images.at(row->ImageIndex));
}

void TShoppingTreeModel::SetGrouped(bool grouped)
{
    m_grouped = grouped;
    SetCheckColumn(TreeColumn());
}

const TFood *TShoppingTreeModel::foodOf(const TIngredient &item) const
{
    // The linked food first, else a food of the same name.
    if (const TFood *food = item.Food())
        return food;
    return m_sources.Foods ? m_sources.Foods->FindByName(item.Name()) : nullptr;
}

const TScaleUnit *TShoppingTreeModel::tableUnit(const QString &unit) const
{
    return m_sources.ScaleUnits ? m_sources.ScaleUnits->FindByNameOrAbbreviation(unit) : nullptr;
}

const TScaleUnit *TShoppingTreeModel::priceUnit(const QString &unit) const
{
    // Until the units are loaded, neither prices nor unit texts use the unit table.
    return m_sources.UnitsLoaded ? tableUnit(unit) : nullptr;
}

int TShoppingTreeModel::dealerIndex(const QString &dealer) const
{
    // An empty name or no dealer list gives -1.
    if (dealer.isEmpty() || !m_sources.Dealers)
        return -1;
    return m_sources.Dealers->IndexOfName(dealer);
}

void TShoppingTreeModel::Fill(const TIngredientList &items)
{
    // m_itemRows is cleared with the nodes, so ExtraIndex values start at zero again.
    Clear();
    m_itemRows.clear();
    m_total = 0.0;
    for (int i = 0; i < items.Count(); ++i)
        AddItemNode(*items.Items(i));
    // ComputeTotal replaces the running total summed in AddItemNode, since merges change row
    // prices after they were added.
    ComputeTotal();
}

QModelIndex TShoppingTreeModel::findNode(const QModelIndex &parent,
                                         const std::function<bool(const TNodeData &)> &match) const
{
    for (int row = 0; row < rowCount(parent); ++row) {
        const QModelIndex node = index(row, 0, parent);
        // Only direct children of parent are searched; the first match wins.
        if (match(*NodeDataOf(node)))
            return node;
    }
    return {};
}

QModelIndex TShoppingTreeModel::FindItemNode(const TIngredient &item) const
{
    const TFood *food = foodOf(item);
    // The food's group when there is a food, the same text AddItemNode stores in ColGroup.
    const QString group = food ? food->GroupName() : item.Group();
    // Searches every depth, grouped or not.
    for (const QModelIndex &node : AllNodes()) {
        const TNodeData &row = *NodeDataOf(node);
        if (ShoppingNodeKind(row) == TShoppingNodeKind::Item && row.Texts[ColDealer] == item.Dealer()
            && row.Texts[ColGroup] == group && row.Texts[ColName] == item.Name() && row.Texts[ColForm] == item.Form())
            return node;
    }
    return {};
}

QModelIndex TShoppingTreeModel::FindDealerNode(const QString &text) const
{
    return findNode({}, [&text](const TNodeData &row) {
        return ShoppingNodeKind(row) == TShoppingNodeKind::Dealer && row.Texts[ColName] == text;
    });
}

QModelIndex TShoppingTreeModel::FindGroupNode(const QModelIndex &parent, const QString &text) const
{
    return findNode(parent, [&text](const TNodeData &row) {
        return ShoppingNodeKind(row) == TShoppingNodeKind::Group && row.Texts[ColName] == text;
    });
}

QModelIndex TShoppingTreeModel::addDealerNode(const QString &text)
{
    const QModelIndex node = AddNode();
    TNodeData &row = *NodeDataOf(node);
    row.Kind = std::uint8_t(TShoppingNodeKind::Dealer);
    row.Texts[ColName] = text;
    // The any-dealer row has no dealer index, so it keeps UnknownDealerImage.
    row.ExtraIndex = text == AnyDealerText ? -1 : dealerIndex(text);
    row.ImageIndex = UnknownDealerImage;
    row.Color = DealerRowColor;
    row.EditKinds[ColName] = std::uint8_t(TCellEditKind::EditableList);
    return node;
}

QModelIndex TShoppingTreeModel::addGroupNode(const QModelIndex &dealer, const TIngredient &item, const TFood *food)
{
    const QModelIndex node = AddNode(dealer);
    TNodeData &row = *NodeDataOf(node);
    row.Kind = std::uint8_t(TShoppingNodeKind::Group);
    row.Texts[ColDealer] = item.Dealer();
    row.Texts[ColName] = food ? food->GroupName() : item.Group();
    row.Color = food ? food->GroupColor(m_sources.InfoBackground) : m_sources.InfoBackground;
    const TFoodGroup *group = food ? food->Group() : nullptr;
    // Group images come after the default images: group index 3 with 5 default images uses image
    // 8; with no food group, image 0.
    row.ImageIndex = group ? group->GetIndex() + m_sources.DefaultImageCount : 0;
    row.EditKinds[ColName] = std::uint8_t(TCellEditKind::EditableList);
    return node;
}

QModelIndex TShoppingTreeModel::AddItemNode(const TIngredient &item)
{
    const TFood *food = foodOf(item);
    const QString groupText = food ? food->GroupName() : item.Group();
    const QString dealerText = item.Dealer().isEmpty() ? AnyDealerText : item.Dealer();

    // A matching row whose amount does not join leaves the item for a new row with the same key.
    if (const QModelIndex found = FindItemNode(item); found.isValid() && MergeIntoNode(found, item))
        return found;

    QModelIndex parent;
    if (m_grouped) {
        parent = FindDealerNode(dealerText);
        if (!parent.isValid())
            parent = addDealerNode(dealerText);
        // Looked up by the item's own group, titled by its food's group.
        if (!item.Group().isEmpty()) {
            // An item with an empty group sits directly under its dealer row.
            const QModelIndex group = FindGroupNode(parent, item.Group());
            parent = group.isValid() ? group : addGroupNode(parent, item, food);
        }
    }

    const QModelIndex node = AddNode(parent);
    TNodeData &row = *NodeDataOf(node);
    row.ID = item.ID();
    row.Texts[ColDealer] = item.Dealer();
    // -1 when the dealer is empty or not found; ListText prints a dealer only when this is not
    // negative.
    row.Values[ColDealer] = dealerIndex(item.Dealer());
    row.Texts[ColGroup] = groupText;
    row.Texts[ColName] = item.Name();
    row.Texts[ColForm] = item.Form();
    row.Texts[ColAmount] = ShoppingAmountText(item.Amount());
    row.Values[ColAmount] = item.Amount();
    row.Texts[ColUnit] = unitText(item.Unit(), item.Amount());
    for (int column = 0; column < ShoppingColumnCount; ++column) {
        row.EditKinds[std::size_t(column)] = std::uint8_t(ItemEditKinds[std::size_t(column)]);
        row.FieldCodes[std::size_t(column)] = ItemFieldCodes[std::size_t(column)];
    }
    const std::optional<double> price = ShoppingItemPrice(item.Amount(), priceUnit(item.Unit()), item.Cost(), food);
    setPrice(row, price);
    if (price)
        m_total += *price;
    // The per-unit column shows only a positive own price.
    if (item.Cost() > 0.0) {
        row.Texts[ColUnitPrice] = GermanFormat::number(item.Cost(), 2) + QStringLiteral(" €");
        row.Values[ColUnitPrice] = item.Cost();
    }
    row.HasParent = parent.isValid();
    row.Kind = std::uint8_t(TShoppingNodeKind::Item);
    // The row's slot in m_itemRows; it holds only until the next Fill.
    row.ExtraIndex = int(m_itemRows.size());
    m_itemRows.push_back({{item.ID()}, item.Unit(), item.Cost(), food ? food->ID() : NoID});
    SetCheckable(node, true);
    // The tick follows the item's ticked flag.
    SetChecked(node, (item.Flags() & TIngredient::TickedFlag) != 0);
    return node;
}

QString TShoppingTreeModel::unitText(const QString &unit, double amount) const
{
    if (const TScaleUnit *known = priceUnit(unit))
        return known->GetDisplayText(m_sources.ShortUnitNames, amount);
    return unit;
}

void TShoppingTreeModel::setPrice(TNodeData &row, std::optional<double> price)
{
    row.Texts[ColPrice] = price ? priceText(*price) : QString();
    row.Values[ColPrice] = price.value_or(0.0);
}

bool TShoppingTreeModel::MergeIntoNode(const QModelIndex &node, const TIngredient &item)
{
    TNodeData *row = NodeDataOf(node);
    if (!row || ShoppingNodeKind(*row) != TShoppingNodeKind::Item)
        return false;
    TItemRow &itemRow = m_itemRows[std::size_t(row->ExtraIndex)];
    // When the amounts do not join, the row is left unchanged and the caller adds a new row.
    if (!addAmount(*row, itemRow, item))
        return false;
    row->Texts[ColAmount] = ShoppingAmountText(row->Values[ColAmount]);
    if (row->Texts[ColDealer].isEmpty() && !item.Dealer().isEmpty())
        row->Texts[ColDealer] = item.Dealer();
    if (!item.Form().isEmpty()) {
        // Each form once: merging like forms would repeat it.
        QString &form = row->Texts[ColForm];
        // Example: a plain form joined by "gehackt" gives "(normal), gehackt"; another "gehackt"
        // adds nothing.
        if (form.isEmpty())
            form = QStringLiteral("(normal), ") + item.Form();
        else if (!form.split(QStringLiteral(", ")).contains(item.Form()))
            form += QStringLiteral(", ") + item.Form();
    }
    itemRow.IDs.push_back(item.ID());
    // Priced from the summed amount, with the unit, own price and food of the row's first item.
    priceRow(*row, itemRow);
    // The tick of the last merged item wins for the row.
    SetChecked(node, (item.Flags() & TIngredient::TickedFlag) != 0);
    ComputeTotal();
    return true;
}

bool TShoppingTreeModel::addAmount(TNodeData &row, const TItemRow &itemRow, const TIngredient &item) const
{
    const double held = row.Values[ColAmount];
    // Wares without an amount show in one row whatever their units.
    if (held == 0.0 && item.Amount() == 0.0)
        return true;
    // The row joins what the list would join, by the unit as stored, not as
    // shown: an abbreviation shown for "Gramm" must not keep two "Gramm" items
    // apart; and by the table's units even where prices may not use them yet.
    const std::optional<double> sum = JoinedWareAmount({held, itemRow.Unit, tableUnit(itemRow.Unit)},
                                                       {item.Amount(), item.Unit(), tableUnit(item.Unit())});
    // No joined sum means the item cannot share this row.
    if (!sum)
        return false;
    row.Values[ColAmount] = *sum;
    return true;
}

void TShoppingTreeModel::priceRow(TNodeData &row, const TItemRow &itemRow)
{
    // The food is found by the stored ID, not by name.
    const TFood *food = m_sources.Foods ? m_sources.Foods->FindByID(itemRow.FoodID) : nullptr;
    setPrice(row, ShoppingItemPrice(row.Values[ColAmount], priceUnit(itemRow.Unit), itemRow.OwnPrice, food));
}

void TShoppingTreeModel::RefreshItemRow(const QModelIndex &node, const TIngredientList &items)
{
    TNodeData *row = NodeDataOf(node);
    if (!row || ShoppingNodeKind(*row) != TShoppingNodeKind::Item || row->ExtraIndex < 0
        || row->ExtraIndex >= int(m_itemRows.size()))
        return;
    TItemRow &itemRow = m_itemRows[std::size_t(row->ExtraIndex)];
    std::vector<const TIngredient *> held;
    for (const TItemID id : itemRow.IDs)
        if (const TIngredient *item = items.FindByID(id))
            held.push_back(item);
    if (held.empty())
        return;
    // The row is summed again as a fill would sum it, from the items it still holds.
    const TIngredient &first = *held.front();
    // The row starts again from the first surviving item; items whose amount no longer joins are
    // left out of its identifiers.
    itemRow.IDs = {first.ID()};
    itemRow.Unit = first.Unit();
    row->Values[ColAmount] = first.Amount();
    for (std::size_t i = 1; i < held.size(); ++i)
        if (addAmount(*row, itemRow, *held[i]))
            itemRow.IDs.push_back(held[i]->ID());
    row->Texts[ColAmount] = ShoppingAmountText(row->Values[ColAmount]);
    row->Texts[ColUnit] = unitText(itemRow.Unit, row->Values[ColAmount]);
    priceRow(*row, itemRow);
    // The row's changed texts and price are announced before the total is summed again.
    NodeChanged(node);
    ComputeTotal();
}

std::vector<TItemID> TShoppingTreeModel::ItemIDs(const QModelIndex &node) const
{
    const TNodeData *row = NodeDataOf(node);
    if (!row || ShoppingNodeKind(*row) != TShoppingNodeKind::Item || row->ExtraIndex < 0
        || row->ExtraIndex >= int(m_itemRows.size()))
        return {};
    return m_itemRows[std::size_t(row->ExtraIndex)].IDs;
}

void TShoppingTreeModel::Sort(int column, bool ascending)
{
    SortNodes(
        [column](const TNodeData &a, const TNodeData &b) {
            // Rows of different kinds order by TShoppingNodeKind; group rows compare by dealer
            // text whatever the column.
            if (ShoppingNodeKind(a) != ShoppingNodeKind(b))
                return ShoppingNodeKind(a) < ShoppingNodeKind(b) ? -1 : 1;
            if (ShoppingNodeKind(a) == TShoppingNodeKind::Group)
                return QString::compare(a.Texts[ColDealer], b.Texts[ColDealer], Qt::CaseInsensitive);
            // An out-of-range column leaves rows of one kind equal.
            if (column < 0 || column >= ShoppingColumnCount)
                return 0;
            // Numeric columns compare values, so 10 sorts after 9, not before.
            if (column == ColAmount || column == ColPrice || column == ColUnitPrice)
                return int(CompareFloat(a.Values[std::size_t(column)], b.Values[std::size_t(column)]));
            return QString::compare(a.Texts[std::size_t(column)], b.Texts[std::size_t(column)], Qt::CaseInsensitive);
        },
        ascending);
}

double TShoppingTreeModel::ComputeTotal()
{
    m_total = 0.0;
    for (const QModelIndex &node : AllNodes()) {
        const TNodeData &row = *NodeDataOf(node);
        if (ShoppingNodeKind(row) == TShoppingNodeKind::Item)
            m_total += row.Values[ColPrice];
    }
    m_total = FiniteOrNone(m_total);
    return m_total;
}

int TShoppingTreeModel::ItemCount() const
{
    const std::vector<QModelIndex> nodes = AllNodes();
    // Counts item rows at every depth.
    return int(std::count_if(nodes.begin(), nodes.end(), IsShoppingItemNode));
}

std::vector<QModelIndex> TShoppingTreeModel::AllNodes() const
{
    std::vector<QModelIndex> nodes;
    // Depth-first with each node before its children, so ListText prints a dealer or group above
    // its items.
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < rowCount(parent); ++row) {
            const QModelIndex node = index(row, 0, parent);
            nodes.push_back(node);
            walk(node);
        }
    };
    walk({});
    return nodes;
}

QStringList TShoppingTreeModel::ListText(bool onlyMarked, bool withPrices,
                                         const std::function<QString(const QString &)> &pad) const
{
    QStringList lines;
    for (const QModelIndex &node : AllNodes()) {
        if (onlyMarked && !Checked(node))
            continue;
        const TNodeData &row = *NodeDataOf(node);
        QString line;
        if (m_grouped) {
            // One tab for each ancestor in grouped mode.
            for (QModelIndex parent = node.parent(); parent.isValid(); parent = parent.parent())
                line += QLatin1Char('\t');
        }
        if (ShoppingNodeKind(row) != TShoppingNodeKind::Item) {
            lines.append(line + row.Texts[ColName]);
            continue;
        }
        // "mehr als 2" prints as the row shows it.
        if (row.Values[ColAmount] != 0.0)
            line += row.Texts[ColAmount] + QLatin1Char(' ') + row.Texts[ColUnit] + QLatin1Char(' ');
        line += row.Texts[ColName];
        if (!row.Texts[ColForm].isEmpty())
            line += QStringLiteral(", ") + row.Texts[ColForm];
        // Ungrouped, the dealer is named only when it is known in the dealer list.
        if (!m_grouped && row.Values[ColDealer] >= 0.0 && !row.Texts[ColDealer].isEmpty())
            line += QStringLiteral(" (") + row.Texts[ColDealer] + QLatin1Char(')');
        // A price the food gives prints as the window shows it, without an own price per unit.
        if (withPrices && !(row.Texts[ColUnitPrice].isEmpty() && row.Texts[ColPrice].isEmpty())) {
            // The caller's pad evens out the text part before the tab-separated price columns.
            line = pad(line) + QLatin1Char('\t') + row.Texts[ColPrice] + QLatin1Char('\t');
            if (!row.Texts[ColUnitPrice].isEmpty())
                line += row.Texts[ColUnitPrice] + QStringLiteral(" pro kg/l/Stck.");
        }
        lines.append(line);
    }
    // A blank line, then the ware count, then the total when prices are wanted and it is positive.
    lines.append(QString());
    lines.append(ShoppingCountText(ItemCount()));
    if (withPrices && m_total > 0.0)
        lines.append(TotalPriceText(m_total));
    return lines;
}
