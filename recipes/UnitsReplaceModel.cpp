/*
 * Keeps the units-replace rows as fixed blocks of small numbered rows, whose texts, amount pairs
 * and unit choices are stored once each in shared tables, and serves them to a Qt view as a table.
 * Add fills a row, files it under its old unit's group and queues one ShowAdded, so the view
 * learns of a burst of additions in a single insert. The edit methods go through setState, which
 * keeps the ticked and unknown counts and each group's last ticked row current and emits
 * CountsChanged. SortBy fills m_order and m_rowOf, which RowOf and EntryAt then use to map entries
 * to view rows; until then both mappings are the identity.
 */
#include "recipes/UnitsReplaceModel.h"

#include "util/NameOrder.h"
#include "util/ProgramUtilities.h"

#include <QBrush>
#include <QColor>
#include <QHash>

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <utility>

namespace {

// Indexed by TColumn; headerData shows m_nameTitle instead of the OldName title, which only seeds
// it.
const std::array<const char *, TUnitsReplaceModel::ColumnCount> ColumnTitles{
    "Zutat (alt)", "Menge (alt)", "Einheit (alt)", "Zutat (neu)", "Menge (neu)", "Einheit (neu)", "Einheit (kurz)"};
// data gives this to the new and short unit cells of a row without a usable unit, and the next
// colour to the new name cell of a row whose name is unknown.
const QColor UnknownUnitBackground(255, 221, 221);
const QColor UnknownNameBackground(255, 255, 170);

// An amount of zero shows as an empty cell.
QString amountText(double amount)
{
    return amount == 0.0 ? QString() : AmountToStr(amount, 1);
}

bool isAmountColumn(int column)
{
    return column == TUnitsReplaceModel::OldAmount || column == TUnitsReplaceModel::NewAmount;
}

// The raw bits make the amount an exact hash key for m_amounts; two amounts count as equal only
// when their bits match, so 0.0 and -0.0 are kept apart.
quint64 bitsOf(double amount)
{
    return std::bit_cast<quint64>(amount);
}

// Sorts the numbers stably by a key each, made once per number.
template<typename MakeKey>
void StableSortByKey(std::vector<std::uint32_t> &numbers, MakeKey makeKey)
{
    using Key = decltype(makeKey(numbers.front()));
    // Each key is made once up front instead of at every comparison; stable_sort keeps numbers
    // with equal keys in their current order, and the numbers are then written back in sorted
    // order.
    std::vector<std::pair<Key, std::uint32_t>> keyed;
    keyed.reserve(numbers.size());
    for (const std::uint32_t number : numbers)
        keyed.emplace_back(makeKey(number), number);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::transform(keyed.begin(), keyed.end(), numbers.begin(), [](const auto &item) { return item.second; });
}

} // namespace

TUnitsReplaceModel::TUnitsReplaceModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_nameTitle(QString::fromUtf8(ColumnTitles[OldName]))
{
}

TUnitsReplaceModel::~TUnitsReplaceModel() = default;

