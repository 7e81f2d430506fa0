#include "ProgramScope.h"
#include "WindowChecks.h"

#include "store/DatabaseFileNames.h"

#include <QDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTimer>

namespace {

struct TMainKey {
    QKeyCombination Key;
    const char *Command;
};

// The main window's shortcuts, pressed in this order on a chosen recipe: those
// that cut, paste, save or replace the database come last.
const TMainKey MainKeys[] = {
    {QKeyCombination(Qt::Key_F2), "mItemRezBearbeiten"},
    {QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_D), "mItemRezDrucken"},
    {QKeyCombination(Qt::Key_F6), "mItemRezSpeiseplan"},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_F6), "mItemDatErstSpeiseplan"},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_F5), "mItemDatErstRezeptvorschlaege"},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_D), "mItemLstDrucken"},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_E), "mItemLstExportieren"},
    // Only a grouped list offers its main groups alone.
    {QKeyCombination(Qt::ControlModifier, Qt::Key_H), "mItemLstHauptgruppen"},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_G), "mItemLstGruppiertAnzeigen"},
    {QKeyCombination(Qt::Key_F4), "mItemLstDatAlle"},
    {QKeyCombination(Qt::ShiftModifier, Qt::Key_F4), "mItemLstDatGattungen"},
    {QKeyCombination(Qt::ShiftModifier | Qt::AltModifier, Qt::Key_F4), "mItemLstDatGruppen"},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_I), "mItemRezImpRezeptdatei"},
    {QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_I), "mItemRezImpAustauschordner"},
    {QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_E), "mItemRezExportieren"},
    {QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_C), "mItemBeaKopTextRTF"},
    {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_C), "mItemBeaKopTextRezKonv"},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_C), "mItemBeaKopRezept"},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_F), "mItemBeaSuchen"},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_R), "mItemBeaErsetzen"},
    {QKeyCombination(Qt::AltModifier, Qt::Key_T), "mItemAnsLebensmitteltabelle"},
    {QKeyCombination(Qt::AltModifier, Qt::Key_E), "mItemAnsEinkaufsliste"},
    {QKeyCombination(Qt::AltModifier, Qt::Key_S), "mItemAnsSpeiseplan"},
    {QKeyCombination(Qt::AltModifier, Qt::Key_I), "mItemAnsTippsTricks"},
    {QKeyCombination(Qt::AltModifier, Qt::Key_L), "mItemAnsLogbuch"},
    {QKeyCombination(Qt::AltModifier, Qt::Key_K), "mItemAnsErnaehrungsKalender"},
    {QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_V), "mItemBeaEinWindows"},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_X), "mItemBeaAusschneiden"},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_V), "mItemBeaEinProgramm"},
    // The paste changed the database.
    {QKeyCombination(Qt::ControlModifier, Qt::Key_S), "mItemDatSpeichern"},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_O), "mItemDatOefRezeptdatei"},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_N), "mItemDatNeuRezeptdatei"},
};

// Shortcuts the walk above cannot press: quitting ends the program; searching
// again needs a search run before; the empty stocks show only with stocks
// managed; the help only with its pages installed. They still carry their keys.
const TMainKey UnpressedKeys[] = {
    {QKeyCombination(Qt::ControlModifier, Qt::Key_Q), "mItemPrgBeenden"},
    {QKeyCombination(Qt::Key_F3), "mItemBeaWeitersuchen"},
    {QKeyCombination(Qt::AltModifier, Qt::Key_V), "mItemAnsLeereVorraete"},
    {QKeyCombination(Qt::Key_F1), "mItemHlfHilfe"},
};

// Closes every dialog and pop-up a command opens while it lives.
class TDialogDismisser {
public:
    TDialogDismisser()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            else if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// The shown top-level windows but the main window.
QList<QWidget *> besideWindows(const QWidget &main)
{
    QList<QWidget *> shown;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->isWindow() && widget != &main)
            shown << widget;
    return shown;
}

} // namespace

// Every shortcut of the main window runs its command: no menu title or control
// of the window answers to the same key.
TEST(MainWindowKeys, EveryShortcutRunsItsCommand)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("main-keys"));
    // The recipe log the sample keeps in the per-user folder, so its window has something to show.
    const QString log = DatabaseUserFileName(database, QStringLiteral(".log"));
    QDir().mkpath(QFileInfo(log).path());
    ASSERT_TRUE(QFile::copy(QFileInfo(database).path() + QStringLiteral("/Beispiel.log"), log));
    scope.start({database});
    TProgramScope::waitForTheStartInfoToGo();
    for (const TMainKey &key : UnpressedKeys) {
        const QAction *action = scope.action(key.Command);
        ASSERT_NE(action, nullptr) << key.Command;
        EXPECT_EQ(action->shortcut(), QKeySequence(key.Key)) << key.Command;
    }
    for (const TMainKey &key : MainKeys) {
        QAction *action = scope.action(key.Command);
        ASSERT_NE(action, nullptr) << key.Command;
        EXPECT_EQ(action->shortcut(), QKeySequence(key.Key)) << key.Command;
        if (scope.data().Recipes().FindByName(QStringLiteral("Linseneintopf")))
            scope.selectRecipe(QStringLiteral("Linseneintopf"));
        scope.main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&scope.main()));
        scope.main().RecipeList().setFocus();
        EXPECT_TRUE(action->isEnabled()) << key.Command;
        QSignalSpy ran(action, &QAction::triggered);
        {
            TDialogDismisser dismisser;
            QTest::keyClick(&scope.main().RecipeList(), key.Key.key(), key.Key.keyboardModifiers());
            (void)QTest::qWaitFor([&ran] { return ran.count() > 0; });
        }
        EXPECT_EQ(ran.count(), 1) << key.Command;
        for (QWidget *window : besideWindows(scope.main()))
            window->close();
    }
}

// A mnemonic that takes the letter of an Alt shortcut makes the key reach
// neither the command nor the control.
TEST(MainWindowKeys, NoMnemonicTakesAnAltShortcut)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("main-mnemonics"))});
    TProgramScope::waitForTheStartInfoToGo();
    EXPECT_EQ(WindowChecks::MnemonicsTakingAltShortcuts(scope.main()), QStringList());
    // The windows the main window keeps open beside it.
    for (const char *command :
         {"mItemAnsLebensmitteltabelle", "mItemAnsSpeiseplan", "mItemAnsEinkaufsliste", "mItemAnsErnaehrungsKalender"}) {
        {
            TDialogDismisser dismisser;
            scope.action(command)->trigger();
            (void)QTest::qWaitFor([&scope] { return !besideWindows(scope.main()).isEmpty(); });
        }
        const QList<QWidget *> opened = besideWindows(scope.main());
        EXPECT_EQ(opened.size(), 1) << command;
        for (QWidget *window : opened) {
            EXPECT_EQ(WindowChecks::MnemonicsTakingAltShortcuts(*window), QStringList()) << command;
            window->close();
        }
    }
}
