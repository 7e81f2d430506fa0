/*
 * Sorts the file arguments of the command line into the four files the program opens, by
 * extension. Arguments are joined again with blanks, because a name with blanks may arrive split.
 * The joined text goes to a file only once it ends in a known extension, and leftover text that
 * never does is dropped. A later file of the same kind replaces an earlier one.
 */
#include "CommandLine.h"

#include <QCoreApplication>

namespace {

bool isSwitch(const QString &argument)
{
    return argument.size() >= 2 && argument.startsWith(QLatin1Char('-'));
}

// The extension as the file name's last dot gives it, in lower case.
QString extensionOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder, so "daten.alt/rezepte" has no extension.
    // Only "/" counts as a separator here.
    if (dot < 0 || name.indexOf(QLatin1Char('/'), dot) >= 0)
        return {};
    return name.mid(dot).toLower();
}

}

void ParseCommandLine(const QStringList &Arguments, QString &Database, QString &MealPlan,
                      QString &ShoppingList, QString &DietCalendar)
{
    Database.clear();
    MealPlan.clear();
    ShoppingList.clear();
    DietCalendar.clear();
    QString running;
    for (const QString &argument : Arguments) {
        if (argument.isEmpty() || isSwitch(argument))
            continue;
        // Example: "Meine" and "Rezepte.REZ" give "Meine " and then "Meine Rezepte.REZ". Its
        // lower-cased extension matches, so the whole name goes to Database.
        running += argument + QLatin1Char(' ');
        const QString name = running.trimmed();
        const QString extension = extensionOf(name);
        QString *target = nullptr;
        if (extension == QLatin1String(".rez"))
            target = &Database;
        else if (extension == QLatin1String(".men"))
            target = &MealPlan;
        else if (extension == QLatin1String(".shp"))
            target = &ShoppingList;
        else if (extension == QLatin1String(".dlf"))
            target = &DietCalendar;
        if (target) {
            *target = name;
            running.clear();
        }
    }
}

void ParseCommandLine(QString &Database, QString &MealPlan, QString &ShoppingList, QString &DietCalendar)
{
    // mid(1) drops the program's own path.
    ParseCommandLine(QCoreApplication::arguments().mid(1), Database, MealPlan, ShoppingList, DietCalendar);
}
