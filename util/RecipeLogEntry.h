#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// One line of the recipe log: which recipe was cooked on which day.
struct TLogEntry {
    double ID = 0;
    // The recipe's main group; 0 when it has none.
    double GroupID = 0;
    QString Name;
    // The kind ("Gattung") the recipe has in its main group; may be empty.
    QString Kind;
    QString GroupName;
    // Whole days since 30 December 1899.
    std::int32_t Day = 0;
};

// A day of the recipe log: "dd.mm.yyyy" and its day number.
struct TUsageDate {
    QString Text;
    std::int32_t Day = 0;
};
using TUsageDates = std::vector<TUsageDate>;

// How StrToLogEntry reads a line.
inline constexpr int CurrentLogLayout = 0;
// The program-wide log of older versions: identifier, name, group identifier,
// group name, day; a line starting with "-" is in the current layout.
inline constexpr int OldLogLayout = 1;

// "ID;Kind;Name;GroupID;GroupName;Day", identifiers with 15 significant digits
// and the decimal comma. A ";" inside a text is written as "," and a line break
// as a blank, so that the line reads back field for field.
[[nodiscard]] QString LogEntryToStr(const TLogEntry &Entry);
// Numbers that do not read become 0; missing fields stay empty or 0.
void StrToLogEntry(const QString &Line, int Layout, TLogEntry &Entry);

// Reads a text file without its first two lines (a header and an empty line).
// False, with the list unchanged, when the file is missing, unreadable or has
// fewer than two lines.
[[nodiscard]] bool LoadListSkipHeader(const QString &FileName, QStringList &List);
// Writes Header, an empty line and the list, Windows-1252 with CR LF, through a
// temporary file; false when that fails. The list itself is not changed.
bool SaveListWithHeader(const QString &FileName, const QString &Header, const QStringList &List);
