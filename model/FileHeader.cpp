/*
 * Builds and checks the fixed 21-byte header that opens each data file: a kind word, then up to
 * five characters of the writing program's version, padded with spaces. Writers stamp it with
 * MakeFileHeader and ProgramFileVersion. Readers call ReadFileHeader, which checks the kind and
 * returns the version text that section readers compare through VersionAtLeast and its siblings.
 */
#include "FileHeader.h"

#include "platform/AtomicFile.h"
#include "platform/BinaryReader.h"
#include "platform/Cp1252.h"
#include "util/ProgramVersion.h"

namespace {

// The header as text stops at the first zero byte, so a zero inside the kind
// word makes every kind test fail.
QString headerText(QByteArrayView header)
{
    // Only the first 21 bytes are looked at, so a longer buffer such as a whole file can be
    // passed; a shorter one is judged on what it has.
    const QByteArrayView bytes = header.first(std::min<qsizetype>(header.size(), FileHeaderSize));
    const qsizetype zero = bytes.indexOf('\0');
    return Cp1252::decode(zero < 0 ? bytes : bytes.first(zero));
}

bool isTrimmable(QChar c)
{
    return c.unicode() <= 0x20;
}

}

QString ProgramFileVersion()
{
    // Cut to five characters, the most that MakeFileHeader keeps of a version.
    return ProgramVersionText(VersionTextForm::ThreeNumbers).left(5);
}

QByteArray MakeFileHeader(const QString &versionText, QLatin1StringView kindWord)
{
    // Example: "Lebensmittel" (12 bytes) plus "4.9.1" gives 17 bytes, padded with four spaces to
    // 21.
    QByteArray header = Cp1252::encode(QString(kindWord) + versionText.left(5));
    if (header.size() < FileHeaderSize)
        header.append(FileHeaderSize - header.size(), ' ');
    return header.left(FileHeaderSize);
}

QString HeaderVersion(QByteArrayView header, QLatin1StringView kindWord)
{
    const QString text = headerText(header);
    if (!text.startsWith(kindWord, Qt::CaseSensitive))
        return QStringLiteral("???");
    // The last two header bytes never belong to the version.
    QStringView version = QStringView(text).mid(kindWord.size(), std::max<qsizetype>(0, 19 - kindWord.size()));
    // With "Rezepte" (7 characters) the view holds the next 12 characters, "4.9.1" and seven
    // spaces; trimming both ends leaves "4.9.1". Any code unit up to 0x20 is trimmed, not only
    // spaces.
    while (!version.isEmpty() && isTrimmable(version.front()))
        version = version.mid(1);
    while (!version.isEmpty() && isTrimmable(version.back()))
        version.chop(1);
    return version.isEmpty() ? QStringLiteral("???") : version.toString();
}

bool HasFileKind(QByteArrayView header, QLatin1StringView kindWord)
{
    return headerText(header).startsWith(kindWord, Qt::CaseSensitive);
}

bool IsRecipeFileHeader(QByteArrayView header)
{
    return HasFileKind(header, FileKind::Recipes);
}

bool IsSingleRecipeHeader(QByteArrayView header)
{
    // "Rezept" is a prefix of "Rezepte", so a recipe table's header would also pass the first test
    // without the second.
    return HasFileKind(header, FileKind::SingleRecipe) && !HasFileKind(header, FileKind::Recipes);
}

bool IsScaleUnitFileHeader(QByteArrayView header)
{
    return HasFileKind(header, FileKind::ScaleUnits);
}

bool IsMenuFileHeader(QByteArrayView header)
{
    return HasFileKind(header, FileKind::MealPlan);
}

bool IsShoppingListHeader(QByteArrayView header)
{
    return HasFileKind(header, FileKind::ShoppingList);
}

bool IsFoodFileHeader(QByteArrayView header)
{
    return HasFileKind(header, FileKind::Foods);
}

bool IsDietFileHeader(QByteArrayView header)
{
    return HasFileKind(header, FileKind::DietCalendar);
}

TFileResult ReadFileHeader(BinaryReader &reader, QLatin1StringView kindWord, QString &version)
{
    const QByteArray header = reader.readBytes(FileHeaderSize);
    if (!reader.ok())
        return TFileResult::ReadError;
    if (!HasFileKind(header, kindWord))
        return TFileResult::WrongKind;
    version = HeaderVersion(header, kindWord).left(6);
    return TFileResult::Success;
}

TFileResult SaveDataFile(const QString &fileName, QByteArrayView bytes)
{
    switch (WriteFileAtomically(fileName, bytes)) {
    case FileWriteResult::Written:
        return TFileResult::Success;
    case FileWriteResult::CannotCreate:
        return TFileResult::CannotCreate;
    case FileWriteResult::WriteFailed:
        break;
    }
    return TFileResult::WriteError;
}
