#include "ExchangeFormatDetection.h"

#include "platform/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace {

constexpr qint64 HeaderSize = 21;
constexpr qint64 MostBytesRead = 64 * 1024;

// The kind words of the data file headers this detection knows.
const QString RecipeDatabaseKind = QStringLiteral("Rezepte");
const QString SingleRecipeKind = QStringLiteral("Rezept");
const QString FoodTableKind = QStringLiteral("Lebensmittel");

const QString CookMLDocType = QStringLiteral("<!DOCTYPE COOKML SYSTEM \"COOKML.DTD\">");

std::optional<QByteArray> readStart(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile())
        return std::nullopt;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(MostBytesRead);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// The header as text up to its first zero byte; a zero byte inside the kind
// word makes every test fail.
QString headerText(const QByteArray &bytes)
{
    const QByteArray header = bytes.left(HeaderSize);
    const qsizetype zero = header.indexOf('\0');
    return Cp1252::decode(zero < 0 ? header : header.left(zero));
}

bool hasKind(const QString &header, const QString &kind)
{
    return header.startsWith(kind);
}

bool isSingleRecipe(const QString &header)
{
    return hasKind(header, SingleRecipeKind) && !hasKind(header, RecipeDatabaseKind);
}

// The characters after the kind word up to the 19th, without surrounding blanks
// and control characters; the last two header bytes never belong to the version.
QString headerVersion(const QString &header, const QString &kind)
{
    QString version = header.mid(kind.size(), qMax<qsizetype>(0, 19 - kind.size()));
    qsizetype begin = 0;
    qsizetype end = version.size();
    while (begin < end && version.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && version.at(end - 1).unicode() <= 0x20)
        --end;
    version = version.mid(begin, end - begin);
    return version.isEmpty() ? QStringLiteral("???") : version;
}

// Later tests override earlier ones on the same line, as the formats' marks
// may share characters.
TRecipeFormat formatOfLine(QStringView line, bool englishRezKonv)
{
    const QString upper = line.toString().toUpper();
    TRecipeFormat format = TRecipeFormat::Unknown;
    // Most CookML files other programs write carry no document type, only the
    // root element; most Meal-Master files head their recipes with a line of
    // dashes without the "MMMMM" mark.
    if (upper.contains(CookMLDocType) || upper.contains(QLatin1String("<COOKML")))
        format = TRecipeFormat::CookML;
    if (upper.contains(QLatin1String("-----")) && upper.contains(QLatin1String("MEAL-MASTER")))
        format = TRecipeFormat::MealMaster;
    if (upper.contains(QLatin1String("=====")) && upper.contains(QLatin1String("REZKONV")))
        format = TRecipeFormat::RezKonv;
    if (englishRezKonv && upper.contains(QLatin1String("-====")) && upper.contains(QLatin1String("REZKONV")))
        format = TRecipeFormat::RezKonvEnglish;
    return format;
}

template<typename Lines>
TRecipeFormat formatOfLines(const Lines &lines, bool englishRezKonv)
{
    for (const auto &line : lines) {
        const TRecipeFormat format = formatOfLine(line, englishRezKonv);
        if (format != TRecipeFormat::Unknown)
            return format;
    }
    return TRecipeFormat::Unknown;
}

}

QString GetFileDescription(const QString &FileName)
{
    const std::optional<QByteArray> bytes = readStart(FileName);
    if (!bytes || bytes->size() < HeaderSize)
        return {};
    const QString header = headerText(*bytes);
    for (const QString &kind : {RecipeDatabaseKind, FoodTableKind}) {
        if (hasKind(header, kind))
            return headerVersion(header, kind);
    }
    return {};
}

TRecipeFormat DetectRecipeFileFormat(const QString &FileName)
{
    const std::optional<QByteArray> bytes = readStart(FileName);
    if (!bytes)
        return TRecipeFormat::Unknown;
    if (bytes->size() >= HeaderSize) {
        const QString header = headerText(*bytes);
        if (hasKind(header, RecipeDatabaseKind))
            return TRecipeFormat::Kulinaro;
        if (isSingleRecipe(header))
            return TRecipeFormat::ExchangeFile;
    }
    const QString text = Cp1252::decode(*bytes);
    return formatOfLines(QStringView(text).split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))), false);
}

TRecipeFormat DetectRecipeTextFormat(const QStringList &Lines)
{
    return formatOfLines(Lines, true);
}
