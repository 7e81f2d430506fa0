#include "Program.h"

#include "app/QtPromptService.h"
#include "controls/OutOfMemoryGuard.h"
#include "platform/HeapTuning.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char **argv)
{
    TuneHeapForLargeCollections();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication::setOrganizationName(QStringLiteral("Tarvos"));
    QApplication::setApplicationName(QStringLiteral("Kulinaro"));
    TGuardedApplication application(argc, argv);
    // Desktops match the windows to the installed desktop entry by this name.
    QApplication::setDesktopFileName(QStringLiteral("example.tarvos.Kulinaro"));
    // No display name: the window titles name the program themselves, and the
    // desktop would add it a second time.
    // Qt's own dialogs and buttons in German.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    TQtPromptService prompts;
    TProgram program(prompts, QApplication::arguments().mid(1));
    return program.Exec();
}
