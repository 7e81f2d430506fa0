/*
 * Backs the import selection tree with three parallel structures: m_recipes holds the recipes by
 * slot in import list order, m_checked holds one check bit per slot, and m_order holds the slots
 * in tree order. Each group row owns the contiguous range [Begin, End) of m_order, and the
 * ungrouped recipes take the tail from topBegin(). Fill must run first: it builds the groups and
 * their ranges and sorts each range by name. SortBy later reorders slots only inside those ranges.
 * An index's internal id encodes its parent, 0 for top-level rows and the group row plus one for a
 * group's recipes, and cell texts and sort keys are made from the recipe when asked for.
 */
#include "plans/ImportSelModel.h"

#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "platform/DateTimeValue.h"
#include "platform/GermanFormat.h"
#include "store/Data.h"
#include "store/RecipeRoutines.h"
#include "util/Settings.h"

#include <QHash>
#include <QItemSelection>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Indexed by column number, the same numbering recipeText, recipeValue and data use, so 1, 2, 3
// and 6 are the numeric rating, difficulty, time and addition-day columns.
const char *const ImportColumnTitles[TImportSelModel::ColumnCount] = {
    "Name", "Bewertung", "Schwierigkeit", "Zeit", "Land/Region", "Quelle", "Hinzugefügt", "Benutzer"};

// Days as the bare number, else hours and minutes of at least two digits each.
QString TotalTimeText(double seconds)
{
    // Rounded to whole seconds first. For example 5400 seconds give "01:30", and 90000 give
    // "25:00" because hours are not wrapped at a day. 172800, an exact multiple of 86400, gives
    // "2". Zero would give "0", but recipeText only calls this for a positive rounded total.
    const qint64 whole = std::llround(seconds);
    if (whole % 86400 == 0)
        return QString::number(whole / 86400);
    return QStringLiteral("%1:%2").arg(whole / 3600, 2, 10, QLatin1Char('0')).arg(whole % 3600 / 60, 2, 10, QLatin1Char('0'));
}

// Cooking and preparation time summed, the value TotalTimeText formats as seconds.
double TotalTimeOf(const TRecipe &recipe)
{
    return recipe.CookingTime() + recipe.PreparationTime();
}

// Only the whole-day part of the addition time counts. Recipes added on the same day therefore
// compare equal when sorting by column 6 and keep their previous relative order through the stable
// sort.
double AdditionDayOf(const TRecipe &recipe)
{
    return std::floor(recipe.AdditionTime());
}

// These columns sort numerically through recipeValue; every other column sorts by its text.
bool IsValueColumn(int column)
{
    return column == 1 || column == 2 || column == 3 || column == 6;
}

// QString's comparison without regard to case, with the common start of plain
// ASCII names compared letter by letter first.
int CompareImportNames(QStringView a, QStringView b)
{
    // Walks the common prefix while both units are below 0x80, lowering only A to Z, and returns
    // at the first differing letter. For "Apfel" and "apfelmus" the five letters match, and
    // QString compares the rest, so "" against "mus" puts the shorter name first. At the first
    // non-ASCII unit the loop stops and QString compares from that point on.
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; };
    const qsizetype common = std::min(a.size(), b.size());
    qsizetype i = 0;
    for (; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80)
            break;
        if (lower(x) != lower(y))
            return lower(x) < lower(y) ? -1 : 1;
    }
    return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive);
}

// The name as the list shows it under the current recipe view setting; display and name sorting
// both use it, so the sort follows what the user sees.
QString ImportListName(const TRecipe &recipe)
{
    return RecipeListName(recipe, QString(), Settings.RecipeView);
}

// Sorts the slots stably by a key each, made once per slot.
template<typename Slot, typename MakeKey, typename Less>
void StableSortByKey(Slot *begin, Slot *end, MakeKey makeKey, Less less)
{
    using Key = decltype(makeKey(*begin));
    // Each key is paired with its slot so comparisons read stored keys. For names this means one
    // QString or folded view per slot instead of one per comparison. When the keys are string
    // views, the buffer they point into must outlive the call.
    struct Keyed {
        Key key;
        Slot slot;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(std::size_t(end - begin));
    for (Slot *it = begin; it != end; ++it)
        keyed.push_back({makeKey(*it), *it});
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed &a, const Keyed &b) { return less(a.key, b.key); });
    // Writes the sorted slots back over the same range, reordering the caller's part of m_order in
    // place.
    std::transform(keyed.begin(), keyed.end(), begin, [](const Keyed &item) { return item.slot; });
}

} // namespace

