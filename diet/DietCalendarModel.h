#pragma once

#include "util/CommandEnd.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <array>

class TDietCalendarRows;
struct TDietRow;

// A round symbol with a letter for each row image: consumption, food, recipe,
// free intake, basal rate, day, month, year and person.
inline constexpr std::size_t DietRowImageCount = 9;
[[nodiscard]] std::array<QIcon, DietRowImageCount> DietRowImages();

// The calendar's rows as a Qt tree: column texts in the energy unit of the
// settings, row colours, images, and check boxes on date rows only.
class TDietCalendarModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TDietCalendarModel(TDietCalendarRows &rows, QObject *parent = nullptr);
    ~TDietCalendarModel() override;

    static constexpr int ColumnCount = 4;

    // Runs a change of the rows' structure between a reset's begin and end;
    // the reset ends also when the change stops part-way, so that the views
    // take the rows as they stand.
    template<typename Change>
    void Rebuild(Change change)
    {
        beginResetModel();
        RunThenEnd(change, [this] { endResetModel(); });
    }
    // Tells the views that sums, colours or texts changed.
    void RowsChanged();

    [[nodiscard]] TDietRow *RowOf(const QModelIndex &index) const;
    [[nodiscard]] QModelIndex IndexOf(const TDietRow &row, int column = 0) const;

    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex &child) const override;
    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

Q_SIGNALS:
    // The user ticked or unticked a date row.
    void CheckToggled(TDietRow *row);

private:
    TDietCalendarRows &m_rows;
    std::array<QIcon, DietRowImageCount> m_images;
};