int TUnitsReplaceModel::Add(const TReplaceEntry &entry)
{
    const auto number = TNumber(m_count);
    // A block of BlockSize rows is allocated whenever the count reaches a multiple of it, e.g. at
    // entries 0, 4096 and 8192; its rows stay uninitialised until filled below.
    if (number % BlockSize == 0)
        m_blocks.push_back(std::make_unique_for_overwrite<TRow[]>(BlockSize));
    // The first entry with an old unit text creates its group; later ones reuse it, so all entries
    // of one exact unit text share a group number.
    auto group = m_groupNumbers.constFind(entry.OldUnit);
    if (group == m_groupNumbers.cend()) {
        group = m_groupNumbers.insert(entry.OldUnit, TNumber(m_groups.size()));
        m_groups.push_back({m_texts.Number(entry.OldUnit)});
    }
    const TNumber unitChoice = m_unitChoices.Number({m_texts.Number(entry.NewUnit), m_texts.Number(entry.ShortUnit)});
    // The choice number must fit the 28-bit NewUnit field.
    Q_ASSERT(unitChoice < (1U << 28));
    TRow &added = row(int(number));
    added.OldName = m_texts.Number(entry.OldName);
    added.Unit = *group;
    added.Amounts = m_amounts.Number({bitsOf(entry.OldAmount), bitsOf(entry.NewAmount)});
    added.NewUnit = unitChoice;
    // Ticked and known as setState sets them below, so that it counts them.
    added.Checked = false;
    added.UnitKnown = true;
    added.NameKnown = entry.NameKnown;
    added.NameRow = entry.Kind == TReplaceKind::Name;
    ++m_count;
    if (entry.NewName != entry.OldName)
        m_newNames.insert(number, m_texts.Number(entry.NewName));
    // Once sorted, a new entry is appended at the end of the shown order rather than sorted in.
    if (!m_order.empty()) {
        m_rowOf.push_back(TNumber(m_order.size()));
        m_order.push_back(number);
    }
    // An entry arriving ticked with an unknown unit is stored unticked; setState counts the row
    // against the defaults set above.
    setState(int(number), entry.UnitKnown, entry.Checked && entry.UnitKnown);
    // Only one ShowAdded is queued at a time; every addition before the event loop runs it is
    // announced together.
    if (!m_showQueued) {
        m_showQueued = true;
        QMetaObject::invokeMethod(this, &TUnitsReplaceModel::ShowAdded, Qt::QueuedConnection);
    }
    return int(number);
}

TReplaceEntry TUnitsReplaceModel::Entry(int entry) const
{
    Q_ASSERT(entry >= 0 && entry < m_count);
    const TRow &kept = row(entry);
    TReplaceEntry told;
    // The base part comes from Replacement; the new name falls back to the old one when m_newNames
    // has none.
    static_cast<TUnitsReplaceEntry &>(told) = Replacement(entry);
    told.OldName = m_texts[kept.OldName];
    told.NewName = m_texts[newNameOf(entry)];
    told.OldUnit = m_texts[m_groups[kept.Unit].Text];
    told.ShortUnit = m_texts[m_unitChoices[kept.NewUnit].second];
    told.Kind = kept.NameRow ? TReplaceKind::Name : TReplaceKind::Unit;
    told.UnitKnown = kept.UnitKnown;
    told.NameKnown = kept.NameKnown;
    return told;
}

TUnitsReplaceEntry TUnitsReplaceModel::Replacement(int entry) const
{
    const TRow &kept = row(entry);
    TUnitsReplaceEntry told;
    told.Checked = kept.Checked;
    told.NewUnit = m_texts[m_unitChoices[kept.NewUnit].first];
    std::tie(told.OldAmount, told.NewAmount) = amounts(kept);
    return told;
}

std::pair<double, double> TUnitsReplaceModel::amounts(const TRow &row) const
{
    const TAmounts &bits = m_amounts[row.Amounts];
    return {std::bit_cast<double>(bits.first), std::bit_cast<double>(bits.second)};
}

void TUnitsReplaceModel::setNewAmount(TRow &row, double amount)
{
    // The old amount's bits stay and a new pair is stored; the former pair remains in m_amounts
    // even if no row uses it.
    row.Amounts = m_amounts.Number({m_amounts[row.Amounts].first, bitsOf(amount)});
}

TUnitsReplaceModel::TNumber TUnitsReplaceModel::newNameOf(int entry) const
{
    // Entries whose new name equals their old one have no m_newNames item, so the old name serves.
    return m_newNames.value(TNumber(entry), row(entry).OldName);
}

TUnitsReplaceModel::TNumber TUnitsReplaceModel::textNumberOf(int entry, int column) const
{
    const TRow &kept = row(entry);
    switch (column) {
    case OldName: return kept.OldName;
    case OldUnit: return m_groups[kept.Unit].Text;
    case NewName: return newNameOf(entry);
    case NewUnit: return m_unitChoices[kept.NewUnit].first;
    // Any other column gives the short form; callers deal with the amount columns before asking
    // for a text.
    default: return m_unitChoices[kept.NewUnit].second;
    }
}

