#pragma once

#include "recipes/RecipeLogStatistics.h"

#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

class QListWidget;

// Paints the items of a filter list: the tick, a 30-pixel box with the count
// as a bar of the highest count, the group's symbol and the name, all on the
// group's colour (silver without a group).
class TLogFilterDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using TGroupOf = std::function<const TRecipeGroup *(const QString &itemText)>;
    using TMaximum = std::function<int()>;

    TLogFilterDelegate(TGroupOf groupOf, TMaximum maximum, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The bar's width for a count: count / maximum x 30, halves to even; 0 below a maximum of 1.
    [[nodiscard]] static int BarWidth(int count, int maximum);

private:
    TGroupOf m_groupOf;
    TMaximum m_maximum;
};

// The window beside the mouse over a calendar day: the recipes of the day, each
// on its group's colour. It takes no focus and goes with the mouse.
class TRecHintForm : public QWidget {
    Q_OBJECT
public:
    explicit TRecHintForm(QWidget *owner);

    void SetEntries(const std::vector<TLogDayEntry> &entries);
    [[nodiscard]] QStringList Texts() const;

private:
    QListWidget *LBRecipes;
};
