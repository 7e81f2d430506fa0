/*
 * Drives the export of recipes to an FTP exchange folder against local test servers that misbehave
 * in set ways, and checks what the user is told. Each test starts a program scope on a copied
 * sample and points the global Settings at a server port and folder. It then runs the export
 * through the menu bar as a user would, and reads the last prompt the scope recorded or the box a
 * real prompt service showed. The server's folder under ftpRoot is emptied first, so the files
 * found there afterwards show what the server kept.
 */
#include "ControlLookup.h"
#include "LocalServers.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ExchangeExports.h"
#include "ProgramScope.h"
#include "SizeCheckAbbruch.h"

#include "app/QtPromptService.h"
#include "app/RecipeTreeModel.h"
#include "plans/ExportFmtDlg.h"
#include "util/Settings.h"

#include <QCheckBox>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <optional>

// Three marked recipes go to an exchange server that refuses every second
// file it is sent: the message counts the files the server kept and names each
// recipe it did not keep, with the server's reason.
TEST(ExchangeExportJourney, TheMessageCountsWhatTheServerKeptAndNamesTheRest)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("exchange-count"))});
    TProgramScope::waitForTheStartInfoToGo();
    const QString folder = QStringLiteral("zaehlen");
    const QString onServer = LocalServers::ftpRoot() + QLatin1Char('/') + folder;
    // Files left by an earlier run would otherwise be counted as kept.
    QDir(onServer).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(onServer));
    Settings.LocalRecipeExchange = false;
    Settings.ExchangeUser.clear();
    Settings.ExchangeFolder = QStringLiteral("127.0.0.1:%1/%2").arg(LocalServers::refusingFtpPort()).arg(folder);

    const QStringList names{QStringLiteral("Linseneintopf"), QStringLiteral("Apfelkuchen"),
                            QStringLiteral("Kartoffelsuppe")};
    scope.markRecipes(names);

    ExportMarkedToTheExchange(scope);

    QStringList kept;
    QStringList refused;
    // A recipe counts as kept only if its file, named after its ID text plus ".ref", is in the
    // server's folder.
    for (const QString &name : names) {
        const TRecipe *recipe = scope.data().Recipes().FindByName(name);
        (QFile::exists(onServer + QLatin1Char('/') + recipe->IDText() + QStringLiteral(".ref")) ? kept : refused)
            << name;
    }
    // The server refuses every second file, so three recipes must split into both lists, one kept
    // and two refused or the other way round.
    ASSERT_FALSE(kept.isEmpty());
    ASSERT_FALSE(refused.isEmpty());
    ASSERT_FALSE(scope.prompts.Asked().isEmpty());
    const TPromptRecord &told = scope.prompts.Asked().last();
    EXPECT_EQ(told.Kind, TMsgKind::Error);
    const QStringList lines = told.Text.split(QLatin1Char('\n'));
    // The message is a count line, a blank line, then one line per refused recipe; with two
    // refused that makes four lines.
    ASSERT_EQ(lines.size(), 2 + refused.size()) << told.Text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("%1 von 3 Rezepten wurden im Austauschordner gespeichert.").arg(kept.size()));
    EXPECT_EQ(lines[1], QString());
    const QStringList named = lines.mid(2);
    for (const QString &name : std::as_const(refused)) {
        const QString prefix = QStringLiteral("Das Rezept \"%1\" konnte nicht gespeichert werden. Die Datei konnte "
                                              "nicht auf den Server geladen werden.")
                                   .arg(name);
        // A prefix match is used because the server's reason follows the fixed text; each refused
        // name must appear exactly once.
        const auto namesIt = [&prefix](const QString &line) { return line.startsWith(prefix); };
        EXPECT_EQ(std::count_if(named.begin(), named.end(), namesIt), 1) << told.Text.toStdString();
    }
}