// Announces entries m_shown to Count()-1 as rows at the end, e.g. with 10 shown and 25 counted,
// rows 10 to 24; after an early call the queued one finds nothing to do.
void TUnitsReplaceModel::ShowAdded()
{
    m_showQueued = false;
    if (m_shown == Count())
        return;
    beginInsertRows({}, m_shown, Count() - 1);
    m_shown = Count();
    endInsertRows();
}

void TUnitsReplaceModel::setState(int entry, bool unitKnown, bool checked)
{
    TRow &kept = row(entry);
    // Returning on no change keeps the counts and CountsChanged to real changes.
    if (bool(kept.UnitKnown) == unitKnown && bool(kept.Checked) == checked)
        return;
    // The counts move by the difference, e.g. an unknown row becoming known lowers m_unknownCount
    // by one.
    m_unknownCount += int(kept.UnitKnown) - int(unitKnown);
    m_checkedCount += int(checked) - int(kept.Checked);
    TUnitGroup &group = m_groups[kept.Unit];
    // A newly ticked row replaces the group's last ticked when it lies later in the shown order; a
    // stale group is left for refreshStaleGroups. Unticking the recorded row only marks the group
    // stale instead of searching now.
    if (checked && !kept.Checked && !group.Stale && (group.LastChecked < 0 || RowOf(entry) > RowOf(group.LastChecked)))
        group.LastChecked = entry;
    else if (!checked && group.LastChecked == entry)
        group.Stale = true;
    kept.UnitKnown = unitKnown;
    kept.Checked = checked;
    Q_EMIT CountsChanged();
}

bool TUnitsReplaceModel::SetChecked(int entry, bool checked)
{
    if (entry < 0 || entry >= Count())
        return false;
    const TRow &kept = row(entry);
    // Ticking a row without a known unit is refused; unticking always succeeds, and a request that
    // changes nothing still returns true.
    if (checked && !kept.UnitKnown)
        return false;
    if (bool(kept.Checked) != checked) {
        setState(entry, kept.UnitKnown, checked);
        entryChanged(entry);
    }
    return true;
}

void TUnitsReplaceModel::ChooseUnit(int entry, const QString &unitName, const QString &shortUnit)
{
    // The rows of a unit are found by going through all: a choice is the
    // user's, once in a while, and a list of each unit's rows would cost as
    // much memory as the rows.
    const TNumber group = row(entry).Unit;
    const TNumber choice = m_unitChoices.Number({m_texts.Number(unitName), m_texts.Number(shortUnit)});
    for (int member = 0; member < m_count; ++member) {
        TRow &kept = row(member);
        if (kept.Unit != group)
            continue;
        kept.NewUnit = choice;
        // Every row of the group becomes known and ticked, including rows the user had unticked.
        setState(member, true, true);
    }
    allEntriesChanged();
}

void TUnitsReplaceModel::ChooseName(int entry, const QString &name, bool tick)
{
    TRow &kept = row(entry);
    // The name is stored even when equal to the old one, and the name counts as known from now on.
    m_newNames.insert(TNumber(entry), m_texts.Number(name));
    kept.NameKnown = true;
    if (tick && kept.UnitKnown)
        setState(entry, true, true);
    entryChanged(entry);
}