// The names of the listed recipes folded as QString folds them without case, in
// one buffer, so that sorting compares them as plain text instead of folding
// both names of every pair it compares. QString folds a surrogate together
// with its partner: a name with one is compared by QString itself.
class TImportSelModel::TFoldedNames {
public:
    // Must be called once per slot in slot order, because Of(slot) finds the span by order of
    // appending. Each UTF-16 unit is case folded on its own. A surrogate cannot fold correctly
    // alone, so it only raises the flag that sends sorting to QString.
    void Append(const QString &name)
    {
        const auto start = std::uint32_t(m_text.size());
        for (const QChar c : name) {
            m_surrogates = m_surrogates || c.isSurrogate();
            m_text.push_back(char16_t(QChar::toCaseFolded(char32_t(c.unicode()))));
        }
        // The span is the start offset and length within m_text, both 32-bit.
        m_spans.emplace_back(start, std::uint32_t(m_text.size()) - start);
    }
    [[nodiscard]] bool Surrogates() const { return m_surrogates; }
    [[nodiscard]] std::u16string_view Of(std::size_t slot) const
    {
        return std::u16string_view(m_text).substr(m_spans[slot].first, m_spans[slot].second);
    }

private:
    std::u16string m_text;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_spans;
    bool m_surrogates = false;
};

// The model stays empty until Fill; only the data reference is kept, for the group image lists.
TImportSelModel::TImportSelModel(TData &data, QObject *parent) : QAbstractItemModel(parent), m_data(data) {}

TImportSelModel::TGroupRow TImportSelModel::makeGroupRow(const TRecipeGroup &group) const
{
    // The first entries of the group image list are the default images, and a group's own image
    // lies at its index past them. Without more images than defaults, every group gets image index
    // 0 and no icon. An index past the end of the list also leaves the icon empty.
    const int defaults = int(m_data.ILDefault().size());
    const bool images = m_data.ILGroups().size() > defaults;
    TGroupRow row;
    row.Name = group.Name();
    row.Background = QBrush(group.Color());
    row.ImageIndex = images ? group.GetIndex() + defaults : 0;
    if (images && row.ImageIndex < m_data.ILGroups().size())
        row.Icon = QIcon(QPixmap::fromImage(m_data.ILGroups().at(row.ImageIndex)));
    return row;
}

void TImportSelModel::Fill(std::vector<TRecipe *> listed)
{
    // Everything is rebuilt inside one reset, and every listed recipe starts checked.
    beginResetModel();
    m_groups.clear();
    m_recipes = std::move(listed);
    const std::vector<TRecipe *> &recipes = m_recipes;
    m_checked.assign(recipes.size(), true);
    m_checkedCount = int(recipes.size());

    // The groups in the order their first recipe comes, each recipe's group.
    QHash<const TRecipeGroup *, int> groupNumbers;
    std::vector<int> groupOf(recipes.size(), -1);
    std::vector<std::size_t> sizes;
    // Each recipe is read once, in list order, the order it lies in memory.
    TFoldedNames names;
    // A recipe without a main group keeps groupOf -1 and counts toward no group. Groups are
    // numbered by first appearance, and sizes counts the recipes of each.
    for (std::size_t slot = 0; slot < recipes.size(); ++slot) {
        names.Append(ImportListName(*recipes[slot]));
        const TRecipeGroup *group = recipes[slot]->MainGroup();
        if (!group)
            continue;
        auto number = groupNumbers.constFind(group);
        if (number == groupNumbers.cend()) {
            number = groupNumbers.insert(group, int(m_groups.size()));
            m_groups.push_back(makeGroupRow(*group));
            sizes.push_back(0);
        }
        groupOf[slot] = *number;
        ++sizes[std::size_t(*number)];
    }
    // Groups by their image, then by name.
    std::vector<int> byImage(m_groups.size());
    std::iota(byImage.begin(), byImage.end(), 0);
    // Stable, so groups with equal image index and names equal apart from case keep their
    // first-appearance order.
    std::stable_sort(byImage.begin(), byImage.end(), [this](int a, int b) {
        const TGroupRow &x = m_groups[std::size_t(a)];
        const TGroupRow &y = m_groups[std::size_t(b)];
        if (x.ImageIndex != y.ImageIndex)
            return x.ImageIndex < y.ImageIndex;
        return x.Name.compare(y.Name, Qt::CaseInsensitive) < 0;
    });
    std::vector<TGroupRow> groups;
    groups.reserve(m_groups.size());
    std::vector<std::size_t> next(m_groups.size());
    std::size_t place = 0;
    // Lays out the group ranges one after another in sorted group order. next starts at each
    // group's Begin and serves as its fill cursor below. After the loop, place is the end of the
    // last group, where the ungrouped recipes begin.
    for (const int number : byImage) {
        groups.push_back(std::move(m_groups[std::size_t(number)]));
        groups.back().Begin = next[std::size_t(number)] = place;
        place += sizes[std::size_t(number)];
        groups.back().End = place;
    }
    m_groups = std::move(groups);

    m_order.resize(recipes.size());
    for (std::size_t slot = 0; slot < recipes.size(); ++slot)
        m_order[groupOf[slot] < 0 ? place++ : next[std::size_t(groupOf[slot])]++] = TSlot(slot);
    // The names were appended in slot order above, as TFoldedNames::Of requires.
    for (const TGroupRow &group : m_groups)
        sortRangeByName(group.Begin, group.End, names);
    sortRangeByName(topBegin(), m_order.size(), names);
    endResetModel();
}

