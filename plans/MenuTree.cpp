/*
 * Builds and queries the meal-plan tree: day rows at the top level, each with entry rows that
 * point to plan items by identifier. Fill sorts the plan's items and adds each through
 * AddEntryNode, which makes the day row on first use. Every record keeps the day in Values[0], and
 * entry records keep the meal in Values[1]; lookups, moves, sorting and the free counting
 * functions all read these values.
 */
#include "plans/MenuTree.h"

#include "model/MenuList.h"
#include "model/Recipe.h"
#include "model/RecipeTypes.h"
#include "platform/GermanFormat.h"
#include "util/DateText.h"
#include "util/NumberBounds.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

const QColor DayColor(0xC0, 0xC0, 0xC0);

const TNodeData *recordOf(const QModelIndex &node)
{
    // An invalid index has no record, and every query below then treats it as neither day nor
    // entry.
    return node.isValid() ? NodeDataOf(node) : nullptr;
}

void completePictures(TRecipe &recipe, const QString &databaseFile)
{
    // A failed read leaves the row with what the recipe holds.
    if (!recipe.PicturesLoaded() && !databaseFile.isEmpty() && QFileInfo(databaseFile).isFile())
        (void)recipe.LoadFromRecipeFile(databaseFile, TRecipe::ReadPictures);
}

} // namespace

TMenuTreeModel::TMenuTreeModel(QObject *parent)
    : TNodeTreeModel(MenuColumnCount, parent)
{
}

QVariant TMenuTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QString titles[MenuColumnCount] = {QStringLiteral("Datum/Tageszeit"), QStringLiteral("Speise"),
                                                    QStringLiteral("Bild")};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < MenuColumnCount)
        return titles[section];
    return TNodeTreeModel::headerData(section, orientation, role);
}

void TMenuTreeModel::Fill(const TMenuList &plan, const QString &databaseFile)
{
    Clear();
    std::vector<const TMenuListItem *> entries;
    entries.reserve(std::size_t(plan.Count()));
    for (int i = 0; i < plan.Count(); ++i)
        entries.push_back(plan.Items(i));
    // Sorting keeps plan order for equal day and meal, e.g. two lunch entries of one day stay as
    // the plan lists them.
    std::stable_sort(entries.begin(), entries.end(), [](const TMenuListItem *a, const TMenuListItem *b) {
        return a->Date() != b->Date() ? a->Date() < b->Date() : a->Meal() < b->Meal();
    });
    for (const TMenuListItem *entry : entries)
        AddEntryNode(*entry, databaseFile);
}

QModelIndex TMenuTreeModel::AddEntryNode(const TMenuListItem &entry, const QString &databaseFile)
{
    QModelIndex day = FindDayNode(entry.Date());
    if (!day.isValid()) {
        // A day row is made the first time one of its entries is added, holding the date as text
        // and in Values[0].
        day = AddNode();
        SetNodeHeight(day, DayRowHeight);
        TNodeData &record = *NodeDataOf(day);
        record.Texts[ColDate] = FormatDateTime(QStringLiteral("ddd, dd.mm.yyyy"), entry.Date());
        record.Values[0] = entry.Date();
        record.Color = DayColor;
        record.Kind = std::uint8_t(TMenuNodeKind::Day);
    }
    const QModelIndex node = AddNode(day);
    SetNodeHeight(node, MenuRowHeight);
    TNodeData &record = *NodeDataOf(node);
    record.ID = entry.ID();
    // The date column of an entry shows its meal name; its date is kept only in Values[0], which
    // DayOfNode reads.
    record.Texts[ColDate] = MealName(int(entry.Meal()));
    if (TRecipe *recipe = entry.Recipe()) {
        record.Texts[ColDish] = recipe->Name();
        completePictures(*recipe, databaseFile);
    } else {
        // An entry without a recipe still gets its row, with a placeholder as dish.
        record.Texts[ColDish] = QStringLiteral("[Rezept ist nicht vorhanden]");
    }
    record.Values[0] = entry.Date();
    record.Values[1] = int(entry.Meal());
    record.HasParent = true;
    record.Kind = std::uint8_t(TMenuNodeKind::Entry);
    return node;
}

QModelIndex TMenuTreeModel::FindDayNode(std::int32_t day) const
{
    // Days are unique; looking from the last one finds the day a sorted fill
    // adds to at once.
    for (int row = rowCount() - 1; row >= 0; --row) {
        const QModelIndex node = index(row, 0);
        if (DayOfNode(node) == day)
            return node;
    }
    return {};
}

QModelIndex TMenuTreeModel::FindEntryNode(const TMenuListItem &entry) const
{
    const QModelIndex day = FindDayNode(entry.Date());
    // The day check in the loop condition skips this search when the entry's day has no row.
    for (int row = 0; day.isValid() && row < rowCount(day); ++row) {
        const QModelIndex node = index(row, 0, day);
        if (recordOf(node)->ID == entry.ID())
            return node;
    }
    // An entry moved since the last fill is still under its old day.
    for (const QModelIndex &node : AllNodes()) {
        if (IsEntryNode(node) && recordOf(node)->ID == entry.ID())
            return node;
    }
    return {};
}

