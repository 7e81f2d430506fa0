#pragma once

// A Meal-Master file as large collections have them: Windows-1252, CR LF, each
// recipe with 11 or 12 ingredients in two sections, two of three recipes with
// their ingredients in two columns; an item too long for its column goes on in
// continuation lines ("-zimmerwarm") in the next place in reading order, which
// may lie in either column. Most units are written as American files do
// ("ts", "tb", "c", "lg", "pk", "ea"), no scale unit's exact name. Directions
// of 20 sentences in paragraphs, some long, some empty. The same count always
// gives the same bytes; the file is written recipe by recipe, so making it
// costs little memory.
#include "platform/Cp1252.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace MealMasterFile {

inline constexpr int SentenceCount = 20;
// Where the right column of a two-column line starts.
inline constexpr int RightColumn = 41;
// An item's text starts in column 12.
inline constexpr int ItemColumn = 11;

inline const std::array Foods{
    "Mehl", "Zucker", "Butter", "Eier", "Milch", "Sahne", "Salz", "Pfeffer", "Zwiebeln", "Knoblauch",
    "Tomaten", "Möhren", "Kartoffeln", "Reis", "Nudeln", "Olivenöl", "Petersilie", "Basilikum", "Paprika",
    "Zucchini", "Hähnchenbrust", "Rinderhack", "Lachs", "Quark", "Joghurt", "Äpfel", "Zitrone", "Honig",
    "Schmand", "Brühe", "Lauch", "Sellerie", "Champignons", "Spinat", "Grieß", "Parmesan",
};
// Three of four units make a row of the unit correction; "g" and "ml" are a
// scale unit's abbreviation, and an empty unit is none.
inline const std::array Units{"ts", "tb", "c", "lg", "pk", "ea", "oz", "lb", "md", "sm", "pn", "ds", "g", "ml", "", ""};
inline const std::array Amounts{"1", "1/2", "2", "1 1/2", "3/4", "8", "16", "1/4", "4", "12", "3", ""};
inline const std::array Forms{"fein gehackt", "gewürfelt", "in Scheiben", "zerlassen", "grob gerieben"};
inline const std::array Notes{"zimmerwarm", "nach Belieben oder etwas mehr", "ersatzweise aus der Dose",
                              "gut gekühlt und abgetropft"};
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
// Sentences per paragraph, by recipe: even, with empty paragraphs, one long.
inline const std::array<std::array<int, 5>, 4> ParagraphShapes{{
    {5, 5, 5, 5, -1},
    {2, 0, 16, 2, -1},
    {20, -1, -1, -1, -1},
    {6, 0, 0, 8, 6},
}};

inline bool TwoColumns(int recipe)
{
    return recipe % 3 != 2;
}

inline int SectionSize(int recipe, int section)
{
    return section == 0 ? 5 + recipe % 2 : 6;
}

// The ingredients the recipe's lines hold; continuation lines are none.
inline int IngredientsIn(int recipe)
{
    return SectionSize(recipe, 0) + SectionSize(recipe, 1);
}

inline qint64 IngredientTotal(int recipeCount)
{
    qint64 total = 0;
    for (int recipe = 0; recipe < recipeCount; ++recipe)
        total += IngredientsIn(recipe);
    return total;
}

// The words of the text on lines of at most width columns.
inline QStringList Wrapped(const QString &text, qsizetype width)
{
    QStringList lines;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '))) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines.append(line);
            line.clear();
        }
        if (!line.isEmpty())
            line += QLatin1Char(' ');
        line += word;
    }
    lines.append(line);
    return lines;
}

// An ingredient's places in its column: amount in 1-7, unit in 9-10, the item
// from 12; the rest of a long item on continuation lines.
inline QStringList IngredientCells(int recipe, int n, qsizetype itemWidth)
{
    const auto pick = [&](std::size_t size, int salt) { return std::size_t(recipe * 7 + n * 13 + salt) % size; };
    QString item = QString::fromUtf8(Foods[pick(Foods.size(), 0)]);
    if ((recipe + n) % 4 == 1)
        item += QStringLiteral(", ") + QString::fromUtf8(Forms[pick(Forms.size(), 3)]);
    if ((recipe + n) % 5 == 2)
        item += QLatin1Char(' ') + QString::fromUtf8(Notes[pick(Notes.size(), 5)]);
    QString amount = QString::fromLatin1(Amounts[pick(Amounts.size(), 1)]);
    QString unit = QString::fromLatin1(Units[pick(Units.size(), 2)]);
    // Without amount and unit a unit word could open the item.
    if (amount.isEmpty())
        unit.clear();
    const QStringList parts = Wrapped(item, itemWidth);
    QStringList cells{amount.rightJustified(7) + QLatin1Char(' ') + unit.leftJustified(2) + QLatin1Char(' ')
                      + parts.first()};
    for (qsizetype i = 1; i < parts.size(); ++i)
        cells.append(QString(ItemColumn, QLatin1Char(' ')) + QLatin1Char('-') + parts.at(i));
    return cells;
}

inline void AppendSection(QStringList &lines, int recipe, int section, int first)
{
    const bool twoColumns = TwoColumns(recipe);
    // A continuation's dash takes a column; the left column ends with a blank.
    const qsizetype itemWidth = twoColumns ? RightColumn - 2 - ItemColumn : 60;
    QStringList cells;
    for (int n = first; n < first + SectionSize(recipe, section); ++n)
        cells += IngredientCells(recipe, n, itemWidth);
    if (!twoColumns) {
        lines += cells;
        return;
    }
    // Left then right on each row, as the writer fills them.
    for (qsizetype i = 0; i < cells.size(); i += 2)
        lines.append(i + 1 < cells.size() ? cells.at(i).leftJustified(RightColumn) + cells.at(i + 1) : cells.at(i));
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
    int first = 0;
    for (int section = 0; section < 2; ++section) {
        lines.append(QStringLiteral("MMMMM------------------------%1------------------------")
                         .arg(section == 0 ? QStringLiteral("TEIG") : QStringLiteral("FÜLLUNG")));
        AppendSection(lines, recipe, section, first);
        first += SectionSize(recipe, section);
    }
    lines.append(QString());
    int sentence = 0;
    for (const int sentences : ParagraphShapes[std::size_t(recipe) % ParagraphShapes.size()]) {
        if (sentences < 0)
            break;
        QStringList paragraph;
        for (int s = 0; s < sentences; ++s, ++sentence)
            paragraph.append(QString::fromUtf8(Sentences[std::size_t(recipe * 3 + sentence * 5) % Sentences.size()]));
        if (!paragraph.isEmpty())
            lines += Wrapped(paragraph.join(QLatin1Char(' ')), 74);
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