// Display text of a recipe cell; slot indexes m_recipes, not a row.
QString TImportSelModel::recipeText(TSlot slot, int column) const
{
    const TRecipe &recipe = *m_recipes[slot];
    switch (column) {
    case 0: return ImportListName(recipe);
    case 1: return QString::number(recipe.Rating());
    case 2: return QString::number(recipe.Skill());
    // A total that rounds to zero or below shows as an empty cell.
    case 3: return std::llround(TotalTimeOf(recipe)) > 0 ? TotalTimeText(TotalTimeOf(recipe)) : QString();
    case 4: return recipe.OriginName();
    case 5: return recipe.Source();
    // No date is shown for an addition day of zero or below.
    case 6:
        return AdditionDayOf(recipe) > 0
                   ? GermanFormat::date(DateTimeValue::toDate(AdditionDayOf(recipe)))
                   : QString();
    case 7: return recipe.User();
    default: return {};
    }
}

QVariant TImportSelModel::recipeValue(TSlot slot, int column) const
{
    const TRecipe &recipe = *m_recipes[slot];
    switch (column) {
    // Returned as doubles so sortRange compares every value column the same way; the time is
    // rounded like its text, and the day is floored.
    case 1: return double(recipe.Rating());
    case 2: return double(recipe.Skill());
    case 3: return double(std::llround(TotalTimeOf(recipe)));
    case 6: return AdditionDayOf(recipe);
    default: return {};
    }
}

void TImportSelModel::sortRangeByName(std::size_t begin, std::size_t end, const TFoldedNames &names)
{
    TSlot *first = m_order.data() + begin;
    TSlot *last = m_order.data() + end;
    // One surrogate anywhere in the listed names sends every range to the QString comparison, with
    // each name made once per slot. Otherwise the folded views are compared unit by unit as plain
    // UTF-16.
    if (names.Surrogates())
        StableSortByKey(first, last, [this](TSlot slot) { return ImportListName(*m_recipes[slot]); },
                        [](const QString &a, const QString &b) { return CompareImportNames(a, b) < 0; });
    else
        StableSortByKey(first, last, [&names](TSlot slot) { return names.Of(slot); },
                        std::less<std::u16string_view>());
}

