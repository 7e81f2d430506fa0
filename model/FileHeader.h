#pragma once

#include "model/FileResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>

class BinaryReader;

// The 21 bytes at the start of every binary data file: a kind word, then the
// version of the program that wrote it. Readers choose the record layout by
// that version, compared as plain text ("4.9.1" sorts above "4.80").
namespace FileKind {
inline constexpr QLatin1StringView Recipes{"Rezepte"};
inline constexpr QLatin1StringView SingleRecipe{"Rezept"};
inline constexpr QLatin1StringView Foods{"Lebensmittel"};
inline constexpr QLatin1StringView ScaleUnits{"Masseinheiten"};
inline constexpr QLatin1StringView MealPlan{"Speiseplan"};
inline constexpr QLatin1StringView ShoppingList{"Warenliste"};
inline constexpr QLatin1StringView DietCalendar{"Ernaehrungstab"};
inline constexpr QLatin1StringView Tips{"TippsTricks"};
inline constexpr QLatin1StringView FoodSelection{"Lebensm-liste"};
}

inline constexpr int FileHeaderSize = 21;

// The version every file of this program is stamped with ("4.9.1").
[[nodiscard]] QString ProgramFileVersion();

[[nodiscard]] QByteArray MakeFileHeader(const QString &versionText, QLatin1StringView kindWord);
// The version after the kind word, "???" when the kind does not match or no version is left.
[[nodiscard]] QString HeaderVersion(QByteArrayView header, QLatin1StringView kindWord);

[[nodiscard]] bool HasFileKind(QByteArrayView header, QLatin1StringView kindWord);
[[nodiscard]] bool IsRecipeFileHeader(QByteArrayView header);
[[nodiscard]] bool IsSingleRecipeHeader(QByteArrayView header);
[[nodiscard]] bool IsScaleUnitFileHeader(QByteArrayView header);
[[nodiscard]] bool IsMenuFileHeader(QByteArrayView header);
[[nodiscard]] bool IsShoppingListHeader(QByteArrayView header);
[[nodiscard]] bool IsFoodFileHeader(QByteArrayView header);
[[nodiscard]] bool IsDietFileHeader(QByteArrayView header);

// Reads the header of a file being loaded: WrongKind when the kind word does
// not match, ReadError when fewer than 21 bytes are there, else Success with
// the version (at most six characters) for the section readers.
[[nodiscard]] TFileResult ReadFileHeader(BinaryReader &reader, QLatin1StringView kindWord, QString &version);

// Saves the whole file through WriteFileAtomically: CannotCreate when the
// file cannot be made, WriteError when not every byte reached it; either way
// the old file stays as it was.
[[nodiscard]] TFileResult SaveDataFile(const QString &fileName, QByteArrayView bytes);

// The three forms of a version gate; the literals are like "4.02".
[[nodiscard]] inline bool VersionAtLeast(const QString &version, QLatin1StringView literal)
{
    return QString::compare(version, literal, Qt::CaseSensitive) >= 0;
}
[[nodiscard]] inline bool VersionBelow(const QString &version, QLatin1StringView literal)
{
    return QString::compare(version, literal, Qt::CaseSensitive) < 0;
}
[[nodiscard]] inline bool VersionAfter(const QString &version, QLatin1StringView literal)
{
    return QString::compare(version, literal, Qt::CaseSensitive) > 0;
}
