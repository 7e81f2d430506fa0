#pragma once

#include <QString>
#include <QStringList>

// The documents named on the command line. Arguments of two or more characters
// that begin with "-" are switches; the others are joined with single blanks
// until the text ends in ".rez", ".men", ".shp" or ".dlf", so a name with blanks
// that the shell split is put together again. A later name of a kind replaces an
// earlier one; a remainder without a known extension is dropped.
void ParseCommandLine(const QStringList &Arguments, QString &Database, QString &MealPlan,
                      QString &ShoppingList, QString &DietCalendar);
// The same over the program's own arguments.
void ParseCommandLine(QString &Database, QString &MealPlan, QString &ShoppingList, QString &DietCalendar);
