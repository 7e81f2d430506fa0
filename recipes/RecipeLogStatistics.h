#pragma once

#include "controls/ColorRoutines.h"
#include "store/RecipeLogLines.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class TRecLogTreeModel;

// One item of the recipe log's filter lists; the count is the number of log
// lines that made it.
struct TLogFilterItem {
    // Recipes "name;recipe identifier;group identifier" (group "0" when none),
    // groups "name;group identifier", lines without a known group "[ohne];0".
    QString Text;
    int Count = 1;
    bool Checked = false;
};

// What filling the filter lists gives: the items in log order and the highest counts.
struct TLogFilterLists {
    std::vector<TLogFilterItem> Recipes;
    std::vector<TLogFilterItem> Groups;
    int RecipeMax = 1;
    int GroupMax = 1;
};

enum class TLogFilterSort { Name = 0, Frequency = 1 };
enum class TLogDataType { Recipes = 0, Groups = 1 };

// What showing the log gives the calendar and the year selector.
struct TLogYearView {
    // By day of the year, 1 to 366; clNone for days without an entry.
    std::array<TColor, 367> DayColors{};
    int YearEntries = 0;
    // Of all shown lines; 50000 and -50000 when none was shown.
    int MinYear = 50000;
    int MaxYear = -50000;
};

// One entry of a calendar day for the hover window.
struct TLogDayEntry {
    QString Text;
    TColor Color = clSilver;
};

// The statistics of the recipe log window, made from the log's lines: the
// filter lists, the tree by day, group and recipe, and the coloured days of a year.
class TRecipeLogStatistics {
public:
    static constexpr TColor NoGroupColor = clSilver;

    explicit TRecipeLogStatistics(const TRecipeList &recipes);

    // Rebuilds the lists and the look-ups from the lines; a line whose recipe or
    // group was found by name (or the kind added) is written back in place.
    TLogFilterLists Fill(QStringList &lines);
    // The name order compares the whole texts byte by byte in Windows-1252; the
    // frequency order puts higher counts first. Equal items keep their order.
    static void Sort(std::vector<TLogFilterItem> &items, TLogFilterSort mode);

    // Puts the lines of the checked items into the tree, which is built anew,
    // and colours the days of the year.
    TLogYearView Show(TLogDataType type, const std::vector<TLogFilterItem> &items, int year, TRecLogTreeModel &tree,
                      bool showKind) const;
    // Every line of the day in log order.
    [[nodiscard]] std::vector<TLogDayEntry> DayEntries(std::int32_t day, bool showKind) const;

    // The group an item's group identifier names; none for "0" or an unknown one.
    [[nodiscard]] const TRecipeGroup *ItemGroup(const QString &itemText, TLogDataType type) const;
    // The recipe a recipe item names.
    [[nodiscard]] const TRecipe *ItemRecipe(const QString &itemText) const;
    [[nodiscard]] static TColor GroupColor(const TRecipeGroup *group);

private:
    struct Line {
        TLogEntry Entry;
        const TRecipe *Recipe = nullptr;
        const TRecipeGroup *Group = nullptr;
        // The identifiers as the log writes them: the tree's sort keys.
        QString RecipeKey;
        QString GroupKey;
        TColor Color = NoGroupColor;
        int Year = 0;
        int DayOfYear = 0;
    };
    struct TreeBuilder;

    const TRecipeList &m_recipes;
    std::vector<Line> m_lines;
    QHash<QString, QList<int>> m_linesByRecipe;
    QHash<QString, QList<int>> m_linesByGroup;
    QHash<std::int32_t, QList<int>> m_linesByDay;
    QHash<QString, const TRecipeGroup *> m_groups;
};

// The texts of a log line's recipe as the tree and the hover window show it.
[[nodiscard]] QString LogEntryTitle(const TLogEntry &entry, bool showKind);
// The field of an item text: 0 the name, 1 the identifier, 2 the recipe item's group.
[[nodiscard]] QString LogItemField(const QString &itemText, int field);
