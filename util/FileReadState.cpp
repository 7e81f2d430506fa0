/*
 * Turns the outcome of a file load into a TReadState and builds the text telling the user a file
 * was kept. UpdateIniFile runs LoadIniFile, MayWriteOver, the caller's change and the save in that
 * order, so a file that exists but was not read whole is never written over.
 */
#include "FileReadState.h"

#include "util/IniList.h"
#include "util/WindowServices.h"

#include <QDir>
#include <QFileInfo>

TReadState ReadStateAfter(const QString &fileName, bool loaded)
{
    if (!QFileInfo::exists(fileName))
        return TReadState::Missing;
    return loaded ? TReadState::Read : TReadState::Unreadable;
}

QString UnreadFileText(const QString &fileName, const QString &notSaved, TReadState state)
{
    return ReadStoppedText(QStringLiteral("Die Datei \"%1\" ist vorhanden, konnte aber nicht gelesen werden.\n\n"
                                          "%2, damit der Inhalt der Datei nicht verloren geht.")
                               .arg(QDir::toNativeSeparators(fileName), notSaved),
                           state == TReadState::OutOfMemory);
}

TReadState LoadIniFile(TIniList &ini, const QString &fileName)
{
    if (fileName.isEmpty())
        return TReadState::Missing;
    bool outOfMemory = false;
    // Existence is checked after the load, so a file that is not there counts as missing rather
    // than unreadable.
    const TReadState state = ReadStateAfter(fileName, ini.LoadFromFile(fileName, &outOfMemory));
    // Running out of memory only refines an unreadable result; a missing file stays Missing even
    // when the flag was set.
    return state == TReadState::Unreadable && outOfMemory ? TReadState::OutOfMemory : state;
}

bool UpdateIniFile(const QString &fileName, const std::function<void(TIniList &)> &change)
{
    TIniList ini;
    if (fileName.isEmpty() || !MayWriteOver(LoadIniFile(ini, fileName)))
        return false;
    change(ini);
    // Makes the file's folder first, so a first save into a folder that does not yet exist can
    // succeed.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    ini.SetUtf8(true);
    return ini.SaveToFile(fileName);
}
