#include "Data.h"

#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/BusyCursor.h"
#include "store/DatabaseFileNames.h"
#include "store/RecipeLogLines.h"
#include "util/DateText.h"
#include "util/FileReadState.h"
#include "util/IniList.h"
#include "util/PromptService.h"
#include "util/RecipeLogEntry.h"
#include "util/WindowServices.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>
#include <new>

namespace {

const QString LogExtension = QStringLiteral(".log");
const QString RecipeLogNotSaved = QStringLiteral("Das Rezept-Logbuch wird nicht gespeichert");

TLogEntry parsedLine(const QString &line, int layout = CurrentLogLayout)
{
    TLogEntry entry;
    StrToLogEntry(line, layout, entry);
    return entry;
}

// Line 1 names the current database, line 2 is empty.
bool writeLog(const QString &fileName, const QStringList &lines)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    return SaveListWithHeader(fileName, Settings.Current_FileName, lines);
}

// Removes, walking from the last line to the first, each line that repeats an
// earlier one or that drop names; true when any went.
bool removeLines(QStringList &lines, const std::function<bool(const QString &)> &drop)
{
    QHash<QString, qsizetype> first;
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        first.insert(lines[i], i);
    bool changed = false;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (first.value(lines[i]) < i || drop(lines[i])) {
            lines.removeAt(i);
            changed = true;
        }
    }
    return changed;
}

QString dayText(std::int32_t day)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy"), day);
}

// The entry lines of a log file; a missing file, or one shorter than its two
// header lines, is an empty log.
TReadState readLogLines(const QString &fileName, QStringList &lines)
{
    lines.clear();
    TIniList file;
    file.SetAutoDetectUtf8(false);
    const TReadState state = LoadIniFile(file, fileName);
    if (state == TReadState::Read)
        lines = file.Lines().mid(2);
    return state;
}

// A log that is there but could not be read keeps its history: it is not
// written over with what this run knows, and the user is told.
bool logKept(const QString &fileName, TReadState state)
{
    if (MayWriteOver(state))
        return false;
    PromptService().ShowError(UnreadFileText(fileName, RecipeLogNotSaved, state));
    return true;
}

void addUsageDate(TUsageDates &dates, std::int32_t day)
{
    const QString text = dayText(day);
    if (std::none_of(dates.begin(), dates.end(), [&text](const TUsageDate &date) { return date.Text == text; }))
        dates.push_back({text, day});
}

}

int TData::LoadRecipeLog(QStringList &lines, bool clean, int layout)
{
    (void)ReadRecipeLog(lines, clean, layout);
    return int(lines.size());
}

TReadState TData::ReadRecipeLog(QStringList &lines, bool clean, int layout)
{
    lines.clear();
    const QString fileName = CurrentRecipeLogFile();
    if (fileName.isEmpty())
        return TReadState::Missing;
    const TReadState state = readLogLines(fileName, lines);
    if (clean) {
        removeLines(lines, [this, layout](const QString &line) {
            const TLogEntry entry = parsedLine(line, layout);
            return m_recipes->IndexOfID(entry.ID) < 0 && m_recipes->IndexOfName(entry.Name) < 0;
        });
    }
    return state;
}

bool TData::UpdateLogLines(QStringList &lines, bool dropOrphans)
{
    TBusyCursor busy;
    bool changed = removeLines(lines, [this, dropOrphans](const QString &line) {
        return dropOrphans && m_recipes->IndexOfName(parsedLine(line).Name) < 0;
    });
    for (int i = 0; i < m_recipes->Count(); ++i) {
        const TRecipe &recipe = *m_recipes->Items(i);
        for (const std::int32_t day : recipe.UsageDays()) {
            if (AddLogEntry(recipe, lines, day))
                changed = true;
        }
    }
    return changed;
}

