/*
 * Answers, against a unit table, whether a word is an ingredient's unit and whether an
 * ingredient's name may become a food's name.
 */
#include "model/IngredientWords.h"

#include "model/ScaleUnitList.h"
#include "util/LeadingAmount.h"

bool IsUnitWord(const QString &word, const TScaleUnitList *units)
{
    if (!units || units->Count() == 0)
        return true;
    return units->FindUnit(word) != nullptr;
}

bool NamesAFood(const QString &name, const TScaleUnitList &units)
{
    if (name.trimmed().isEmpty() || BeginsWithAmount(name))
        return false;
    const QString glued = GluedUnitWord(name);
    return glued.isEmpty() || !IsUnitWord(glued, &units);
}