// Every recipe of the list goes to a server whose certificate is refused: the
// box says so once, names a few of the recipes and counts the rest, and fits
// the screen with its button in reach, clicked as the user does.
TEST(ExchangeExportJourney, ARefusedServerIsToldOnceInABoxThatFitsTheScreen)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("exchange-refused"))});
    TProgramScope::waitForTheStartInfoToGo();
    const int count = scope.data().Recipes().Count();
    // Only ten recipes are named and the rest are counted; with 34 recipes the box must end in "
    // ... und 24 weitere".
    ASSERT_GE(count, 34);
    Settings.LocalRecipeExchange = false;
    // A login goes over TLS, and the program trusts no test certificate.
    Settings.ExchangeUser = LocalServers::ftpUser;
    Settings.ExchangePassword = LocalServers::ftpPassword;
    Settings.ExchangeFolder = QStringLiteral("127.0.0.1:%1/abgelehnt").arg(LocalServers::ftpsPort());
    // The real prompt service shows a QMessageBox for as long as the guard lives, so its frame can
    // be measured and its button clicked.
    TQtPromptService desktop;
    const TScopedPromptService desktopPrompts(desktop);

    QString told;
    QRect box;
    bool clicked = false;
    ModalTesting::whenShown<TExportFmtDlg>([&](TExportFmtDlg &format) {
        ControlNamed<QRadioButton>(format, "rbExchange").setChecked(true);
        ControlNamed<QRadioButton>(format, "rbExchangeDef").setChecked(true);
        // Unchecked, every recipe of the list is exported, not just the marked ones.
        ControlNamed<QCheckBox>(format, "cbSelectedOnly").setChecked(false);
        ModalTesting::whenShown<QMessageBox>([&](QMessageBox &message) {
            told = message.text();
            box = message.frameGeometry();
            ASSERT_EQ(message.buttons().size(), 1);
            QAbstractButton *ok = message.buttons().front();
            // The click goes through the window at the button's centre, so a button placed out of
            // reach would not be hit.
            MenuClicks::ClickInWindow(message, *ok, ok->rect().center());
            clicked = true;
        });
        ControlNamed<QPushButton>(format, "btnOK").click();
        // If OK left the format dialog open, rejecting it lets the menu command return.
        if (format.isVisible())
            format.reject();
    });
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemLstExportieren")));

    EXPECT_TRUE(clicked);
    EXPECT_TRUE(told.startsWith(QStringLiteral("Die Rezepte konnten nicht im Austauschordner gespeichert werden.")))
        << told.toStdString();
    // The certificate refusal is told once, not repeated for each recipe.
    EXPECT_EQ(told.count(QStringLiteral("Zertifikat")), 1) << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral(" ... und %1 weitere").arg(count - 10))) << told.toStdString();
    const QRect screen = scope.main().screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(box)) << "box " << box.height() << " px tall on a screen of " << screen.height();
}

// One recipe exported to servers that cannot show its file whole is never
// named stored: an Abbruch while the server keeps the size check of a half it
// kept waiting, and a server that tells no sizes, leave the file named as not
// checked; a transfer whose connection breaks leaves nothing for receivers.
TEST(ExchangeExportJourney, OnlyAFileTheServerShowsWholeIsNamedStored)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("exchange-unchecked"))});
    TProgramScope::waitForTheStartInfoToGo();
    const QString name = QStringLiteral("Linseneintopf");
    scope.markRecipes({name});
    // The file the server should hold for the one marked recipe.
    const QString file = scope.data().Recipes().FindByName(name)->IDText() + QStringLiteral(".ref");
    const QString unchecked = QStringLiteral("Das Rezept \"%1\" wurde auf den Server geladen, konnte dort aber nicht "
                                             "auf Vollständigkeit geprüft werden. ")
                                  .arg(name);
    // Per case: the server folder, the port, whether an Abbruch comes during the size check, the
    // message kind, the message's start and end, and whether the file stays on the server.
    const struct {
        const char *Folder;
        int Port;
        bool AbbruchInSizeCheck;
        TMsgKind Kind;
        QString Begins;
        QString Ends;
        bool FileStays;
    } cases[] = {
        {"halb-wartet", LocalServers::sizeStallingFtpPort(), true, TMsgKind::Warning,
         QStringLiteral("Der Export wurde abgebrochen. ") + unchecked,
         QStringLiteral("Die Prüfung der Dateigröße wurde abgebrochen."), true},
        {"ohne-groessen", LocalServers::sizelessFtpPort(), false, TMsgKind::Warning, unchecked,
         QStringLiteral("Der Server nennt keine Dateigrößen."), true},
        {"abriss-export", LocalServers::ftpPort(), false, TMsgKind::Error,
         QStringLiteral("Das Rezept \"%1\" konnte nicht im Austauschordner gespeichert werden.\n\n").arg(name),
         QStringLiteral(" Die unvollständige Datei wurde vom Server gelöscht."), false},
    };
    // The recipe stays marked across cases; prompts are cleared each time, so the last prompt
    // belongs to the current case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Folder);
        const QString onServer = LocalServers::ftpRoot() + QLatin1Char('/') + QLatin1String(c.Folder);
        QDir(onServer).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(onServer));
        Settings.LocalRecipeExchange = false;
        Settings.ExchangeUser.clear();
        Settings.ExchangeFolder = QStringLiteral("127.0.0.1:%1/%2").arg(c.Port).arg(QLatin1String(c.Folder));
        scope.prompts.Clear();
        {
            // The optional keeps the TSizeCheckAbbruch alive only during this case's export; the
            // block ends it before the message is read.
            std::optional<TSizeCheckAbbruch> inSizeCheck;
            if (c.AbbruchInSizeCheck)
                inSizeCheck.emplace(scope.prompts);
            ExportMarkedToTheExchange(scope);
        }

        ASSERT_FALSE(scope.prompts.Asked().isEmpty());
        const TPromptRecord &told = scope.prompts.Asked().last();
        EXPECT_EQ(told.Kind, c.Kind);
        EXPECT_TRUE(told.Text.startsWith(c.Begins)) << told.Text.toStdString();
        EXPECT_TRUE(told.Text.endsWith(c.Ends)) << told.Text.toStdString();
        // No case may call the file stored.
        EXPECT_FALSE(told.Text.contains(QStringLiteral("Gespeichert"))) << told.Text.toStdString();
        // Only the broken transfer leaves no file, because the server deleted the incomplete one.
        EXPECT_EQ(QFile::exists(onServer + QLatin1Char('/') + file), c.FileStays);
    }
}
