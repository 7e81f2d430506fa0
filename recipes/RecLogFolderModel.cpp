/*
 * Holds the picture folder as a two-level tree, a vector of day nodes each owning its pictures,
 * and serves it to views as a QAbstractItemModel. AddPicture groups pictures by their Day number
 * and creates a day row the first time that day appears; Clear resets all of it. Indexes of
 * picture rows carry their day node as internal pointer, and day rows carry null, which is how
 * Entry, parent and rowCount tell the two levels apart. Callers that change flags through the
 * returned entry pointers call EntriesChanged so views repaint. sort reorders both levels in place
 * and moves persistent indexes with their entries.
 */
#include "RecLogFolderModel.h"

#include "controls/PlainText.h"
#include "platform/DateTimeValue.h"

#include <QColor>
#include <QFont>

#include <algorithm>
#include <cmath>

namespace {

const QColor MarkedColor(0xFF, 0xDD, 0xDD);

} // namespace

QString FolderDayText(std::int32_t day)
{
    // The day number is turned into a date by DateTimeValue::toDate and shown as two-digit day and
    // month with a four-digit year.
    return DateTimeValue::toDate(day).toString(QStringLiteral("dd.MM.yyyy"));
}

TRecLogFolderModel::TRecLogFolderModel(QObject *parent) : QAbstractItemModel(parent) {}

TRecLogFolderModel::~TRecLogFolderModel() = default;

void TRecLogFolderModel::Clear()
{
    // The picture count is reset with the days because Pictures reserves by it.
    beginResetModel();
    m_days.clear();
    m_pictureCount = 0;
    endResetModel();
}

int TRecLogFolderModel::ThumbnailWidth(QSize pictureSize)
{
    // A zero or negative height gives 0 instead of dividing; a 1600×1200 picture gives 96 × 1600 /
    // 1200 = 128, and a 1×192 picture gives 0.5, which rounds to 0.
    if (pictureSize.height() <= 0)
        return 0;
    // nearbyint follows the default rounding, to the nearest with halves to even.
    return int(std::nearbyint(double(ThumbnailHeight) * pictureSize.width() / pictureSize.height()));
}

void TRecLogFolderModel::AddPicture(TFolderEntry entry)
{
    // Entries with Day 0 or below are dropped silently, including any left at the default Day.
    if (entry.Day <= 0)
        return;
    // Kind, Marked and Visible are overwritten whatever the caller passed.
    entry.Kind = TFolderEntry::TKind::Picture;
    entry.Marked = false;
    entry.Visible = true;
    // A linear search by Day number; days stay in insertion order until sort.
    auto found = std::find_if(m_days.begin(), m_days.end(),
                              [&](const auto &day) { return day->Entry.Day == entry.Day; });
    if (found == m_days.end()) {
        // A new day row is announced at the root's end and named after the picture that opens it.
        beginInsertRows({}, int(m_days.size()), int(m_days.size()));
        auto day = std::make_unique<DayNode>();
        day->Entry.Name = entry.Name;
        day->Entry.Kind = TFolderEntry::TKind::Day;
        day->Entry.Day = entry.Day;
        m_days.push_back(std::move(day));
        endInsertRows();
        found = m_days.end() - 1;
    }
    DayNode &day = **found;
    const int row = int(day.Pictures.size());
    // The parent index is the day's row with a null pointer, the same form index() makes for day
    // rows.
    beginInsertRows(createIndex(int(found - m_days.begin()), 0, nullptr), row, row);
    day.Pictures.push_back(std::make_unique<TFolderEntry>(std::move(entry)));
    endInsertRows();
    // Counts only pictures that were actually added.
    ++m_pictureCount;
}

QModelIndex TRecLogFolderModel::indexOf(const TFolderEntry *entry, int column) const
{
    // Searches every day and picture by address; sort uses it to find where each persistent
    // index's entry moved. An entry not in the model gives an invalid index.
    for (std::size_t row = 0; row < m_days.size(); ++row) {
        const DayNode &day = *m_days[row];
        if (&day.Entry == entry)
            return createIndex(int(row), column, nullptr);
        for (std::size_t picture = 0; picture < day.Pictures.size(); ++picture) {
            if (day.Pictures[picture].get() == entry)
                return createIndex(int(picture), column, m_days[row].get());
        }
    }
    return {};
}

TFolderEntry *TRecLogFolderModel::Entry(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    // A non-null pointer marks a picture row, and the row indexes that day's Pictures as given, so
    // the index must come from this model's current layout.
    if (auto *day = static_cast<DayNode *>(index.internalPointer()))
        return day->Pictures[std::size_t(index.row())].get();
    return &m_days[std::size_t(index.row())]->Entry;
}

std::vector<TFolderEntry *> TRecLogFolderModel::Pictures() const
{
    std::vector<TFolderEntry *> pictures;
    // Sized by m_pictureCount, which matches the sum of all days' picture lists.
    pictures.reserve(std::size_t(m_pictureCount));
    for (const auto &day : m_days) {
        for (const auto &picture : day->Pictures)
            pictures.push_back(picture.get());
    }
    return pictures;
}

