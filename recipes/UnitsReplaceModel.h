#pragma once

#include "util/WindowServices.h"

#include <QAbstractTableModel>
#include <QHash>

#include <cstdint>
#include <utility>
#include <vector>

// What a row of the units-replace list is about: the ingredient's unit or its name.
enum class TReplaceKind : int {
    Unit = 45,
    Name = 43,
};

// One proposed replacement. Checked, NewUnit ("[keine]" for no unit) and
// NewAmount are what callers apply for the ticked rows. Checked and UnitKnown
// change only through the list, which counts them.
struct TReplaceEntry : TUnitsReplaceEntry {
    QString OldName;
    QString NewName;
    QString OldUnit;
    QString ShortUnit;
    TReplaceKind Kind = TReplaceKind::Unit;
    // Only rows with a usable new unit can be ticked.
    bool UnitKnown = true;
    bool NameKnown = true;
};

// The rows of the units-replace dialog. An import offers hundreds of thousands
// of them: adding one costs the same however many there are, the view learns of
// new rows in one step, cells are made when the view asks for them, the ticked
// and unknown rows are counted as they change, and the rows of one old unit are
// found through that unit. Entries are numbered in the order they were added;
// the list shows them in that order until it is sorted by a column.
class TUnitsReplaceModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn { OldName, OldAmount, OldUnit, NewName, NewAmount, NewUnit, ShortUnit, ColumnCount };

    explicit TUnitsReplaceModel(QObject *parent = nullptr);
    ~TUnitsReplaceModel() override;

    TReplaceEntry &Add(TReplaceEntry &&entry);
    // Tells the view of the entries added since it last heard; also done soon
    // after adding by itself.
    void ShowAdded();

    [[nodiscard]] int Count() const { return m_count; }
    [[nodiscard]] const TReplaceEntry &Entry(int entry) const
    {
        Q_ASSERT(entry >= 0 && entry < m_count);
        return m_blocks[std::size_t(entry) / BlockSize][std::size_t(entry) % BlockSize];
    }
    [[nodiscard]] TReplaceEntry &Entry(int entry)
    {
        return const_cast<TReplaceEntry &>(std::as_const(*this).Entry(entry));
    }
    [[nodiscard]] int CheckedCount() const { return m_checkedCount; }
    [[nodiscard]] int UnknownCount() const { return m_unknownCount; }

    // The view's row of an entry and the entry of a view row.
    [[nodiscard]] int RowOf(int entry) const { return int(m_rowOf.at(std::size_t(entry))); }
    [[nodiscard]] int EntryAt(int row) const { return int(m_order.at(std::size_t(row))); }

    // Ticks or unticks an entry; refused for one without a usable unit.
    bool SetChecked(int entry, bool checked);
    // Gives the entry and every other of its old unit the new unit, known and ticked.
    void ChooseUnit(int entry, const QString &unitName, const QString &shortUnit);
    // Gives the entry the new name; ticks it when asked and its unit is known.
    void ChooseName(int entry, const QString &name, bool tick);
    // The typed amount for the entry; the others of its old and new unit change
    // by the same factor. A typed 0 or the old amount changes nothing.
    void TypeAmount(int entry, double typed);
    // The last ticked entry in the shown order whose old unit is exactly unitText.
    [[nodiscard]] const TReplaceEntry *LastCheckedWithUnit(const QString &unitText) const;
    // The last entry in the shown order without a usable unit, or -1.
    [[nodiscard]] int LastUnknown() const;

    void SetNameTitle(const QString &title);
    // Orders the rows by the column, ascending; equal rows keep their order.
    void SortBy(int column);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // The ticked or unknown count changed.
    void CountsChanged();

private:
    using TNumber = std::uint32_t;
    static constexpr std::size_t BlockSize = 256;
    // The entries of one old unit, in the order added, and the last ticked of
    // them in the shown order, found again only when asked after it lost its tick.
    struct TUnitGroup {
        std::vector<TNumber> Members;
        int LastChecked = -1;
        bool Stale = false;
    };

    void setState(int entry, bool unitKnown, bool checked);
    void entryChanged(int entry);
    void allEntriesChanged();
    // The entries in the shown order by the rank of their text in the column.
    void sortByText(int column);
    [[nodiscard]] const TUnitGroup &groupOf(int entry) const { return m_groups[m_groupOf[std::size_t(entry)]]; }

    // The entries in blocks that never move, as callers keep their addresses;
    // one allocation per row would cost more than the row.
    std::vector<std::vector<TReplaceEntry>> m_blocks;
    int m_count = 0;
    std::vector<TNumber> m_groupOf;
    mutable std::vector<TUnitGroup> m_groups;
    QHash<QString, TNumber> m_groupNumbers;
    // The entries in the shown order, and each entry's place in it.
    std::vector<TNumber> m_order;
    std::vector<TNumber> m_rowOf;
    // The entries the view knows of.
    int m_shown = 0;
    bool m_showQueued = false;
    int m_checkedCount = 0;
    int m_unknownCount = 0;
    QString m_nameTitle;
};
