#pragma once

#include "store/ExchangeText.h"

#include <QString>
#include <QStringList>

class TExchangeImport;
class TRecipe;

// Meal-Master, the plain-text recipe format of fixed columns and "MMMMM"
// marker lines that many recipe programs and mailing lists exchange.

void WriteMealMasterRecipe(QStringList &lines, const TRecipe &recipe, TExportSections sections);

// Reads every recipe of the text: files of this program and of the many
// programs that write their own variant of the layout.
void ReadMealMasterText(const QStringList &lines, TExchangeImport &import);
void ReadMealMasterText(TExchangeLineSource &lines, TExchangeImport &import);

