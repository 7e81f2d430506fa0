#pragma once

#include <QString>

class TScaleUnitList;

// The words of an ingredient line read against the unit table.

// Whether a word of an ingredient line is its unit: one the table knows by a
// name, plural or abbreviation ("3 Ei" names an egg); without a table, or with
// an empty one, any word.
[[nodiscard]] bool IsUnitWord(const QString &word, const TScaleUnitList *units);

// Whether an ingredient's name may become the name of a food: every path that
// makes or renames a food after an ingredient asks this one guard. A name
// whose first word is an amount ("2-3 Eier"), or an amount glued to a unit
// ("200g Mehl", "1/2l Sahne"), is a line whose amount was not read.
[[nodiscard]] bool NamesAFood(const QString &name, const TScaleUnitList &units);
