/*
 * Turns the recipe log's text lines into the log window's statistics. Fill parses and resolves
 * each line, indexes the parsed lines by recipe key, group key and day, and returns the recipe and
 * group filter items with their counts. It must run before Show, DayEntries, ItemGroup and
 * ItemRecipe, which only read those indexes. Sort orders the filter items. Show walks the checked
 * items to fill the tree model through TreeBuilder and to colour one year's days. Item texts join
 * a name and key fields with semicolons, which LogItemField splits again.
 */
#include "RecipeLogStatistics.h"

#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "platform/Cp1252.h"
#include "platform/DateTimeValue.h"
#include "util/DateText.h"
#include "recipes/RecLogTreeModel.h"
#include "util/ProgramUtilities.h"

#include <QSet>

#include <algorithm>

namespace {

const QString NoGroupKey = QStringLiteral("0");
const QString NoGroupName = QStringLiteral("[ohne]");
const QChar Separator = QLatin1Char(';');

// The key is the group's ID as text, or "0" without a group; Fill makes its keys with the same
// function, so item fields and m_groups agree.
QString groupKey(const TRecipeGroup *group)
{
    return group ? GeneralFloatText(group->ID()) : NoGroupKey;
}

// Adds one line to the item of that recipe or group, or a new item with count
// 1 whose text is made only then.
template<typename Key, typename MakeText>
void countItem(std::vector<TLogFilterItem> &items, QHash<Key, std::size_t> &positions, Key key,
               const MakeText &makeText, int &maximum)
{
    // A first sighting stores the item's position, so later lines with the same key find it and
    // only raise its count and the maximum.
    const auto found = positions.constFind(key);
    if (found == positions.cend()) {
        positions.insert(key, items.size());
        items.push_back({makeText(), 1, false});
        return;
    }
    TLogFilterItem &item = items[*found];
    ++item.Count;
    maximum = std::max(maximum, item.Count);
}

} // namespace

// For "Soup;12;3", field 1 gives "12"; a field past the end gives an empty string.
QString LogItemField(const QString &itemText, int field)
{
    return itemText.section(Separator, field, field);
}

QString LogEntryTitle(const TLogEntry &entry, bool showKind)
{
    // With showKind and Kind "Dessert", "Pudding" becomes "Dessert - Pudding"; an empty Kind
    // leaves the plain name.
    return showKind && !entry.Kind.isEmpty() ? entry.Kind + QStringLiteral(" - ") + entry.Name : entry.Name;
}

TRecipeLogStatistics::TRecipeLogStatistics(const TRecipeList &recipes) : m_recipes(recipes) {}

TColor TRecipeLogStatistics::GroupColor(const TRecipeGroup *group)
{
    return group ? fromQColor(group->Color()) : NoGroupColor;
}

