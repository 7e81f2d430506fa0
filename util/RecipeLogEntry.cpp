#include "RecipeLogEntry.h"

#include "util/IniList.h"
#include "util/ProgramUtilities.h"
#include "util/TextRoutines.h"

namespace {

QString fieldText(const QString &text)
{
    QString field = text;
    for (QChar &c : field) {
        if (c == QLatin1Char(';'))
            c = QLatin1Char(',');
        else if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return field;
}

double numberOrZero(const QString &text)
{
    return DecimalTextToFloat(text, 0);
}

}

QString LogEntryToStr(const TLogEntry &Entry)
{
    const QChar separator = QLatin1Char(';');
    return GeneralFloatText(Entry.ID) + separator + fieldText(Entry.Kind) + separator + fieldText(Entry.Name)
           + separator + GeneralFloatText(Entry.GroupID) + separator + fieldText(Entry.GroupName) + separator
           + QString::number(Entry.Day);
}

void StrToLogEntry(const QString &Line, int Layout, TLogEntry &Entry)
{
    Entry = TLogEntry{};
    QString rest = Line;
    const bool oldLayout = Layout == OldLogLayout && !rest.startsWith(QLatin1Char('-'));
    if (Layout == OldLogLayout && !oldLayout)
        rest.remove(0, 1);
    const QChar separator = QLatin1Char(';');
    Entry.ID = numberOrZero(CutToken(rest, separator));
    if (!oldLayout)
        Entry.Kind = CutToken(rest, separator);
    Entry.Name = CutToken(rest, separator);
    Entry.GroupID = numberOrZero(CutToken(rest, separator));
    Entry.GroupName = CutToken(rest, separator);
    bool ok = false;
    const int day = rest.trimmed().toInt(&ok);
    Entry.Day = ok ? day : 0;
}

bool LoadListSkipHeader(const QString &FileName, QStringList &List)
{
    TIniList file;
    file.SetAutoDetectUtf8(false);
    if (!file.LoadFromFile(FileName) || file.Lines().size() < 2)
        return false;
    List = file.Lines().mid(2);
    return true;
}

bool SaveListWithHeader(const QString &FileName, const QString &Header, const QStringList &List)
{
    TIniList file;
    file.SetStrings(QStringList{Header, QString()} + List);
    return file.SaveToFile(FileName);
}