std::vector<TFolderEntry *> TRecLogFolderModel::AllEntries() const
{
    std::vector<TFolderEntry *> entries;
    for (const auto &day : m_days) {
        entries.push_back(&day->Entry);
        for (const auto &picture : day->Pictures)
            entries.push_back(picture.get());
    }
    return entries;
}

void TRecLogFolderModel::EntriesChanged()
{
    // Both the day row and its picture rows are reported across the thumbnail and name columns.
    for (int row = 0; row < int(m_days.size()); ++row) {
        const QModelIndex day = index(row, 0);
        Q_EMIT dataChanged(day, index(row, NameColumn));
        const int pictures = rowCount(day);
        if (pictures > 0)
            Q_EMIT dataChanged(index(0, 0, day), index(pictures - 1, NameColumn, day));
    }
}

QModelIndex TRecLogFolderModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    // A picture row points to its day; a day row points nowhere.
    if (!parent.isValid())
        return createIndex(row, column, nullptr);
    return createIndex(row, column, m_days[std::size_t(parent.row())].get());
}

QModelIndex TRecLogFolderModel::parent(const QModelIndex &child) const
{
    const auto *day = static_cast<DayNode *>(child.internalPointer());
    if (!child.isValid() || !day)
        return {};
    // The parent's row is found by searching, since sort moves day nodes and a stored row would go
    // stale.
    const auto found = std::find_if(m_days.begin(), m_days.end(), [&](const auto &node) { return node.get() == day; });
    return createIndex(int(found - m_days.begin()), 0, nullptr);
}

int TRecLogFolderModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_days.size());
    // Only column 0 of a day row has children; picture rows, with a non-null pointer, have none.
    if (parent.column() != 0 || parent.internalPointer())
        return 0;
    return int(m_days[std::size_t(parent.row())]->Pictures.size());
}

int TRecLogFolderModel::columnCount(const QModelIndex &) const
{
    return 2;
}

QVariant TRecLogFolderModel::data(const QModelIndex &index, int role) const
{
    const TFolderEntry *entry = Entry(index);
    if (!entry)
        return {};
    const bool day = entry->Kind == TFolderEntry::TKind::Day;
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == NameColumn)
            return entry->Name;
        // The thumbnail column's text is the date for days and nothing for pictures, whose
        // thumbnail comes as DecorationRole.
        return day ? QVariant(FolderDayText(entry->Day)) : QVariant();
    case Qt::DecorationRole:
        return !day && index.column() == ThumbnailColumn ? QVariant(entry->Thumbnail) : QVariant();
    case Qt::BackgroundRole:
        return entry->Marked ? QVariant(MarkedColor) : QVariant();
    case Qt::FontRole:
        if (!day && index.column() == NameColumn) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::SizeHintRole:
        // A width of -1 leaves the width to the view; the delegate uses only this height.
        return QSize(-1, day ? DayRowHeight : PictureRowHeight);
    case Qt::ToolTipRole:
        // Only entries with a file get a tooltip, so days, whose File is empty, get none.
        return entry->File.isEmpty() ? QVariant() : QVariant(PlainToolTip(entry->File));
    default:
        return {};
    }
}

QVariant TRecLogFolderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Every section other than ThumbnailColumn is labelled with the name.
    return section == ThumbnailColumn ? QStringLiteral("Datum/Bild") : QStringLiteral("Name");
}

void TRecLogFolderModel::sort(int column, Qt::SortOrder order)
{
    // By column 0 all pictures of a day share one Day, so the stable sort keeps their insertion
    // order; by name, days compare by their first picture's name.
    const auto less = [column](const TFolderEntry &a, const TFolderEntry &b) {
        if (column == ThumbnailColumn)
            return a.Day < b.Day;
        return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
    };
    const auto ordered = [&](const TFolderEntry &a, const TFolderEntry &b) {
        return order == Qt::AscendingOrder ? less(a, b) : less(b, a);
    };
    Q_EMIT layoutAboutToBeChanged();
    // The entries behind the persistent indexes are captured before reordering, because their row
    // numbers go stale; afterwards indexOf finds each entry's new place, keeping its column.
    const QModelIndexList before = persistentIndexList();
    std::vector<const TFolderEntry *> entries;
    entries.reserve(std::size_t(before.size()));
    for (const QModelIndex &index : before)
        entries.push_back(Entry(index));
    // Days are sorted first, then the pictures inside each day; a picture never changes its day.
    std::stable_sort(m_days.begin(), m_days.end(),
                     [&](const auto &a, const auto &b) { return ordered(a->Entry, b->Entry); });
    for (const auto &day : m_days) {
        std::stable_sort(day->Pictures.begin(), day->Pictures.end(),
                         [&](const auto &a, const auto &b) { return ordered(*a, *b); });
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.push_back(indexOf(entries[std::size_t(i)], before[i].column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged();
}
