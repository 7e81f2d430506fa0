#include "NameOrder.h"

#include "ProgramUtilities.h"

QString NameSortKey(const QString &name)
{
    return ReplaceUmlauts(name).toLower();
}

void SortNames(QStringList &names)
{
    SortByName(names, [](const QString &name) { return name; });
}
