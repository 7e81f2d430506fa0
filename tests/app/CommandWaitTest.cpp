#include "ModalTesting.h"
#include "OutOfMemoryText.h"
#include "RefusedMessage.h"

#include "app/QtPromptService.h"
#include "controls/ActionMaker.h"
#include "controls/CommandDialog.h"
#include "controls/DialogButtons.h"
#include "platform/net/BlockingTransfer.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <future>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace {

// The program's boxes; the memory messages, a command's or a step's, are only counted.
class TCountingQtPrompts : public TQtPromptService {
public:
    int MemoryMessages = 0;
    QString LastMemoryMessage;

    TModalResult Message(TMsgKind kind, const QString &text, TMsgButtons buttons) override
    {
        if (!IsMemoryMessage(text))
            return TQtPromptService::Message(kind, text, buttons);
        ++MemoryMessages;
        LastMemoryMessage = text;
        return TModalResult::mrOk;
    }
};

// Answers the next question "Ja", after the refused message, if any, ran in its loop.
void answerYes(TRefusedMessage *refused)
{
    ModalTesting::whenShown<QMessageBox>([refused](QMessageBox &box) {
        if (refused)
            refused->Post();
        QMetaObject::invokeMethod(box.defaultButton(), &QAbstractButton::click, Qt::QueuedConnection);
    });
}

struct CommandWaits : ::testing::Test {
    TCountingQtPrompts prompts;
    TScopedPromptService scopedPrompts{prompts};
    QMainWindow window;
    int laterSteps = 0;
};

} // namespace

// A message refused memory while a command's question waits stops the
// command once the question is answered, and the message tells it once; a
// question whose messages all ran lets the command go on. A window's action
// and a dialog's checked button both run their command behind the door.
TEST_F(CommandWaits, ARefusalWhileACommandsQuestionWaitsStopsTheCommandOnce)
{
    const auto save = [&] {
        if (PromptService().Ask(QStringLiteral("Speichern?")) == TModalResult::mrYes)
            ++laterSteps;
    };
    QAction *action = MakeAction(&window, "MItemDatSpeichern", {QStringLiteral("&Speichern")}, save);
    QPushButton button;
    ConnectCheckedCommand(button, window, save);
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"action", [action] { action->trigger(); }},
        {"checked button", [&button] { button.click(); }},
    };
    for (const auto &[way, run] : ways) {
        for (const bool refusing : {true, false}) {
            SCOPED_TRACE(std::string(way) + (refusing ? ", refusing" : ""));
            TRefusedMessage refused;
            prompts.MemoryMessages = 0;
            laterSteps = 0;
            answerYes(refusing ? &refused : nullptr);
            run();
            EXPECT_EQ(refused.Handled(), refusing);
            EXPECT_EQ(laterSteps, refusing ? 0 : 1);
            EXPECT_EQ(prompts.MemoryMessages, refusing ? 1 : 0);
        }
    }
}

// Out of any command (a question asked by a timer) the refusal is told at
// once, while the box still waits, and the asker gets its answer.
TEST_F(CommandWaits, OutsideACommandARefusalInABoxIsToldAtOnce)
{
    TRefusedMessage refused;
    answerYes(&refused);
    int toldWhileAsking = -1;
    bool answered = false;
    QTimer::singleShot(0, [&] {
        answered = PromptService().Ask(QStringLiteral("Speichern?")) == TModalResult::mrYes;
        toldWhileAsking = prompts.MemoryMessages;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return toldWhileAsking >= 0; }));
    EXPECT_TRUE(refused.Handled());
    EXPECT_TRUE(answered);
    EXPECT_EQ(toldWhileAsking, 1);
    EXPECT_EQ(prompts.MemoryMessages, 1);
}

// The same for a command waiting on a network transfer: the transfer ends,
// then the command stops and the message tells it once.
TEST_F(CommandWaits, ARefusalWhileACommandsTransferWaitsStopsTheCommandOnce)
{
    bool refusing = false;
    QAction *command = MakeAction(&window, "MItemDatSenden", {QStringLiteral("&Senden")}, [&] {
        TRefusedMessage refused;
        if (refusing)
            refused.Post();
        // The transfer lasts until the messages posted before it ran.
        std::promise<void> ran;
        std::future<void> running = ran.get_future();
        QTimer::singleShot(0, [&] { ran.set_value(); });
        ASSERT_TRUE(Net::runBlocking([&](const Net::WorkerProgress &) { running.wait(); }, nullptr));
        EXPECT_EQ(refused.Handled(), refusing);
        ++laterSteps;
    });
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused);
        refusing = refused;
        prompts.MemoryMessages = 0;
        laterSteps = 0;
        command->trigger();
        EXPECT_EQ(laterSteps, refused ? 0 : 1);
        EXPECT_EQ(prompts.MemoryMessages, refused ? 1 : 0);
    }
}

// A command's own dialog: one whose answer the command acts on waits as part
// of the command, so a refusal meanwhile stops it once the dialog closed; one
// that does its work as it runs, or an editor, tells the refusal at once as a
// step left out, never as a command stopped, and lets the command go on, also
// where it opens inside a dialog that waits in a command.
TEST_F(CommandWaits, ARefusalWhileADialogWaitsStopsOnlyTheCommandThatActsOnIt)
{
    const struct {
        const char *name;
        int (*run)(QDialog &);
        bool insideADialog;
        int toldWhileWaiting;
        int laterSteps;
        const QString &told;
    } cases[] = {
        {"in command", ExecInCommand, false, 0, 0, OutOfMemory},
        {"in place", ExecInPlace, false, 1, 1, StepOutOfMemory},
        {"in place inside a command's dialog", ExecInPlace, true, 1, 1, StepOutOfMemory},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.MemoryMessages = 0;
        laterSteps = 0;
        TRefusedMessage refused;
        int toldWhileWaiting = -1;
        // The dialog under test, confirmed after the refused message ran in its loop.
        const auto runRefused = [&] {
            QDialog dialog(&window);
            ModalTesting::whenShown<QDialog>([&](QDialog &shown) {
                refused.Post();
                QMetaObject::invokeMethod(
                    &shown,
                    [&] {
                        toldWhileWaiting = prompts.MemoryMessages;
                        shown.accept();
                    },
                    Qt::QueuedConnection);
            });
            c.run(dialog);
        };
        QAction *command = MakeAction(&window, "MItemDatEigenschaften", {QStringLiteral("&Eigenschaften")}, [&] {
            if (c.insideADialog) {
                QDialog outer(&window);
                ModalTesting::whenShown<QDialog>([&](QDialog &shown) {
                    runRefused();
                    shown.accept();
                });
                ExecInCommand(outer);
            } else {
                runRefused();
            }
            ++laterSteps;
        });
        command->trigger();
        delete command;
        EXPECT_TRUE(refused.Handled());
        EXPECT_EQ(toldWhileWaiting, c.toldWhileWaiting);
        EXPECT_EQ(laterSteps, c.laterSteps);
        EXPECT_EQ(prompts.MemoryMessages, 1);
        EXPECT_EQ(prompts.LastMemoryMessage, c.told);
    }
}
