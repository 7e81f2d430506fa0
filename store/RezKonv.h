#pragma once

#include "store/ExchangeImport.h"
#include "store/ExchangeText.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

class TRecipe;
class TScaleUnitList;

// RezKonv, the plain-text recipe format of "=" marker lines with a German
// (kind 4) or English (kind 5) head and a footer of ":" data lines; also the
// form in which recipes go onto and come from the clipboard as text.

void WriteRezKonvRecipe(QStringList &lines, const TRecipe &recipe, TExportSections sections);

// Reads every recipe of the text; english picks the header mark "-====".
void ReadRezKonvText(const QStringList &lines, bool english, TExchangeImport &import);
// The same from lines a file gives as they are asked for.
void ReadRezKonvText(TExchangeLineSource &lines, bool english, TExchangeImport &import);

// The words an ingredient line may name as its unit: the RezKonv unit words
// and the names and abbreviations of the scale units.
class TRezKonvUnits
{
public:
    explicit TRezKonvUnits(const TScaleUnitList *scaleUnits);
    [[nodiscard]] bool IsUnit(const QString &word) const;
    // Whether the word can begin a unit of two words ("geh. EL").
    [[nodiscard]] bool StartsTwoWordUnit(QStringView word) const;

private:
    QSet<QString> m_scaleUnitKeys;
    QStringList m_firstWords;
};

// One ingredient line, amount first; a line without amount keeps its whole
// text as the name.
[[nodiscard]] TExchangeIngredient ParseRezKonvIngredient(QStringView line, const TRezKonvUnits &units);
