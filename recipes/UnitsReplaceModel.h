#pragma once

#include "util/WindowServices.h"

#include <QAbstractTableModel>
#include <QHash>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// What a row of the units-replace list is about: the ingredient's unit or its name.
enum class TReplaceKind : int {
    Unit = 45,
    Name = 43,
};

// One proposed replacement as the list tells it. Checked, NewUnit ("[keine]"
// for no unit) and NewAmount are what callers apply for the ticked rows.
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
// found through that unit. A row is a few numbers: the texts and amounts it
// names are kept once for all rows, as the rows of an import share few of them.
// Entries are numbered in the order they were added; the list shows them in
// that order until it is sorted by a column.
class TUnitsReplaceModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn { OldName, OldAmount, OldUnit, NewName, NewAmount, NewUnit, ShortUnit, ColumnCount };

    explicit TUnitsReplaceModel(QObject *parent = nullptr);
    ~TUnitsReplaceModel() override;

    // The entry's number.
    int Add(const TReplaceEntry &entry);
    // Tells the view of the entries added since it last heard; also done soon
    // after adding by itself.
    void ShowAdded();

    [[nodiscard]] int Count() const { return m_count; }
    // The entry as it stands now; it changes only through the list.
    [[nodiscard]] TReplaceEntry Entry(int entry) const;
    // Only what callers apply of the entry, for each of many ingredients.
    [[nodiscard]] TUnitsReplaceEntry Replacement(int entry) const;
    [[nodiscard]] int CheckedCount() const { return m_checkedCount; }
    [[nodiscard]] int UnknownCount() const { return m_unknownCount; }

    // The view's row of an entry and the entry of a view row.
    [[nodiscard]] int RowOf(int entry) const { return m_rowOf.empty() ? entry : int(m_rowOf[std::size_t(entry)]); }
    [[nodiscard]] int EntryAt(int row) const { return m_order.empty() ? row : int(m_order[std::size_t(row)]); }

    // Ticks or unticks an entry; refused for one without a usable unit.
    bool SetChecked(int entry, bool checked);
    // Gives the entry and every other of its old unit the new unit, known and ticked.
    void ChooseUnit(int entry, const QString &unitName, const QString &shortUnit);
    // Gives the entry the new name; ticks it when asked and its unit is known.
    void ChooseName(int entry, const QString &name, bool tick);
    // The typed amount for the entry; the others of its old and new unit change
    // by the same factor. A typed 0 or the old amount changes nothing.
    void TypeAmount(int entry, double typed);
    // The last ticked entry in the shown order whose old unit is exactly unitText, or -1.
    [[nodiscard]] int LastCheckedWithUnit(const QString &unitText) const;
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

    // Values kept once each, found by their number.
    template<typename Value>
    class TKeptValues {
    public:
        TNumber Number(const Value &value)
        {
            auto kept = m_numbers.constFind(value);
            if (kept == m_numbers.cend()) {
                kept = m_numbers.insert(value, TNumber(m_values.size()));
                m_values.push_back(value);
            }
            return *kept;
        }
        [[nodiscard]] const Value &operator[](TNumber number) const { return m_values[number]; }
        [[nodiscard]] std::size_t Size() const { return m_values.size(); }

    private:
        std::vector<Value> m_values;
        QHash<Value, TNumber> m_numbers;
    };
    // An old and a new amount, as their bits, so that each is kept exactly.
    using TAmounts = std::pair<quint64, quint64>;
    // A new unit's name and its short form, as text numbers.
    using TUnitChoice = std::pair<TNumber, TNumber>;

    struct TRow {
        TNumber OldName;
        // The old unit's group.
        TNumber Unit;
        TNumber Amounts;
        TNumber NewUnit : 28;
        TNumber Checked : 1;
        TNumber UnitKnown : 1;
        TNumber NameKnown : 1;
        TNumber NameRow : 1;
    };
    static constexpr std::size_t BlockSize = 4096;
    // The entries of one old unit: its text, and the last ticked of them in the
    // shown order, found again only when asked after it lost its tick.
    struct TUnitGroup {
        TNumber Text;
        int LastChecked = -1;
        bool Stale = false;
    };

    [[nodiscard]] const TRow &row(int entry) const
    {
        return m_blocks[std::size_t(entry) / BlockSize][std::size_t(entry) % BlockSize];
    }
    [[nodiscard]] TRow &row(int entry) { return const_cast<TRow &>(std::as_const(*this).row(entry)); }
    [[nodiscard]] std::pair<double, double> amounts(const TRow &row) const;
    void setNewAmount(TRow &row, double amount);
    [[nodiscard]] TNumber newNameOf(int entry) const;
    [[nodiscard]] TNumber textNumberOf(int entry, int column) const;
    [[nodiscard]] const QString &columnText(int entry, int column) const { return m_texts[textNumberOf(entry, column)]; }
    // Finds the last ticked entry of every group that lost it.
    void refreshStaleGroups() const;
    void setState(int entry, bool unitKnown, bool checked);
    void entryChanged(int entry);
    void allEntriesChanged();
    // The entries in the shown order by the rank of their text in the column.
    void sortByText(int column);

    // The rows in blocks: a row is smaller than a heap block's own bookkeeping,
    // and a list that grows in one piece would be copied as it grows.
    std::vector<std::unique_ptr<TRow[]>> m_blocks;
    int m_count = 0;
    TKeptValues<QString> m_texts;
    TKeptValues<TAmounts> m_amounts;
    TKeptValues<TUnitChoice> m_unitChoices;
    // The new names chosen, by entry; any other entry keeps its old name.
    QHash<TNumber, TNumber> m_newNames;
    mutable std::vector<TUnitGroup> m_groups;
    QHash<QString, TNumber> m_groupNumbers;
    // The entries in the shown order, and each entry's place in it; both
    // empty while the entries are shown in the order they were added.
    std::vector<TNumber> m_order;
    std::vector<TNumber> m_rowOf;
    // The entries the view knows of.
    int m_shown = 0;
    bool m_showQueued = false;
    int m_checkedCount = 0;
    int m_unknownCount = 0;
    QString m_nameTitle;
};
