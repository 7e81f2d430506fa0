#pragma once

#include <QString>
#include <QStringList>

class TIniList;

// The recent texts of a search dialog, kept in a settings section whose keys are
// the texts themselves (with empty values), newest first.

inline constexpr int SearchHistoryLength = 10;

// Whether a settings key holds the text unchanged: no "=", CR, LF or NUL, no "["
// or ";" in front and no blanks at either end.
[[nodiscard]] bool KeepsAsSettingsKey(const QString &text);

// A non-empty text not yet in the history goes to its top; a text already there
// (compared without case, as keys are looked up) keeps its place.
void AddToSearchHistory(QStringList &history, const QString &text);

// A history as one program run knows it: the texts no settings key can hold
// are offered again in the same run, though never written.
struct TSearchHistoryRun {
    QStringList Texts;
    bool Known = false;
};

// The run's history once known, else the section's keys in file order.
[[nodiscard]] QStringList ReadSearchHistory(const TIniList &ini, const QString &section,
                                            const TSearchHistoryRun &run);
// Rewrites the section with the first SearchHistoryLength texts that a key can
// hold, and keeps the history up to the last of them as the run's.
void WriteSearchHistory(TIniList &ini, const QString &section, const QStringList &history,
                        TSearchHistoryRun &run);