std::vector<QModelIndex> TMenuTreeModel::AllNodes() const
{
    std::vector<QModelIndex> nodes;
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex day = index(row, 0);
        nodes.push_back(day);
        for (int child = 0; child < rowCount(day); ++child)
            nodes.push_back(index(child, 0, day));
    }
    return nodes;
}

QModelIndex TMenuTreeModel::MoveNode(const QModelIndex &node, const QModelIndex &parent, int row)
{
    // Record and height are copied before removeRows destroys the row; the persistent parent stays
    // valid across the removal.
    const TNodeData record = *NodeDataOf(node);
    const int height = NodeHeight(node);
    const QPersistentModelIndex newParent(parent);
    int position = row;
    // Taking the row out first shifts the rows after it below the same parent.
    if (node.parent() == parent && node.row() < row)
        --position;
    removeRows(node.row(), 1, node.parent());
    const QModelIndex moved = InsertNode(newParent, position);
    *NodeDataOf(moved) = record;
    SetNodeHeight(moved, height);
    NodeChanged(moved);
    return moved;
}

void TMenuTreeModel::SortByDayAndMeal()
{
    SortNodes(
        [](const TNodeData &a, const TNodeData &b) {
            // Day first, then meal; ties fall to the picture column's text, compared
            // case-insensitively.
            for (const int value : {0, 1}) {
                if (a.Values[std::size_t(value)] != b.Values[std::size_t(value)])
                    return a.Values[std::size_t(value)] < b.Values[std::size_t(value)] ? -1 : 1;
            }
            return QString::compare(a.Texts[ColPicture], b.Texts[ColPicture], Qt::CaseInsensitive);
        },
        true);
}

bool IsDayNode(const QModelIndex &node)
{
    const TNodeData *record = recordOf(node);
    return record && MenuNodeKind(*record) == TMenuNodeKind::Day;
}

bool IsEntryNode(const QModelIndex &node)
{
    const TNodeData *record = recordOf(node);
    return record && MenuNodeKind(*record) == TMenuNodeKind::Entry;
}

std::int32_t DayOfNode(const QModelIndex &node)
{
    const TNodeData *record = recordOf(node);
    // The day is kept as a floating value, and trunc takes its whole part, e.g. 45000.75 gives
    // 45000.
    return record ? std::int32_t(std::trunc(record->Values[0])) : NoDay;
}

TMenuListItem *EntryOfNode(const QModelIndex &node, const TMenuList &plan)
{
    // Only the identifier is stored in the row, so the plan item is looked up again on every call.
    return IsEntryNode(node) ? plan.FindByID(recordOf(node)->ID) : nullptr;
}

int CountDays(const std::vector<QModelIndex> &nodes)
{
    return int(std::count_if(nodes.begin(), nodes.end(), IsDayNode));
}

int CountEntryNodes(const std::vector<QModelIndex> &nodes)
{
    return int(std::count_if(nodes.begin(), nodes.end(), IsEntryNode));
}

int CountMenus(const std::vector<QModelIndex> &nodes, const TMenuList &plan)
{
    int count = 0;
    // Example: lunch, lunch, dinner on one day count 2 menus. A day row resets the meal, so lunch
    // on the next day counts again. Rows without a plan item leave a run unbroken.
    TMeal previous = TMeal::None;
    for (const QModelIndex &node : nodes) {
        if (IsDayNode(node)) {
            previous = TMeal::None;
        } else if (const TMenuListItem *entry = EntryOfNode(node, plan)) {
            if (entry->Meal() != previous)
                ++count;
            previous = entry->Meal();
        }
    }
    return count;
}

double TotalPrice(const std::vector<QModelIndex> &nodes, const TMenuList &plan, int portions)
{
    double total = 0.0;
    for (const QModelIndex &node : nodes) {
        if (const TMenuListItem *entry = EntryOfNode(node, plan)) {
            if (const TRecipe *recipe = entry->Recipe())
                total += portions * recipe->CostPerPortion();
        }
    }
    return FiniteOrNone(total);
}

int CollectRecipes(const std::vector<QModelIndex> &nodes, const TMenuList &plan, std::vector<TRecipe *> &list)
{
    // The list is emptied first; a recipe planned twice appears twice.
    list.clear();
    for (const QModelIndex &node : nodes) {
        if (const TMenuListItem *entry = EntryOfNode(node, plan)) {
            if (TRecipe *recipe = entry->Recipe())
                list.push_back(recipe);
        }
    }
    return int(list.size());
}

QString MenuCountText(int menus, int days)
{
    return QStringLiteral("%1 Menüs, %2 Tage").arg(menus).arg(days);
}

QString TotalPriceText(double price)
{
    return QStringLiteral("Gesamtpreis: ") + GermanFormat::numberGrouped(price, 2) + QStringLiteral(" €");
}
