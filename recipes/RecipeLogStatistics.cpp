#include "RecipeLogStatistics.h"

#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "platform/Cp1252.h"
#include "platform/DateTimeValue.h"
#include "util/DateText.h"
#include "util/NodeData.h"
#include "util/ProgramUtilities.h"

#include <QSet>

#include <algorithm>

namespace {

const QString NoGroupKey = QStringLiteral("0");
const QString NoGroupName = QStringLiteral("[ohne]");
const QChar Separator = QLatin1Char(';');

QString groupKey(const TRecipeGroup *group)
{
    return group ? GeneralFloatText(group->ID()) : NoGroupKey;
}

// Adds one line to the item with that key, or a new item with count 1.
void countItem(std::vector<TLogFilterItem> &items, QHash<QString, std::size_t> &positions, const QString &key,
               const QString &text, int &maximum)
{
    const auto found = positions.constFind(key);
    if (found == positions.cend()) {
        positions.insert(key, items.size());
        items.push_back({text, 1, false});
        return;
    }
    TLogFilterItem &item = items[*found];
    ++item.Count;
    maximum = std::max(maximum, item.Count);
}

} // namespace

QString LogItemField(const QString &itemText, int field)
{
    return itemText.section(Separator, field, field);
}

QString LogEntryTitle(const TLogEntry &entry, bool showKind)
{
    return showKind && !entry.Kind.isEmpty() ? entry.Kind + QStringLiteral(" - ") + entry.Name : entry.Name;
}

TRecipeLogStatistics::TRecipeLogStatistics(const TRecipeList &recipes) : m_recipes(recipes) {}

TColor TRecipeLogStatistics::GroupColor(const TRecipeGroup *group)
{
    return group ? fromQColor(group->Color()) : NoGroupColor;
}

TLogFilterLists TRecipeLogStatistics::Fill(QStringList &lines)
{
    m_lines.clear();
    m_lines.reserve(std::size_t(lines.size()));
    m_linesByRecipe.clear();
    m_linesByGroup.clear();
    m_linesByDay.clear();
    m_groups.clear();
    if (const TRecipeGroupList *groups = m_recipes.Groups()) {
        for (int i = 0; i < groups->Count(); ++i)
            m_groups.insert(groupKey(groups->Items(i)), groups->Items(i));
    }

    TLogFilterLists lists;
    QHash<QString, std::size_t> recipePositions;
    QHash<QString, std::size_t> groupPositions;
    TLogLineResolver resolver(m_recipes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Line line;
        StrToLogEntry(lines[i], CurrentLogLayout, line.Entry);
        const TLogLineMatch match = resolver.Resolve(line.Entry, false);
        line.Recipe = match.Recipe;
        line.Group = match.Recipe ? match.Group : resolver.GroupByID(line.Entry.GroupID);
        if (match.Changed)
            lines[i] = LogEntryToStr(line.Entry);
        const QDate date = DateTimeValue::toDate(line.Entry.Day);
        line.Year = date.year();
        line.DayOfYear = date.dayOfYear();

        const int index = int(m_lines.size());
        const QString recipeKey = GeneralFloatText(line.Entry.ID);
        const QString group = groupKey(line.Group);
        m_linesByRecipe[recipeKey].append(index);
        m_linesByGroup[group].append(index);
        m_linesByDay[line.Entry.Day].append(index);
        if (line.Recipe) {
            countItem(lists.Recipes, recipePositions, recipeKey,
                      line.Entry.Name + Separator + recipeKey + Separator + group, lists.RecipeMax);
            countItem(lists.Groups, groupPositions, group,
                      line.Group ? line.Entry.GroupName + Separator + group : NoGroupName + Separator + NoGroupKey,
                      lists.GroupMax);
        }
        m_lines.push_back(std::move(line));
    }
    return lists;
}

