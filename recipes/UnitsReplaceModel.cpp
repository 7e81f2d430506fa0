#include "recipes/UnitsReplaceModel.h"

#include "util/NameOrder.h"
#include "util/ProgramUtilities.h"

#include <QBrush>
#include <QColor>
#include <QHash>

#include <algorithm>
#include <array>
#include <utility>

namespace {

const std::array<const char *, TUnitsReplaceModel::ColumnCount> ColumnTitles{
    "Zutat (alt)", "Menge (alt)", "Einheit (alt)", "Zutat (neu)", "Menge (neu)", "Einheit (neu)", "Einheit (kurz)"};
const QColor UnknownUnitBackground(255, 221, 221);
const QColor UnknownNameBackground(255, 255, 170);

QString amountText(double amount)
{
    return amount == 0.0 ? QString() : AmountToStr(amount, 1);
}

bool isAmountColumn(int column)
{
    return column == TUnitsReplaceModel::OldAmount || column == TUnitsReplaceModel::NewAmount;
}

const QString &columnText(const TReplaceEntry &entry, int column)
{
    switch (column) {
    case TUnitsReplaceModel::OldName: return entry.OldName;
    case TUnitsReplaceModel::OldUnit: return entry.OldUnit;
    case TUnitsReplaceModel::NewName: return entry.NewName;
    case TUnitsReplaceModel::NewUnit: return entry.NewUnit;
    default: return entry.ShortUnit;
    }
}

// Sorts the numbers stably by a key each, made once per number.
template<typename MakeKey>
void StableSortByKey(std::vector<std::uint32_t> &numbers, MakeKey makeKey)
{
    using Key = decltype(makeKey(numbers.front()));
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

TReplaceEntry &TUnitsReplaceModel::Add(TReplaceEntry &&entry)
{
    const auto number = TNumber(m_count);
    if (number % BlockSize == 0)
        m_blocks.emplace_back().reserve(BlockSize);
    TReplaceEntry &added = m_blocks.back().emplace_back(std::move(entry));
    ++m_count;
    auto group = m_groupNumbers.constFind(added.OldUnit);
    if (group == m_groupNumbers.cend()) {
        group = m_groupNumbers.insert(added.OldUnit, TNumber(m_groups.size()));
        m_groups.emplace_back();
    }
    m_groupOf.push_back(*group);
    m_groups[*group].Members.push_back(number);
    m_rowOf.push_back(TNumber(m_order.size()));
    m_order.push_back(number);

    const bool checked = std::exchange(added.Checked, false);
    const bool unitKnown = std::exchange(added.UnitKnown, true);
    setState(int(number), unitKnown, checked && unitKnown);
    if (!m_showQueued) {
        m_showQueued = true;
        QMetaObject::invokeMethod(this, &TUnitsReplaceModel::ShowAdded, Qt::QueuedConnection);
    }
    return added;
}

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
    TReplaceEntry &row = Entry(entry);
    if (row.UnitKnown == unitKnown && row.Checked == checked)
        return;
    m_unknownCount += int(row.UnitKnown) - int(unitKnown);
    m_checkedCount += int(checked) - int(row.Checked);
    TUnitGroup &group = m_groups[m_groupOf[std::size_t(entry)]];
    if (checked && !row.Checked && !group.Stale && (group.LastChecked < 0 || RowOf(entry) > RowOf(group.LastChecked)))
        group.LastChecked = entry;
    else if (!checked && group.LastChecked == entry)
        group.Stale = true;
    row.UnitKnown = unitKnown;
    row.Checked = checked;
    Q_EMIT CountsChanged();
}

bool TUnitsReplaceModel::SetChecked(int entry, bool checked)
{
    if (entry < 0 || entry >= Count())
        return false;
    const TReplaceEntry &row = Entry(entry);
    if (checked && !row.UnitKnown)
        return false;
    if (row.Checked != checked) {
        setState(entry, row.UnitKnown, checked);
        entryChanged(entry);
    }
    return true;
}

void TUnitsReplaceModel::ChooseUnit(int entry, const QString &unitName, const QString &shortUnit)
{
    for (const TNumber member : groupOf(entry).Members) {
        TReplaceEntry &row = Entry(int(member));
        row.NewUnit = unitName;
        row.ShortUnit = shortUnit;
        setState(int(member), true, true);
    }
    allEntriesChanged();
}

void TUnitsReplaceModel::ChooseName(int entry, const QString &name, bool tick)
{
    TReplaceEntry &row = Entry(entry);
    row.NewName = name;
    row.NameKnown = true;
    if (tick && row.UnitKnown)
        setState(entry, true, true);
    entryChanged(entry);
}

void TUnitsReplaceModel::TypeAmount(int entry, double typed)
{
    TReplaceEntry &row = Entry(entry);
    if (typed == row.OldAmount || typed == 0.0)
        return;
    row.NewAmount = typed;
    // A row without an old amount has no factor to scale the others by.
    if (row.OldAmount != 0.0) {
        const double factor = typed / row.OldAmount;
        for (const TNumber member : groupOf(entry).Members) {
            TReplaceEntry &other = Entry(int(member));
            if (int(member) != entry && other.NewUnit == row.NewUnit)
                other.NewAmount = factor * other.OldAmount;
        }
    }
    allEntriesChanged();
}

const TReplaceEntry *TUnitsReplaceModel::LastCheckedWithUnit(const QString &unitText) const
{
    const auto number = m_groupNumbers.constFind(unitText);
    if (number == m_groupNumbers.cend())
        return nullptr;
    TUnitGroup &group = m_groups[*number];
    if (group.Stale) {
        group.LastChecked = -1;
        for (const TNumber member : group.Members) {
            if (Entry(int(member)).Checked && (group.LastChecked < 0 || RowOf(int(member)) > RowOf(group.LastChecked)))
                group.LastChecked = int(member);
        }
        group.Stale = false;
    }
    return group.LastChecked < 0 ? nullptr : &Entry(group.LastChecked);
}

int TUnitsReplaceModel::LastUnknown() const
{
    if (m_unknownCount == 0)
        return -1;
    for (auto row = m_order.rbegin(); row != m_order.rend(); ++row) {
        if (!Entry(int(*row)).UnitKnown)
            return int(*row);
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
    ShowAdded();
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<TNumber> entries;
    entries.reserve(std::size_t(before.size()));
    for (const QModelIndex &index : before)
        entries.push_back(m_order[std::size_t(index.row())]);

    if (isAmountColumn(column)) {
        StableSortByKey(m_order, [this, column](TNumber entry) {
            const TReplaceEntry &row = Entry(int(entry));
            return column == OldAmount ? row.OldAmount : row.NewAmount;
        });
    } else {
        sortByText(column);
    }
    for (std::size_t row = 0; row < m_order.size(); ++row)
        m_rowOf[m_order[row]] = TNumber(row);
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
    QHash<QString, TNumber> ranks;
    std::vector<TNumber> rankOf(m_order.size());
    std::vector<std::pair<QString, TNumber>> texts;
    for (std::size_t entry = 0; entry < rankOf.size(); ++entry) {
        const QString &text = columnText(Entry(int(entry)), column);
        auto rank = ranks.constFind(text);
        if (rank == ranks.cend()) {
            rank = ranks.insert(text, TNumber(texts.size()));
            texts.emplace_back(NameSortKey(text), TNumber(texts.size()));
        }
        rankOf[entry] = *rank;
    }
    std::sort(texts.begin(), texts.end());
    // Texts of the same key share a place, so that their rows keep their order.
    std::vector<TNumber> order(texts.size());
    TNumber place = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        place += TNumber(i > 0 && texts[i].first != texts[i - 1].first);
        order[texts[i].second] = place;
    }
    StableSortByKey(m_order, [&](TNumber entry) { return order[rankOf[entry]]; });
}

void TUnitsReplaceModel::entryChanged(int entry)
{
    const int row = RowOf(entry);
    if (row < m_shown)
        Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void TUnitsReplaceModel::allEntriesChanged()
{
    // The rows of a unit lie anywhere in the list: a tree view measures every
    // row of a changed range, but lays out all rows again after a changed layout
    // in a fraction of that time.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::NoLayoutChangeHint);
    Q_EMIT layoutChanged({}, QAbstractItemModel::NoLayoutChangeHint);
}

int TUnitsReplaceModel::rowCount(const QModelIndex &parent) const
{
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
    const TReplaceEntry &entry = Entry(EntryAt(index.row()));
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (isAmountColumn(column))
            return amountText(column == OldAmount ? entry.OldAmount : entry.NewAmount);
        return columnText(entry, column);
    case Qt::TextAlignmentRole:
        return isAmountColumn(column) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::CheckStateRole:
        return column == OldName ? QVariant(entry.Checked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::BackgroundRole:
        if (column == NewName && !entry.NameKnown)
            return QBrush(UnknownNameBackground);
        if ((column == NewUnit || column == ShortUnit) && !entry.UnitKnown)
            return QBrush(UnknownUnitBackground);
        return {};
    default:
        return {};
    }
}

bool TUnitsReplaceModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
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
