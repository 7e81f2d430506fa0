#include "foods/FoodValuesText.h"

#include "model/FoodValues.h"
#include "util/IniList.h"
#include "util/NutrientTextParser.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstdint>

namespace {

const QString Title = QStringLiteral("Kulinaro Naehrwerte");
const QString CRLF = QStringLiteral("\r\n");

} // namespace

QStringList ClipboardTextLines(const QString &text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineEnd);
    // The line end after the last line starts no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString FoodValuesToText(const TFoodValues &values)
{
    TIniList ini;
    ini.SetTitle(Title);
    values.SaveToIni(ini);
    QStringList lines;
    ini.GetStrings(lines);
    return lines.join(CRLF) + CRLF;
}

bool FoodValuesFromText(const QString &text, TFoodValues &values)
{
    const QStringList lines = ClipboardTextLines(text);
    if (lines.isEmpty())
        return false;
    // Only the exact first line marks our own text; anything else may be a web page.
    if (lines.first() == QStringLiteral("; ") + Title) {
        TIniList ini;
        ini.SetStrings(lines);
        values.LoadFromIni(ini);
        return true;
    }
    double energy = 0;
    QString name;
    double portionWeight = 0;
    std::uint8_t flags = 0;
    return ParseNutrientText(lines, values, energy, name, portionWeight, flags);
}