void TRecipeLogStatistics::Sort(std::vector<TLogFilterItem> &items, TLogFilterSort mode)
{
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
    TNodeTreeModel &Tree;
    bool ShowKind;
    int GroupImageOffset;
    int RecipeNodes = 0;
    QHash<std::int32_t, QModelIndex> Days;
    QHash<QPair<std::int32_t, QString>, QModelIndex> Groups;
    QSet<QPair<const void *, QString>> Recipes;

    void Add(const TLogEntry &entry, const TRecipeGroup *group)
    {
        if (entry.Day <= 0)
            return;
        QModelIndex parent = Days.value(entry.Day);
        if (!parent.isValid()) {
            parent = Tree.AddNode();
            TNodeData &day = *NodeDataOf(parent);
            day.Kind = std::uint8_t(TLogNodeKind::Day);
            day.Texts[0] = FormatDateTime(QStringLiteral("dd.mm.yyyy"), entry.Day);
            day.Texts[1] = day.Texts[0];
            day.Values[0] = entry.Day;
            day.ImageIndex = 4;
            day.Color = QColor();
            Days.insert(entry.Day, parent);
        }
        if (group) {
            const QString key = GeneralFloatText(group->ID());
            const QPair<std::int32_t, QString> dayGroup(entry.Day, key);
            QModelIndex groupRow = Groups.value(dayGroup);
            if (!groupRow.isValid()) {
                groupRow = Tree.AddNode(parent);
                TNodeData &node = *NodeDataOf(groupRow);
                node.Kind = std::uint8_t(TLogNodeKind::Group);
                node.Texts[0] = key;
                node.Texts[1] = group->Name();
                node.Values[0] = group->ID();
                node.ImageIndex = GroupImageOffset + group->GetIndex();
                node.Color = group->Color();
                Groups.insert(dayGroup, groupRow);
            }
            parent = groupRow;
        }
        const QString recipeKey = GeneralFloatText(entry.ID);
        const QPair<const void *, QString> child(parent.internalPointer(), recipeKey);
        if (Recipes.contains(child))
            return;
        Recipes.insert(child);
        TNodeData &recipe = *NodeDataOf(Tree.AddNode(parent));
        recipe.Kind = std::uint8_t(TLogNodeKind::Recipe);
        recipe.Texts[0] = recipeKey;
        recipe.Texts[1] = LogEntryTitle(entry, ShowKind);
        recipe.Values[0] = entry.ID;
        recipe.Color = QColor();
        ++RecipeNodes;
    }
};

TLogYearView TRecipeLogStatistics::Show(TLogDataType type, const std::vector<TLogFilterItem> &items, int year,
                                        TNodeTreeModel &tree, bool showKind) const
{
    tree.Clear();
    TLogYearView view;
    view.DayColors.fill(clNone);
    TreeBuilder builder{tree, showKind, m_groupImageOffset};
    const auto showLine = [&](const Line &line, const TRecipeGroup *group, TColor color) {
        if (line.Recipe)
            builder.Add(line.Entry, group);
        if (line.Year == year) {
            ++view.YearEntries;
            view.DayColors[std::size_t(line.DayOfYear)] = color;
        }
        view.MinYear = std::min(view.MinYear, line.Year);
        view.MaxYear = std::max(view.MaxYear, line.Year);
    };
    for (const TLogFilterItem &item : items) {
        if (!item.Checked)
            continue;
        if (type == TLogDataType::Recipes) {
            for (const int index : m_linesByRecipe.value(LogItemField(item.Text, 1))) {
                const Line &line = m_lines[std::size_t(index)];
                showLine(line, line.Group, GroupColor(line.Group));
            }
        } else {
            const QString key = LogItemField(item.Text, 1);
            const TRecipeGroup *group = m_groups.value(key);
            const TColor color = GroupColor(group);
            for (const int index : m_linesByGroup.value(key))
                showLine(m_lines[std::size_t(index)], group, color);
        }
    }
    view.RecipeNodes = builder.RecipeNodes;
    tree.SortNodes(
        [](const TNodeData &a, const TNodeData &b) {
            if (a.Kind == std::uint8_t(TLogNodeKind::Day))
                return a.Values[0] < b.Values[0] ? -1 : (a.Values[0] > b.Values[0] ? 1 : 0);
            return a.Texts[0].compare(b.Texts[0], Qt::CaseInsensitive);
        },
        true);
    return view;
}

std::vector<TLogDayEntry> TRecipeLogStatistics::DayEntries(std::int32_t day, bool showKind) const
{
    std::vector<TLogDayEntry> entries;
    for (const int index : m_linesByDay.value(day)) {
        const Line &line = m_lines[std::size_t(index)];
        entries.push_back({LogEntryTitle(line.Entry, showKind), GroupColor(line.Group)});
    }
    return entries;
}

const TRecipeGroup *TRecipeLogStatistics::ItemGroup(const QString &itemText, TLogDataType type) const
{
    return m_groups.value(LogItemField(itemText, type == TLogDataType::Recipes ? 2 : 1));
}

const TRecipe *TRecipeLogStatistics::ItemRecipe(const QString &itemText) const
{
    const QList<int> lines = m_linesByRecipe.value(LogItemField(itemText, 1));
    return lines.isEmpty() ? nullptr : m_lines[std::size_t(lines.first())].Recipe;
}
