#include "LocalServers.h"
#include "MenuClicks.h"
#include "ProgramScope.h"

#include "plans/ImportRecDlg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

// "Aus Austauschordner" on a server that answers SIZE with 550 and sends a
// new file only half: the import says so, naming the server's file, never a
// temporary copy, and offers nothing to take over.
TEST(ExchangeImportJourney, AFileTheServerSentCutIsNamedAsTheServersFile)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("exchange-import-cut"))});
    TProgramScope::waitForTheStartInfoToGo();
    const QString folder = QStringLiteral("import-size-abgelehnt");
    const QString onServer = LocalServers::ftpRoot() + QLatin1Char('/') + folder;
    QDir(onServer).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(onServer));
    QFile cut(onServer + QStringLiteral("/halb-4711.ref"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    ASSERT_EQ(cut.write(QByteArray(2000, 'r')), 2000);
    cut.close();
    Settings.LocalRecipeExchange = false;
    Settings.ExchangeUser.clear();
    Settings.ExchangeFolder = QStringLiteral("127.0.0.1:%1/%2").arg(LocalServers::sizeRefusingFtpPort()).arg(folder);
    // The import's dialog, closed should it come.
    bool offered = false;
    QTimer offer;
    QObject::connect(&offer, &QTimer::timeout, [&offered] {
        if (auto *import = qobject_cast<TImportRecDlg *>(QApplication::activeModalWidget())) {
            offered = true;
            import->reject();
        }
    });
    offer.start(5);
    scope.prompts.Clear();

    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemRezImpAustauschordner")));
    offer.stop();

    EXPECT_FALSE(offered);
    QStringList messages;
    for (const TPromptRecord &asked : scope.prompts.Asked())
        if (asked.What != TPromptKind::Progress)
            messages << asked.Text;
    EXPECT_EQ(messages,
              QStringList(QStringLiteral("Die neuen Rezeptdateien konnten nicht vom Server geholt werden.\n\n"
                                         "\"halb-4711.ref\": Die Datei ist nicht vollständig angekommen: Der Server "
                                         "hat 1.000 von 2.000 Bytes geschickt.")));
}