void TUnitsReplaceModel::TypeAmount(int entry, double typed)
{
    TRow &typedRow = row(entry);
    const double oldAmount = amounts(typedRow).first;
    // A typed amount equal to the old one, or zero, is ignored.
    if (typed == oldAmount || typed == 0.0)
        return;
    setNewAmount(typedRow, typed);
    // A row without an old amount has no factor to scale the others by.
    if (oldAmount != 0.0) {
        // Other rows of the same old unit and the same new unit name get their old amount times
        // the factor, e.g. 500 typed for an old 0.5 gives 1000, turning an old 2 into 2000; the
        // short form plays no part in the match.
        const double factor = typed / oldAmount;
        const TNumber newUnit = m_unitChoices[typedRow.NewUnit].first;
        for (int member = 0; member < m_count; ++member) {
            TRow &other = row(member);
            if (member != entry && other.Unit == typedRow.Unit && m_unitChoices[other.NewUnit].first == newUnit)
                setNewAmount(other, factor * amounts(other).first);
        }
    }
    allEntriesChanged();
}

// One pass over all entries recomputes LastChecked for every stale group, keeping the ticked entry
// latest in the shown order, then clears all Stale flags; the groups are mutable so a const lookup
// can do this.
void TUnitsReplaceModel::refreshStaleGroups() const
{
    bool anyStale = false;
    for (TUnitGroup &group : m_groups) {
        if (group.Stale)
            group.LastChecked = -1;
        anyStale = anyStale || group.Stale;
    }
    if (!anyStale)
        return;
    for (int entry = 0; entry < m_count; ++entry) {
        const TRow &kept = row(entry);
        TUnitGroup &group = m_groups[kept.Unit];
        if (group.Stale && kept.Checked && (group.LastChecked < 0 || RowOf(entry) > RowOf(group.LastChecked)))
            group.LastChecked = entry;
    }
    for (TUnitGroup &group : m_groups)
        group.Stale = false;
}

int TUnitsReplaceModel::LastCheckedWithUnit(const QString &unitText) const
{
    const auto number = m_groupNumbers.constFind(unitText);
    if (number == m_groupNumbers.cend())
        return -1;
    // A stale group triggers the refresh, which fixes every stale group at once.
    if (m_groups[*number].Stale)
        refreshStaleGroups();
    return m_groups[*number].LastChecked;
}

int TUnitsReplaceModel::LastUnknown() const
{
    if (m_unknownCount == 0)
        return -1;
    // Walks the shown order from its end, so the result is the last such row as shown; a zero
    // unknown count skips the walk.
    for (int shown = m_count - 1; shown >= 0; --shown) {
        if (!row(EntryAt(shown)).UnitKnown)
            return EntryAt(shown);
    }
    return -1;
}

void TUnitsReplaceModel::SetNameTitle(const QString &title)
{
    if (title == m_nameTitle)
        return;
    m_nameTitle = title;
    Q_EMIT headerDataChanged(Qt::Horizontal, OldName, OldName);
}