void TImportSelModel::sortRange(std::size_t begin, std::size_t end, int column)
{
    TSlot *first = m_order.data() + begin;
    TSlot *last = m_order.data() + end;
    // Column 0 would sort here by case-insensitive QString comparison, but SortBy sends it to
    // sortRangeByName instead.
    if (IsValueColumn(column))
        StableSortByKey(first, last, [&](TSlot slot) { return recipeValue(slot, column).toDouble(); },
                        std::less<double>());
    else
        StableSortByKey(first, last, [&](TSlot slot) { return recipeText(slot, column); },
                        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

void TImportSelModel::SortBy(int column)
{
    // An out-of-range column returns before any layout signal, so views see no change.
    if (column < 0 || column >= ColumnCount)
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Records the slot behind each persistent recipe index before sorting. Group rows get -1:
    // groups keep their order, so their indexes stay valid as they are.
    const QModelIndexList before = persistentIndexList();
    std::vector<qint64> slots;
    slots.reserve(std::size_t(before.size()));
    for (const QModelIndex &index : before)
        slots.push_back(groupAt(index) ? -1 : qint64(slotAt(index)));

    // The folded names are built again here because Fill does not keep them.
    if (column == 0) {
        TFoldedNames names;
        for (const TRecipe *recipe : m_recipes)
            names.Append(ImportListName(*recipe));
        for (const TGroupRow &group : m_groups)
            sortRangeByName(group.Begin, group.End, names);
        sortRangeByName(topBegin(), m_order.size(), names);
    } else {
        for (const TGroupRow &group : m_groups)
            sortRange(group.Begin, group.End, column);
        sortRange(topBegin(), m_order.size(), column);
    }

    // Maps each slot to its new row under its unchanged parent.
    std::vector<int> rowOf(m_recipes.size());
    forEachRecipeRow([&rowOf, this](quintptr, int row, std::size_t place) { rowOf[m_order[place]] = row; });
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const QModelIndex &index = before.at(i);
        // The new index keeps its column and internal id, since sorting only moves a recipe within
        // its own range and therefore under the same parent.
        after << (slots[std::size_t(i)] < 0 ? index
                                            : createIndex(rowOf[std::size_t(slots[std::size_t(i)])], index.column(),
                                                          index.internalId()));
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

template<typename Visit>
void TImportSelModel::forEachRecipeRow(Visit visit) const
{
    // Group recipes get parent id group plus one, with rows counted from their group's Begin.
    // Ungrouped ones are top-level rows numbered after all group rows.
    for (std::size_t group = 0; group < m_groups.size(); ++group)
        for (std::size_t place = m_groups[group].Begin; place < m_groups[group].End; ++place)
            visit(quintptr(group + 1), int(place - m_groups[group].Begin), place);
    for (std::size_t place = topBegin(); place < m_order.size(); ++place)
        visit(quintptr(0), int(m_groups.size() + place - topBegin()), place);
}

void TImportSelModel::ApplyCheck(TCheckListCommand command, const QItemSelection &selected)
{
    // Rows of another model's selection are ignored, and a selected group row marks none of its
    // recipes.
    std::vector<bool> marked(m_recipes.size());
    for (const QItemSelectionRange &range : selected) {
        if (range.model() != this)
            continue;
        for (int row = range.top(); row <= range.bottom(); ++row) {
            const QModelIndex at = index(row, 0, range.parent());
            if (at.isValid() && !groupAt(at))
                marked[slotAt(at)] = true;
        }
    }
    // Every slot goes through CheckedAfter, marked or not, so the command decides for unselected
    // rows too. m_checkedCount follows by the difference.
    for (std::size_t slot = 0; slot < m_recipes.size(); ++slot) {
        const bool checked = CheckedAfter(command, marked[slot], m_checked[slot]);
        m_checkedCount += int(checked) - int(m_checked[slot]);
        m_checked[slot] = checked;
    }
    checksChanged();
}

void TImportSelModel::checksChanged()
{
    // Emits one signal per level covering all its recipe rows in column 0; group rows carry no
    // check and are left out.
    const QList<int> roles{Qt::CheckStateRole};
    const auto changed = [&](int first, int last, quintptr parent) {
        if (first <= last)
            Q_EMIT dataChanged(createIndex(first, 0, parent), createIndex(last, 0, parent), roles);
    };
    for (std::size_t group = 0; group < m_groups.size(); ++group)
        changed(0, int(m_groups[group].End - m_groups[group].Begin) - 1, quintptr(group + 1));
    // Top-level recipe rows start after the group rows. With no ungrouped recipes, first exceeds
    // last and nothing is emitted.
    changed(int(m_groups.size()), rowCount() - 1, quintptr(0));
}

std::vector<TRecipe *> TImportSelModel::CheckedRecipes() const
{
    std::vector<TRecipe *> checked;
    checked.reserve(std::size_t(m_checkedCount));
    // In tree order, so the result follows the current grouping and sort rather than slot order.
    forEachRecipeRow([&checked, this](quintptr, int, std::size_t place) {
        if (m_checked[m_order[place]])
            checked.push_back(m_recipes[m_order[place]]);
    });
    return checked;
}

TRecipe *TImportSelModel::FirstCheckedRecipe() const
{
    TRecipe *first = nullptr;
    // Takes the first hit in tree order; the walk still visits every row.
    forEachRecipeRow([&first, this](quintptr, int, std::size_t place) {
        if (!first && m_checked[m_order[place]])
            first = m_recipes[m_order[place]];
    });
    return first;
}

const TImportSelModel::TGroupRow *TImportSelModel::groupAt(const QModelIndex &index) const
{
    // A top-level row whose number is below the group count is a group row; every other index is a
    // recipe row.
    return index.internalId() == 0 && std::size_t(index.row()) < m_groups.size() ? &m_groups[std::size_t(index.row())]
                                                                                  : nullptr;
}

TImportSelModel::TSlot TImportSelModel::slotAt(const QModelIndex &index) const
{
    // Precondition: the index is a recipe row, that is, groupAt returned null. Top-level recipe
    // rows are offset by the group count, so row m_groups.size() maps to place topBegin().
    const quintptr parent = index.internalId();
    if (parent == 0)
        return m_order[topBegin() + std::size_t(index.row()) - m_groups.size()];
    return m_order[m_groups[parent - 1].Begin + std::size_t(index.row())];
}

QModelIndex TImportSelModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    // Children exist only under group rows, whose row numbers are below the group count, so
    // parent.row()+1 names the group. hasIndex has already checked the row against rowCount.
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row() + 1) : quintptr(0));
}