TLogFilterLists TRecipeLogStatistics::Fill(QStringList &lines)
{
    // Every index is rebuilt here, so a second Fill replaces the first one's results.
    m_lines.clear();
    m_lines.reserve(std::size_t(lines.size()));
    m_linesByRecipe.clear();
    m_linesByGroup.clear();
    m_linesByDay.clear();
    m_groups.clear();
    // m_groups maps key text to group, so Show and ItemGroup can turn an item field back into a
    // group.
    if (const TRecipeGroupList *groups = m_recipes.Groups()) {
        for (int i = 0; i < groups->Count(); ++i)
            m_groups.insert(groupKey(groups->Items(i)), groups->Items(i));
    }

    // Each recipe's and group's identifier text is made once.
    QHash<const void *, QString> keys;
    // The cache is keyed by pointer, so a recipe's key comes from the first line naming it; a null
    // pointer with ID 0 gives "0".
    const auto keyOf = [&keys](const void *item, double id) {
        auto found = keys.constFind(item);
        if (found == keys.cend())
            found = keys.insert(item, item || id != 0 ? GeneralFloatText(id) : NoGroupKey);
        return *found;
    };
    TLogFilterLists lists;
    QHash<const TRecipe *, std::size_t> recipePositions;
    QHash<const TRecipeGroup *, std::size_t> groupPositions;
    QHash<const TRecipe *, QList<int>> byRecipe;
    QHash<const TRecipeGroup *, QList<int>> byGroup;
    TLogLineResolver resolver(m_recipes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Line line;
        StrToLogEntry(lines[i], CurrentLogLayout, line.Entry);
        const TLogLineMatch match = resolver.Resolve(line.Entry, false);
        line.Recipe = match.Recipe;
        // A line without a resolved recipe still gets the group its own GroupID names.
        line.Group = match.Recipe ? match.Group : resolver.GroupByID(line.Entry.GroupID);
        // The caller's list is changed too: a corrected entry is written back in the current
        // layout.
        if (match.Changed)
            lines[i] = LogEntryToStr(line.Entry);
        const QDate date = DateTimeValue::toDate(line.Entry.Day);
        line.Year = date.year();
        line.DayOfYear = date.dayOfYear();
        // A line without a resolved recipe takes its key from its own ID and bypasses the cache.
        line.RecipeKey = line.Recipe ? keyOf(line.Recipe, line.Entry.ID) : GeneralFloatText(line.Entry.ID);
        line.GroupKey = keyOf(line.Group, line.Group ? line.Group->ID() : 0);
        line.Color = GroupColor(line.Group);

        const int index = int(m_lines.size());
        // Every line is indexed by group and day, but only lines with a recipe are counted in the
        // filter lists.
        byGroup[line.Group].append(index);
        m_linesByDay[line.Entry.Day].append(index);
        if (line.Recipe) {
            byRecipe[line.Recipe].append(index);
            countItem(
                lists.Recipes, recipePositions, line.Recipe,
                [&line] { return line.Entry.Name + Separator + line.RecipeKey + Separator + line.GroupKey; },
                lists.RecipeMax);
            countItem(
                lists.Groups, groupPositions, line.Group,
                [&line] {
                    return line.Group ? line.Entry.GroupName + Separator + line.GroupKey
                                      : NoGroupName + Separator + NoGroupKey;
                },
                lists.GroupMax);
        }
        m_lines.push_back(std::move(line));
    }
    // Items name their recipe and group by identifier text.
    for (auto it = byRecipe.begin(); it != byRecipe.end(); ++it)
        m_linesByRecipe.insert(m_lines[std::size_t(it->first())].RecipeKey, std::move(it.value()));
    // Each list is read through its first line, since all lines of one pointer share the cached
    // key.
    for (auto it = byGroup.begin(); it != byGroup.end(); ++it)
        m_linesByGroup.insert(m_lines[std::size_t(it->first())].GroupKey, std::move(it.value()));
    return lists;
}