bool TData::SaveRecipeLog(const QString &databasePath, bool dropOrphans)
{
    if (databasePath.isEmpty())
        return false;
    const QString fileName = DatabaseUserFileName(databasePath, LogExtension);
    TBusyCursor busy;
    // A log that could not be written stays as it was, out of memory too, and
    // its own write error names it: the database saved before it is written whole.
    bool written = false;
    try {
        QStringList lines;
        if (logKept(fileName, readLogLines(fileName, lines)) || !UpdateLogLines(lines, dropOrphans))
            return false;
        written = writeLog(fileName, lines);
    } catch (const std::bad_alloc &) {
    }
    if (!written) {
        // The days of this run stay with their recipes: the database stays
        // marked, so the next save, or the question at quit, brings them in.
        SetRecipesModified(true);
        PromptService().ShowError(WriteErrorText(fileName)
                                  + QStringLiteral("\n\nDie neuen Einträge des Rezept-Logbuchs werden beim "
                                                   "nächsten Speichern der Rezeptdatenbank nachgetragen."));
    }
    return written;
}

bool TData::AddLogEntry(const TRecipe &recipe, QStringList &lines, double day)
{
    if (day <= 0)
        return false;
    const auto wholeDay = std::int32_t(std::floor(day));
    // Every line of the recipe counts: a recipe cooked on several days has
    // several lines, and none of its days may be added twice.
    for (const QString &line : lines) {
        const TLogEntry entry = parsedLine(line);
        if (SameID(entry.ID, recipe.ID()) && entry.Day == wholeDay)
            return false;
    }
    TLogEntry entry;
    entry.ID = recipe.ID();
    entry.Name = recipe.Name();
    entry.Kind = recipe.KindText();
    if (const TRecipeGroup *group = recipe.MainGroup()) {
        entry.GroupID = group->ID();
        entry.GroupName = group->Name();
    }
    entry.Day = wholeDay;
    lines.append(LogEntryToStr(entry));
    return true;
}

int TData::GetRecipeUsageDates(TUsageDates &dates, TItemID recipeID)
{
    dates.clear();
    QStringList lines;
    LoadRecipeLog(lines, true);
    bool logged = false;
    for (const QString &line : lines) {
        const TLogEntry entry = parsedLine(line);
        if (!SameID(entry.ID, recipeID))
            continue;
        logged = true;
        if (entry.Day > 0)
            addUsageDate(dates, entry.Day);
    }
    // This run's days show only beside days already in the log.
    const TRecipe *recipe = m_recipes->FindByID(recipeID);
    if (logged && recipe) {
        for (const std::int32_t day : recipe->UsageDays())
            addUsageDate(dates, day);
    }
    std::stable_sort(dates.begin(), dates.end(),
                     [](const TUsageDate &a, const TUsageDate &b) { return a.Day < b.Day; });
    return int(dates.size());
}

bool TData::SetRecipeUsageDates(const TRecipe &recipe, const TUsageDates &dates)
{
    const QString fileName = CurrentRecipeLogFile();
    if (fileName.isEmpty())
        return false;
    TBusyCursor busy;
    QStringList lines;
    if (logKept(fileName, readLogLines(fileName, lines)))
        return false;
    QSet<QString> wanted;
    for (const TUsageDate &date : dates)
        wanted.insert(date.Text);
    QSet<std::int32_t> kept;
    bool changed = false;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const TLogEntry entry = parsedLine(lines[i]);
        if (!SameID(entry.ID, recipe.ID()))
            continue;
        if (wanted.contains(dayText(entry.Day))) {
            kept.insert(entry.Day);
        } else {
            lines.removeAt(i);
            changed = true;
        }
    }
    for (const TUsageDate &date : dates) {
        if (!kept.contains(date.Day) && AddLogEntry(recipe, lines, date.Day))
            changed = true;
    }
    return changed && writeLog(fileName, lines);
}

bool TData::MigrateRecipeLog(const QString &databaseLogFile)
{
    if (databaseLogFile.isEmpty())
        return false;
    QStringList oldLines;
    if (!LoadListSkipHeader(ProgramWideLogFileName(), oldLines))
        return false;
    TBusyCursor busy;
    TLogLineResolver resolver(*m_recipes);
    QStringList lines;
    QSet<QString> taken;
    for (qsizetype i = oldLines.size() - 1; i >= 0; --i) {
        TLogEntry entry = parsedLine(oldLines[i], OldLogLayout);
        if (!resolver.Resolve(entry, true).Recipe)
            continue;
        const QString line = LogEntryToStr(entry);
        if (!taken.contains(line)) {
            taken.insert(line);
            lines.append(line);
        }
    }
    // Taken from the end; the log keeps the order in which the days were logged.
    std::reverse(lines.begin(), lines.end());
    return writeLog(databaseLogFile, lines);
}
