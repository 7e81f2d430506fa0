#include "FileReadState.h"

#include "util/IniList.h"

#include <QDir>
#include <QFileInfo>

TReadState ReadStateAfter(const QString &fileName, bool loaded)
{
    if (!QFileInfo::exists(fileName))
        return TReadState::Missing;
    return loaded ? TReadState::Read : TReadState::Unreadable;
}

QString UnreadFileText(const QString &fileName, const QString &notSaved)
{
    return QStringLiteral("Die Datei \"%1\" ist vorhanden, konnte aber nicht gelesen werden.\n\n"
                          "%2, damit der Inhalt der Datei nicht verloren geht.")
        .arg(QDir::toNativeSeparators(fileName), notSaved);
}

TReadState LoadIniFile(TIniList &ini, const QString &fileName)
{
    if (fileName.isEmpty())
        return TReadState::Missing;
    return ReadStateAfter(fileName, ini.LoadFromFile(fileName));
}

bool UpdateIniFile(const QString &fileName, const std::function<void(TIniList &)> &change)
{
    TIniList ini;
    if (fileName.isEmpty() || !MayWriteOver(LoadIniFile(ini, fileName)))
        return false;
    change(ini);
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    ini.SetUtf8(true);
    return ini.SaveToFile(fileName);
}