QModelIndex TImportSelModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    // The internal id minus one is the parent group's row, which is always at the top level.
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int TImportSelModel::rowCount(const QModelIndex &parent) const
{
    // The top level holds all group rows followed by the ungrouped recipes.
    if (!parent.isValid())
        return int(m_groups.size() + m_order.size() - topBegin());
    // Only column 0 of a group row has children; recipe rows have none.
    const TGroupRow *group = parent.column() == 0 ? groupAt(parent) : nullptr;
    return group ? int(group->End - group->Begin) : 0;
}

int TImportSelModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QVariant TImportSelModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    if (const TGroupRow *group = groupAt(index)) {
        if (role == Qt::DisplayRole && column == 0)
            return group->Name;
        // Shows the group's recipe count, for example "[12]".
        if (role == Qt::DisplayRole && column == 1)
            return QStringLiteral("[%1]").arg(group->End - group->Begin);
        if (role == Qt::BackgroundRole && column == 0)
            return group->Background;
        if (role == Qt::DecorationRole && column == 0 && !group->Icon.isNull())
            return group->Icon;
        return {};
    }
    const TSlot slot = slotAt(index);
    switch (role) {
    case Qt::DisplayRole: return recipeText(slot, column);
    // Only column 0 carries the check box, matching the column flags marks user-checkable.
    case Qt::CheckStateRole: return column == 0 ? QVariant(m_checked[slot] ? Qt::Checked : Qt::Unchecked) : QVariant();
    case ValueRole: return recipeValue(slot, column);
    // The list paints rating, difficulty and origin cells itself; DisplayRole still supplies text
    // for them.
    case PaintedRole: return column == 1 || column == 2 || column == 4 ? QVariant(true) : QVariant();
    default: return {};
    }
}

bool TImportSelModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the check of a recipe row's name cell can be set; group rows and other roles are
    // refused.
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0 || groupAt(index))
        return false;
    const TSlot slot = slotAt(index);
    // Any state other than Checked, including partially checked, unchecks the recipe. The method
    // returns true even when the state is unchanged, and emits nothing then.
    const bool checked = value.value<Qt::CheckState>() == Qt::Checked;
    if (checked != m_checked[slot]) {
        m_checked[slot] = checked;
        m_checkedCount += checked ? 1 : -1;
        Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    }
    return true;
}

Qt::ItemFlags TImportSelModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Group rows can be selected but not checked.
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (groupAt(index))
        return flags;
    // Without the mark the view's expandAll would keep every recipe row as expanded.
    const Qt::ItemFlags recipeFlags = flags | Qt::ItemNeverHasChildren;
    return index.column() != 0 ? recipeFlags : recipeFlags | Qt::ItemIsUserCheckable;
}

QVariant TImportSelModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    // The titles are stored as UTF-8.
    return QString::fromUtf8(ImportColumnTitles[section]);
}