void TUnitsReplaceModel::SortBy(int column)
{
    if (column < 0 || column >= ColumnCount)
        return;
    // Pending additions are announced first so the layout change covers every entry.
    ShowAdded();
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The entries behind the view's persistent indexes are noted before reordering, so those
    // indexes can follow the same entries to their new rows.
    const QModelIndexList before = persistentIndexList();
    std::vector<TNumber> entries;
    entries.reserve(std::size_t(before.size()));
    for (const QModelIndex &index : before)
        entries.push_back(TNumber(EntryAt(index.row())));

    // The first sort turns the implicit identity order into explicit vectors; from then on Add
    // appends to them.
    if (m_order.empty()) {
        m_order.resize(std::size_t(m_count));
        std::iota(m_order.begin(), m_order.end(), TNumber(0));
        m_rowOf.resize(m_order.size());
    }
    if (isAmountColumn(column)) {
        StableSortByKey(m_order, [this, column](TNumber entry) {
            const auto [oldAmount, newAmount] = amounts(row(int(entry)));
            return column == OldAmount ? oldAmount : newAmount;
        });
    } else {
        sortByText(column);
    }
    // m_rowOf is rebuilt as the inverse of m_order.
    for (std::size_t shown = 0; shown < m_order.size(); ++shown)
        m_rowOf[m_order[shown]] = TNumber(shown);
    // The last ticked row of a unit is the last in the new order.
    for (TUnitGroup &group : m_groups)
        group.Stale = true;

    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after << index(RowOf(int(entries[std::size_t(i)])), before.at(i).column());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TUnitsReplaceModel::sortByText(int column)
{
    // Rows share few texts (units, common names): each is keyed and ordered once.
    constexpr TNumber Unranked = ~TNumber(0);
    std::vector<TNumber> rankOfText(m_texts.Size(), Unranked);
    std::vector<std::pair<QString, TNumber>> keys;
    for (int entry = 0; entry < m_count; ++entry) {
        // A text gets its rank on first sight, so NameSortKey runs once per distinct text in the
        // column.
        TNumber &rank = rankOfText[textNumberOf(entry, column)];
        if (rank == Unranked) {
            rank = TNumber(keys.size());
            keys.emplace_back(NameSortKey(columnText(entry, column)), rank);
        }
    }
    // Pairs sort by key, then by rank, that is by first appearance.
    std::sort(keys.begin(), keys.end());
    // Texts of the same key share a place, so that their rows keep their order.
    std::vector<TNumber> placeOfRank(keys.size());
    TNumber place = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The place grows only when the key differs from the one before, e.g. keys a, a, b give
        // places 0, 0, 1.
        place += TNumber(i > 0 && keys[i].first != keys[i - 1].first);
        placeOfRank[keys[i].second] = place;
    }
    StableSortByKey(m_order,
                    [&](TNumber entry) { return placeOfRank[rankOfText[textNumberOf(int(entry), column)]]; });
}

void TUnitsReplaceModel::entryChanged(int entry)
{
    const int shown = RowOf(entry);
    // Rows not yet announced get no signal; the view learns of them through ShowAdded.
    if (shown < m_shown)
        Q_EMIT dataChanged(index(shown, 0), index(shown, ColumnCount - 1));
}

void TUnitsReplaceModel::allEntriesChanged()
{
    // The rows of a unit lie anywhere in the list: the view repaints what it shows.
    if (m_shown > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_shown - 1, ColumnCount - 1));
}

int TUnitsReplaceModel::rowCount(const QModelIndex &parent) const
{
    // Only announced rows are reported, which can be fewer than Count() until ShowAdded runs.
    return parent.isValid() ? 0 : m_shown;
}

int TUnitsReplaceModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TUnitsReplaceModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int entry = EntryAt(index.row());
    const TRow &kept = row(entry);
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (isAmountColumn(column)) {
            const auto [oldAmount, newAmount] = amounts(kept);
            return amountText(column == OldAmount ? oldAmount : newAmount);
        }
        return columnText(entry, column);
    case Qt::TextAlignmentRole:
        return isAmountColumn(column) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::CheckStateRole:
        // The tick box lives in the OldName column only.
        return column == OldName ? QVariant(kept.Checked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::BackgroundRole:
        if (column == NewName && !kept.NameKnown)
            return QBrush(UnknownNameBackground);
        if ((column == NewUnit || column == ShortUnit) && !kept.UnitKnown)
            return QBrush(UnknownUnitBackground);
        return {};
    default:
        return {};
    }
}

bool TUnitsReplaceModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the OldName tick box is editable through the view; SetChecked refusing an unknown unit
    // makes setData return false.
    if (role != Qt::CheckStateRole || index.column() != OldName
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    return SetChecked(EntryAt(index.row()), value.value<Qt::CheckState>() == Qt::Checked);
}

Qt::ItemFlags TUnitsReplaceModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // No cell is editable through a delegate; only OldName adds a user tick box.
    return index.column() == OldName ? flags | Qt::ItemIsUserCheckable : flags;
}

QVariant TUnitsReplaceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return section == OldName ? m_nameTitle : QString::fromUtf8(ColumnTitles[std::size_t(section)]);
    if (role == Qt::TextAlignmentRole && isAmountColumn(section))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}
