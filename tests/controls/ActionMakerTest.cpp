#include "controls/ActionMaker.h"
#include "controls/EnhancedEdit.h"
#include "controls/MenuFilling.h"
#include "controls/PropertyEditLink.h"
#include "ControlLookup.h"
#include "controls/CommandDialog.h"
#include "platform/MachineFaults.h"
#include "util/MenuEntries.h"
#include "util/PromptService.h"

#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <new>
#include <optional>

#include <gtest/gtest.h>

namespace {

enum class TSampleAction { MItemDatSpeichern, SBOk, ActCheckAll, Count };

struct TSampleWindow {
    // An enum inside a class, as a command group keeps its own.
    enum class Id { MItemLebGattung, Count };
};

TEST(ActionMaker, NamesLooksAndShortcutsFollowOneScheme)
{
    QMainWindow window;
    int saved = 0;
    QAction *save = MakeAction(&window, "MItemDatSpeichern",
                               {QStringLiteral("&Speichern"), QStringLiteral("Die Rezeptdatenbank speichern"),
                                QKeySequence::Save},
                               [&saved] { ++saved; });
    QAction *close = MakeAction(&window, "MItemPrgBeenden", {QStringLiteral("&Beenden")});

    EXPECT_EQ(save->objectName(), QStringLiteral("mItemDatSpeichern"));
    EXPECT_EQ(save->statusTip(), QStringLiteral("Die Rezeptdatenbank speichern"));
    EXPECT_EQ(&ControlNamed<QAction>(window, "mItemPrgBeenden"), close);
    // Only an action with a shortcut joins the window, so the shortcut works
    // although no menu holds it.
    EXPECT_TRUE(window.actions().contains(save));
    EXPECT_FALSE(window.actions().contains(close));

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keySequence(&window, QKeySequence::Save);
    EXPECT_EQ(saved, 1);
    save->setEnabled(false);
    QTest::keySequence(&window, QKeySequence::Save);
    EXPECT_EQ(saved, 1);
    EXPECT_THROW(ControlNamed<QAction>(window, "mItemDatSpeichen"), std::runtime_error);
}

// A command refused memory ends with a message, and the program goes on; a
// command that takes the checked state still gets it.
TEST(ActionMaker, ACommandOutOfMemoryEndsWithAMessage)
{
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    QMainWindow window;
    QAction *refused = MakeAction(&window, "MItemDatSpeichern", {QStringLiteral("&Speichern")},
                                  [] { throw std::bad_alloc(); });
    std::optional<bool> checked;
    QAction *toggle = MakeAction(&window, "MItemAnsRezeptfilter", {QStringLiteral("&Filter")},
                                 [&checked](bool state) { checked = state; });
    toggle->setCheckable(true);

    refused->trigger();
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked()[0].Kind, TMsgKind::Error);
    EXPECT_EQ(prompts.Asked()[0].Text,
              QStringLiteral("Der Arbeitsspeicher reicht für diesen Befehl nicht aus; er wurde abgebrochen."));
    toggle->trigger();
    EXPECT_EQ(checked, std::optional<bool>(true));
}

