// Writes the units file shipped beside the program from its CSV table:
//   kulinaro-make-units data/scale-units.csv data/kulinaro.unt
#include "model/ScaleUnitList.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "Aufruf: kulinaro-make-units <Tabelle.csv> <Ziel.unt>\n");
        return 2;
    }
    TScaleUnitList units;
    // The first two lines of the table are headings.
    if (units.ImportFromCSV(arguments[1], 2) != TFileResult::Success || units.Count() == 0) {
        std::fprintf(stderr, "Die Tabelle %s konnte nicht gelesen werden.\n", qPrintable(arguments[1]));
        return 1;
    }
    if (units.SaveToFile(arguments[2]) != TFileResult::Success) {
        std::fprintf(stderr, "Fehler beim Schreiben der Datei %s\n", qPrintable(arguments[2]));
        return 1;
    }
    return 0;
}
