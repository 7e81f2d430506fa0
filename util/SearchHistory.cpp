/*
 * Keeps search-dialog histories in a settings section whose keys are the texts. A per-run record
 * keeps the list last written, including texts no key can hold. Once a write has set it, reading
 * returns that record instead of the section.
 */
#include "util/SearchHistory.h"

#include "util/IniList.h"

bool KeepsAsSettingsKey(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c == QLatin1Char('=') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0)
            return false;
    }
    const QChar first = text.front();
    if (first == QLatin1Char('[') || first == QLatin1Char(';'))
        return false;
    // The settings file trims every control character and blank around a line.
    return first.unicode() > 0x20 && text.back().unicode() > 0x20;
}

void AddToSearchHistory(QStringList &history, const QString &text)
{
    // Duplicates are checked without case, so adding "Salz" after "salz" leaves the history as it
    // is.
    if (!text.isEmpty() && !history.contains(text, Qt::CaseInsensitive))
        history.prepend(text);
}

QStringList ReadSearchHistory(const TIniList &ini, const QString &section, const TSearchHistoryRun &run)
{
    // After this run's first write the file is no longer read.
    if (run.Known)
        return run.Texts;
    QStringList history;
    ini.ReadSection(section, history);
    return history;
}

void WriteSearchHistory(TIniList &ini, const QString &section, const QStringList &history,
                        TSearchHistoryRun &run)
{
    ini.EraseSection(section);
    run.Texts.clear();
    run.Known = true;
    int written = 0;
    for (const QString &text : history) {
        // Only written keys count toward the limit. With one unkeepable text among the first
        // eleven, ten keys are written and the run keeps eleven texts.
        if (written == SearchHistoryLength)
            break;
        // Appended before the key check, so the run offers unkeepable texts again.
        run.Texts.append(text);
        if (!KeepsAsSettingsKey(text))
            continue;
        ini.WriteString(section, text, QString());
        ++written;
    }
}