void TRecipeLogStatistics::Sort(std::vector<TLogFilterItem> &items, TLogFilterSort mode)
{
    // The sort is stable, so items with equal counts keep their earlier order.
    if (mode == TLogFilterSort::Frequency) {
        std::stable_sort(items.begin(), items.end(),
                         [](const TLogFilterItem &a, const TLogFilterItem &b) { return a.Count > b.Count; });
        return;
    }
    // The keys are made once, not per comparison.
    std::vector<std::pair<QByteArray, TLogFilterItem>> keyed;
    keyed.reserve(items.size());
    for (TLogFilterItem &item : items)
        keyed.emplace_back(Cp1252::encode(item.Text), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        items[i] = std::move(keyed[i].second);
}

// Finds or makes the rows of the tree: a day row per day, a group row per
// group below its day, a recipe row per recipe below its group or day.
struct TRecipeLogStatistics::TreeBuilder {
    TRecLogTreeModel &Tree;
    bool ShowKind;
    QHash<std::int32_t, int> Days;
    QHash<QPair<int, const TRecipeGroup *>, int> Groups;
    QSet<QPair<int, const TRecipe *>> Recipes;

    void Add(const Line &line, const TRecipeGroup *group)
    {
        const TLogEntry &entry = line.Entry;
        // An entry without a day (0 or less) gets no rows at all.
        if (entry.Day <= 0)
            return;
        auto day = Days.constFind(entry.Day);
        if (day == Days.cend())
            day = Days.insert(entry.Day, Tree.AddDay(entry.Day));
        // Without a group, the recipe row hangs directly under its day row.
        int parent = *day;
        if (group) {
            const QPair<int, const TRecipeGroup *> dayGroup(parent, group);
            auto row = Groups.constFind(dayGroup);
            if (row == Groups.cend())
                row = Groups.insert(dayGroup, Tree.AddGroup(parent, group, line.GroupKey));
            parent = *row;
        }
        const QPair<int, const TRecipe *> child(parent, line.Recipe);
        // A recipe gets only one row per parent, even when it is logged several times that day.
        if (Recipes.contains(child))
            return;
        Recipes.insert(child);
        Tree.AddRecipe(parent, entry.ID, line.RecipeKey, LogEntryTitle(entry, ShowKind));
    }
};

TLogYearView TRecipeLogStatistics::Show(TLogDataType type, const std::vector<TLogFilterItem> &items, int year,
                                        TRecLogTreeModel &tree, bool showKind) const
{
    // Each shown line makes at most a day, a group and a recipe row.
    tree.BeginBuild(2 * m_lines.size());
    TLogYearView view;
    view.DayColors.fill(clNone);
    TreeBuilder builder{tree, showKind};
    const auto showLine = [&](const Line &line, const TRecipeGroup *group, TColor color) {
        // Lines without a recipe add no tree row but still count in the year view.
        if (line.Recipe)
            builder.Add(line, group);
        // Only lines of the shown year colour days; a later line on the same day overwrites the
        // colour.
        if (line.Year == year) {
            ++view.YearEntries;
            view.DayColors[std::size_t(line.DayOfYear)] = color;
        }
        // The year range covers every shown line, whatever its year.
        view.MinYear = std::min(view.MinYear, line.Year);
        view.MaxYear = std::max(view.MaxYear, line.Year);
    };
    for (const TLogFilterItem &item : items) {
        if (!item.Checked)
            continue;
        if (type == TLogDataType::Recipes) {
            // Recipe items read as "Name;RecipeKey;GroupKey", and each line keeps the colour of
            // its own group.
            for (const int index : m_linesByRecipe.value(LogItemField(item.Text, 1))) {
                const Line &line = m_lines[std::size_t(index)];
                showLine(line, line.Group, line.Color);
            }
        } else {
            const QString key = LogItemField(item.Text, 1);
            // In group mode, all of the group's lines are shown, even those without a recipe, and
            // every one gets the same colour.
            const TRecipeGroup *group = m_groups.value(key);
            const TColor color = GroupColor(group);
            for (const int index : m_linesByGroup.value(key))
                showLine(m_lines[std::size_t(index)], group, color);
        }
    }
    tree.EndBuild();
    return view;
}

std::vector<TLogDayEntry> TRecipeLogStatistics::DayEntries(std::int32_t day, bool showKind) const
{
    std::vector<TLogDayEntry> entries;
    // Returns all of the day's lines in log order, whatever the filters are.
    for (const int index : m_linesByDay.value(day)) {
        const Line &line = m_lines[std::size_t(index)];
        entries.push_back({LogEntryTitle(line.Entry, showKind), line.Color});
    }
    return entries;
}

const TRecipeGroup *TRecipeLogStatistics::ItemGroup(const QString &itemText, TLogDataType type) const
{
    // The group key is field 2 of a recipe item but field 1 of a group item.
    return m_groups.value(LogItemField(itemText, type == TLogDataType::Recipes ? 2 : 1));
}

const TRecipe *TRecipeLogStatistics::ItemRecipe(const QString &itemText) const
{
    const QList<int> lines = m_linesByRecipe.value(LogItemField(itemText, 1));
    // Gives the recipe of the first line with that key, or null when no line has that key.
    return lines.isEmpty() ? nullptr : m_lines[std::size_t(lines.first())].Recipe;
}
