#pragma once

// A Meal-Master file as large collections have them: Windows-1252, CR LF, each
// recipe with 12 ingredients in two sections and directions of 20 sentences in
// four paragraphs. The same count always gives the same bytes; the file is
// written recipe by recipe, so making it costs little memory.
#include "platform/Cp1252.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace MealMasterFile {

inline constexpr int IngredientCount = 12;
inline constexpr int SentenceCount = 20;

inline const std::array Foods{
    "Mehl", "Zucker", "Butter", "Eier", "Milch", "Sahne", "Salz", "Pfeffer", "Zwiebeln", "Knoblauch",
    "Tomaten", "Möhren", "Kartoffeln", "Reis", "Nudeln", "Olivenöl", "Petersilie", "Basilikum", "Paprika",
    "Zucchini", "Hähnchenbrust", "Rinderhack", "Lachs", "Quark", "Joghurt", "Äpfel", "Zitrone", "Honig",
    "Schmand", "Brühe", "Lauch", "Sellerie", "Champignons", "Spinat", "Grieß", "Parmesan",
};
inline const std::array Units{"g", "EL", "TL", "ml", "kg", "l", "", "ds", "pk", "Pr"};
inline const std::array Amounts{"250", "1 1/2", "1/2", "2", "500", "3", "1/4", "125", "1", "40"};
inline const std::array Forms{"fein gehackt", "gewürfelt", "in Scheiben", "zerlassen"};
inline const std::array Dishes{"Auflauf", "Suppe", "Kuchen", "Salat", "Pfanne", "Eintopf", "Torte", "Gratin"};
inline const std::array Groups{"Suppen", "Hauptgerichte", "Backen", "Vegetarisch", "Schnell", "Festtage"};
inline const std::array Sentences{
    "Den Backofen auf 180 Grad vorheizen und die Form mit etwas Butter einfetten.",
    "Die Zwiebeln und den Knoblauch schälen, fein würfeln und in Öl glasig dünsten.",
    "Das Gemüse waschen, putzen und in mundgerechte Stücke schneiden.",
    "Alles mit Salz, Pfeffer und einer Prise Zucker abschmecken und kurz aufkochen lassen.",
    "Die Masse in die Form geben, glatt streichen und mit geriebenem Käse bestreuen.",
    "Etwa 35 Min. backen, bis die Oberfläche goldbraun ist.",
    "Die Sahne einrühren und die Soße bei kleiner Hitze sämig einkochen lassen.",
    "Die Kartoffeln in reichlich Salzwasser ca. 20 Minuten garen und abgießen.",
    "Mehl, Zucker und Eier zu einem glatten Teig verrühren und 30 Minuten ruhen lassen.",
    "Kurz ruhen lassen, in Stücke schneiden und mit frischen Kräutern garnieren.",
    "Dazu passt ein grüner Salat oder frisches Brot.",
    "Die Brühe nach und nach angießen und dabei ständig rühren.",
};

// A line of the ingredient columns: amount in 1-7, unit in 9-10, item from 12.
inline QString IngredientLine(int recipe, int n)
{
    const auto pick = [&](std::size_t size, int salt) { return std::size_t(recipe * 7 + n * 13 + salt) % size; };
    QString item = QString::fromUtf8(Foods[pick(Foods.size(), 0)]);
    if ((recipe + n) % 4 == 1)
        item += QStringLiteral(", ") + QString::fromUtf8(Forms[pick(Forms.size(), 3)]);
    return QString::fromLatin1(Amounts[pick(Amounts.size(), 1)]).rightJustified(7) + QLatin1Char(' ')
           + QString::fromLatin1(Units[pick(Units.size(), 2)]).leftJustified(2) + QLatin1Char(' ') + item;
}

// The words of the paragraph on lines of at most 74 columns.
inline void AppendWrapped(QStringList &lines, const QString &paragraph)
{
    QString line;
    for (const QString &word : paragraph.split(QLatin1Char(' '))) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > 74) {
            lines.append(line);
            line.clear();
        }
        if (!line.isEmpty())
            line += QLatin1Char(' ');
        line += word;
    }
    lines.append(line);
}

inline QStringList RecipeLines(int recipe)
{
    QStringList lines{QStringLiteral("MMMMM----- Recipe via Meal-Master (tm) v8.05"), QString()};
    lines.append(QStringLiteral("      Title: %1 mit %2 Nr. %3")
                     .arg(QString::fromUtf8(Dishes[std::size_t(recipe) % Dishes.size()]),
                          QString::fromUtf8(Foods[std::size_t(recipe * 11) % Foods.size()]))
                     .arg(recipe));
    lines.append(QStringLiteral(" Categories: %1, %2")
                     .arg(QString::fromUtf8(Groups[std::size_t(recipe) % Groups.size()]),
                          QString::fromUtf8(Groups[std::size_t(recipe + 2) % Groups.size()])));
    lines.append(QStringLiteral("      Yield: %1 Portionen").arg(2 + recipe % 6));
    lines.append(QString());
    for (int n = 0; n < IngredientCount; ++n) {
        if (n == 0 || n == IngredientCount / 2)
            lines.append(QStringLiteral("MMMMM------------------------%1------------------------")
                             .arg(n == 0 ? QStringLiteral("TEIG") : QStringLiteral("FÜLLUNG")));
        lines.append(IngredientLine(recipe, n));
    }
    lines.append(QString());
    constexpr int Paragraphs = 4;
    for (int p = 0; p < Paragraphs; ++p) {
        QString paragraph;
        for (int s = 0; s < SentenceCount / Paragraphs; ++s) {
            if (!paragraph.isEmpty())
                paragraph += QLatin1Char(' ');
            paragraph += QString::fromUtf8(Sentences[std::size_t(recipe * 3 + p * 5 + s) % Sentences.size()]);
        }
        AppendWrapped(lines, paragraph);
        lines.append(QString());
    }
    lines.append(QStringLiteral("MMMMM"));
    lines.append(QString());
    return lines;
}

// False when the file could not be written.
inline bool Write(const QString &fileName, int recipeCount)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray bytes;
    for (int recipe = 0; recipe < recipeCount; ++recipe) {
        bytes.clear();
        for (const QString &line : RecipeLines(recipe)) {
            bytes += Cp1252::encode(line);
            bytes += "\r\n";
        }
        if (file.write(bytes) != bytes.size())
            return false;
    }
    return file.flush();
}

}
