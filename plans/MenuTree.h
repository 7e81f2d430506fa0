#pragma once

#include "util/MealPlanRows.h"
#include "util/NodeData.h"

#include <QString>

#include <cstdint>
#include <vector>

class TMenuList;
class TMenuListItem;
class TRecipe;

inline constexpr int DayRowHeight = 18;
inline constexpr int MenuRowHeight = 94;
inline constexpr std::int32_t NoDay = -50000;

enum TMenuColumn { ColDate, ColDish, ColPicture, MenuColumnCount };

class TMenuTreeModel : public TNodeTreeModel {
    Q_OBJECT
public:
    explicit TMenuTreeModel(QObject *parent = nullptr);

    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Rows for every entry of the plan in the order of day and meal; entries of
    // the same day and meal keep the plan's order. Recipes whose pictures were not
    // read yet are completed from the database file.
    void Fill(const TMenuList &plan, const QString &databaseFile);
    QModelIndex AddEntryNode(const TMenuListItem &entry, const QString &databaseFile);

    [[nodiscard]] QModelIndex FindDayNode(std::int32_t day) const;
    [[nodiscard]] QModelIndex FindEntryNode(const TMenuListItem &entry) const;
    // Every row in tree order (a day, then its entries).
    [[nodiscard]] std::vector<QModelIndex> AllNodes() const;

    // Moves a row with its record and height to the row position below parent;
    // the row's new index.
    QModelIndex MoveNode(const QModelIndex &node, const QModelIndex &parent, int row);
    // Days and, within each day, entries by day, then meal; equal ones keep their order.
    void SortByDayAndMeal();
};

[[nodiscard]] bool IsDayNode(const QModelIndex &node);
[[nodiscard]] bool IsEntryNode(const QModelIndex &node);
// The day of a day or entry row; NoDay for none.
[[nodiscard]] std::int32_t DayOfNode(const QModelIndex &node);
// The plan entry behind an entry row, looked up again by its identifier.
[[nodiscard]] TMenuListItem *EntryOfNode(const QModelIndex &node, const TMenuList &plan);

// What the window counts over all rows or over the selected ones, each list in tree order.
[[nodiscard]] int CountDays(const std::vector<QModelIndex> &nodes);
[[nodiscard]] int CountEntryNodes(const std::vector<QModelIndex> &nodes);
// Entries of one meal that follow each other within a day are one menu.
[[nodiscard]] int CountMenus(const std::vector<QModelIndex> &nodes, const TMenuList &plan);
// The cost of every entry's recipe for the portions per menu.
[[nodiscard]] double TotalPrice(const std::vector<QModelIndex> &nodes, const TMenuList &plan, int portions);
// The recipe of every entry row that has one, once per entry.
int CollectRecipes(const std::vector<QModelIndex> &nodes, const TMenuList &plan, std::vector<TRecipe *> &list);

// "3 Menüs, 2 Tage" and "Gesamtpreis: 7,50 €".
[[nodiscard]] QString MenuCountText(int menus, int days);
[[nodiscard]] QString TotalPriceText(double price);