// An action of a dialog that waits inside a command, refused memory as it
// starts: told at once, its command does not run, the dialog stays; the next
// trigger runs it, and the waiting command goes on with nothing more told.
TEST(ActionMaker, ARefusedStartInADialogWaitingInACommandIsToldAtOnce)
{
    const auto faultsEnd = qScopeGuard([] { CommandFaults::NextRefused = false; });
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    QMainWindow window;
    int unchecked = 0;
    qsizetype toldAtOnce = -1;
    bool keptOpen = false;
    bool wentOn = false;
    QAction *flags = MakeAction(&window, "MItemLebEigenschaften", {QStringLiteral("Eigenschaften..")}, [&] {
        QDialog dialog(&window);
        QAction *uncheck = MakeAction(&dialog, "ActUncheckAll", {QStringLiteral("Alles löschen")},
                                      [&unchecked] { ++unchecked; });
        QTimer::singleShot(0, &dialog, [&] {
            // The dialog closes whatever the triggers let through.
            const auto close = qScopeGuard([&dialog] { dialog.accept(); });
            CommandFaults::NextRefused = true;
            uncheck->trigger();
            toldAtOnce = prompts.Asked().size();
            keptOpen = dialog.isVisible() && unchecked == 0;
            uncheck->trigger();
        });
        wentOn = ExecInCommand(dialog) == QDialog::Accepted;
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A refusal an earlier test left waiting is told before this one counts.
    QCoreApplication::processEvents();
    prompts.Clear();
    flags->trigger();
    EXPECT_EQ(toldAtOnce, 1);
    EXPECT_TRUE(keptOpen) << "the refused start ran its command";
    EXPECT_EQ(unchecked, 1);
    EXPECT_TRUE(wentOn);
    EXPECT_EQ(prompts.Asked().size(), 1) << "told once";
}

TEST(ActionMaker, ToolButtonsTakeTheirNamesAndPlaces)
{
    QMainWindow window;
    QToolBar toolbar;
    QAction *save = MakeAction(&window, "MItemDatSpeichern", {QStringLiteral("&Speichern")});
    QAction *open = MakeAction(&window, "MItemDatOeffnen", {QStringLiteral("Ö&ffnen")});
    QWidget *saveButton = AddToolButton(toolbar, save, "sbDatSave");
    AddToolButton(toolbar, open, "sbDatOpen", save);
    EXPECT_EQ(toolbar.actions(), (QList<QAction *>{open, save}));
    EXPECT_EQ(&ControlNamed<QToolButton>(toolbar, "sbDatSave"), saveButton);
    EXPECT_EQ(ControlNamed<QToolButton>(toolbar, "sbDatOpen").defaultAction(), open);
}

// A command's object name is made from its enumerator's spelling, whatever its
// prefix, so the name is never typed beside the enumerator.
TEST(ActionMaker, ATableNamesItsActionsByTheirEnumerators)
{
    static_assert(ControlName(TSampleAction::MItemDatSpeichern) == "MItemDatSpeichern");
    static_assert(ControlName(TSampleAction::ActCheckAll) == "ActCheckAll");
    static_assert(ControlName(TSampleWindow::Id::MItemLebGattung) == "MItemLebGattung");
    // Both compilers' forms, whichever builds this test.
    static_assert(ActionNames::SpellingInFunctionName(
                      "std::string_view ActionNames::enumeratorSpelling() [Enumerator = "
                      "(anonymous namespace)::TSampleWindow::Id::MItemLebGattung]") == "MItemLebGattung");
    static_assert(ActionNames::SpellingInFunctionName(
                      "constexpr std::string_view ActionNames::enumeratorSpelling() [with auto Enumerator = "
                      "{anonymous}::TSampleAction::SBOk; std::string_view = std::basic_string_view<char>]") == "SBOk");

    QMainWindow window;
    TActionTable<TSampleAction> table;
    EXPECT_EQ(table[TSampleAction::SBOk], nullptr);
    int saved = 0;
    QAction *save = table.Make(&window, TSampleAction::MItemDatSpeichern, {QStringLiteral("&Speichern")},
                               [&saved] { ++saved; });
    QAction *ok = table.MakeTwin(TSampleAction::SBOk, *save, QStringLiteral("OK"));
    QAction *checkAll = table.Adopt(TSampleAction::ActCheckAll, new QAction(&window));

    const std::pair<TSampleAction, const char *> names[] = {{TSampleAction::MItemDatSpeichern, "mItemDatSpeichern"},
                                                           {TSampleAction::SBOk, "sBOk"},
                                                           {TSampleAction::ActCheckAll, "actCheckAll"}};
    for (const auto &[id, name] : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(&ControlNamed<QAction>(window, name), table[id]);
    }
    EXPECT_EQ(table[TSampleAction::MItemDatSpeichern], save);
    ok->trigger();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(checkAll->parent(), &window);
}

} // namespace

// A slip in the window's field stops every command at the door, told once and
// held for mending: an action's command, one connected later, a pop-up's entry.
// A toggle decides nothing and goes on, and so does a close, which asks itself.
// Once the slip is mended the commands run.
TEST(ActionMaker, ASlipInTheWindowStopsItsCommandsAtTheDoor)
{
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    QMainWindow window;
    auto *field = new TEnhancedEdit;
    field->SetInputFormat(TInputFormat::ifNumber);
    window.setCentralWidget(field);
    QStringList ran;
    QAction *save = MakeAction(&window, "MItemDatSpeichern", {QStringLiteral("&Speichern")},
                               [&ran] { ran << QStringLiteral("save"); });
    QAction *print = MakeAction(&window, "MItemDatDrucken", {QStringLiteral("&Drucken")});
    ConnectActionCommand(print, &window, [&ran] { ran << QStringLiteral("print"); });
    QAction *toggle = MakeAction(&window, "MItemAnsFilter", {QStringLiteral("&Filter")},
                                 [&ran] { ran << QStringLiteral("toggle"); });
    toggle->setCheckable(true);
    QAction *close = MakeAction(&window, "MItemPrgBeenden", {QStringLiteral("&Beenden")},
                                [&ran] { ran << QStringLiteral("close"); });
    LeaveCellEditsToTheClose(*close);
    auto *menu = new QMenu(&window);
    TMenuEntries entries;
    entries.Add(QStringLiteral("Beispiel.rez"), QString(), 0);
    ApplyMenuEntries(*menu, entries, [&ran](QAction *) { ran << QStringLiteral("entry"); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A refusal an earlier test left waiting is told before this one counts.
    QCoreApplication::processEvents();
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("2-3"));

    for (QAction *command : {save, print, menu->actions().first(), toggle, close}) {
        SCOPED_TRACE(command->text().toStdString());
        prompts.Clear();
        command->trigger();
        QCoreApplication::processEvents();
        const bool goesOn = command == toggle || command == close;
        EXPECT_EQ(prompts.Asked().size(), command == close ? 0 : 1);
        EXPECT_EQ(ran.size(), goesOn ? 1 : 0);
        EXPECT_EQ(field->text(), QStringLiteral("2-3"));
        ran.clear();
    }
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("2"));
    prompts.Clear();
    for (QAction *command : {save, print, menu->actions().first()})
        command->trigger();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("save"), QStringLiteral("print"), QStringLiteral("entry")}));
    EXPECT_TRUE(prompts.Asked().isEmpty());
}
