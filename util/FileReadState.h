#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class TIniList;

// Whether a file the program keeps was read. A file that exists but could not
// be read whole is never written over until the user was told and agreed:
// writing it would drop what could not be read, which the user never saw.
enum class TReadState : std::uint8_t {
    Read,
    // Not there: writing makes it.
    Missing,
    // There, but not read or read only in part.
    Unreadable,
    // There, but its read stopped for want of memory: not read either.
    OutOfMemory,
};

// The state after a load that gave loaded; a file that is not there counts as
// missing whatever the load said.
[[nodiscard]] TReadState ReadStateAfter(const QString &fileName, bool loaded);

[[nodiscard]] constexpr bool MayWriteOver(TReadState state)
{
    return state == TReadState::Read || state == TReadState::Missing;
}

// Tells that the file is kept as it was; notSaved says what is not saved
// ("Das Rezept-Logbuch wird nicht gespeichert"). A read out of memory says so.
[[nodiscard]] QString UnreadFileText(const QString &fileName, const QString &notSaved,
                                     TReadState state = TReadState::Unreadable);

// Loads a settings file; the state says whether it may be written back.
[[nodiscard]] TReadState LoadIniFile(TIniList &ini, const QString &fileName);

// Loads the settings file, lets change set its keys and saves it with the UTF-8
// marker, making its folder. A file that exists but cannot be read stays as it
// was. True when the file was written.
bool UpdateIniFile(const QString &fileName, const std::function<void(TIniList &)> &change);
