#include "OutOfMemoryText.h"
#include "RefusedMessage.h"

#include "controls/ActionMaker.h"
#include "platform/CommandMessages.h"
#include "util/PromptService.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>

#include <new>

#include <gtest/gtest.h>

namespace {

void runMessages()
{
    RunCommandMessages([] { QCoreApplication::processEvents(); });
}

struct CommandMessages : ::testing::Test {
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    TRefusedMessage refused;

    [[nodiscard]] int memoryMessages() const
    {
        int count = 0;
        for (const auto &asked : prompts.Asked())
            count += asked.Text == OutOfMemory ? 1 : 0;
        return count;
    }
};

} // namespace

// Out of any command the message that was refused is told at once: it was
// the command.
TEST_F(CommandMessages, ARefusedMessageOfNoCommandIsToldAtOnce)
{
    refused.Post();
    QCoreApplication::processEvents();
    EXPECT_EQ(memoryMessages(), 1);
    EXPECT_EQ(prompts.Asked().size(), 1);
}

// A command that lets its messages run as it goes stops at the one refused
// memory, and the message tells it once, when it stopped; a command whose
// messages all ran goes on to its end and tells nothing.
TEST_F(CommandMessages, ARefusalAmongACommandsMessagesStopsTheCommandAndIsToldOnce)
{
    QMainWindow window;
    int steps = 0;
    int refusedAt = -1;
    QAction *command = MakeAction(&window, "MItemRezImpRezeptdatei", {QStringLiteral("&Importieren")}, [&] {
        for (int step = 0; step < 3; ++step) {
            if (step == refusedAt)
                refused.Post();
            runMessages();
            ++steps;
        }
    });

    refusedAt = 1;
    command->trigger();
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(memoryMessages(), 1);
    EXPECT_EQ(prompts.Asked().size(), 1);

    prompts.Clear();
    steps = 0;
    refusedAt = -1;
    command->trigger();
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(prompts.Asked().isEmpty());
}

// A run inside a message of another run keeps its refusal to itself: the
// inner command stops, the outer one goes on.
TEST_F(CommandMessages, AnInnerRunsRefusalStaysWithIt)
{
    bool innerStopped = false;
    int outerSteps = 0;
    TRefusedMessage inner;
    struct TInnerCommand : QObject {
        std::function<void()> Run;
        bool event(QEvent *event) override
        {
            if (event->type() != QEvent::User)
                return QObject::event(event);
            Run();
            return true;
        }
    } innerCommand;
    innerCommand.Run = [&] {
        inner.Post();
        try {
            runMessages();
        } catch (const std::bad_alloc &) {
            innerStopped = true;
        }
    };
    QCoreApplication::postEvent(&innerCommand, new QEvent(QEvent::User));
    EXPECT_NO_THROW({
        runMessages();
        ++outerSteps;
        runMessages();
        ++outerSteps;
    });
    EXPECT_TRUE(innerStopped);
    EXPECT_EQ(outerSteps, 2);
    EXPECT_TRUE(prompts.Asked().isEmpty());
}
