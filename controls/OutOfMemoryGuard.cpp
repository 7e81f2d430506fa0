#include "controls/OutOfMemoryGuard.h"

#include "platform/CommandMessages.h"
#include "util/PromptService.h"

#include <QThread>

#include <cstdio>
#include <new>

namespace {

// A literal: the text takes no memory when it is needed.
const QString &outOfMemoryText()
{
    static const QString text =
        QStringLiteral("Der Arbeitsspeicher reicht für diesen Befehl nicht aus; er wurde abgebrochen.");
    return text;
}

// Set while the message shows: a second refusal meanwhile finds memory still short.
bool s_reporting = false;

int s_refusedEvents = 0;

void reportQuietly() noexcept
{
    std::fputs("kulinaro: Der Arbeitsspeicher reicht für diesen Befehl nicht aus; er wurde abgebrochen.\n", stderr);
}

} // namespace

void ReportCommandOutOfMemory() noexcept
{
    // Only the main thread shows boxes.
    QCoreApplication *application = QCoreApplication::instance();
    if (s_reporting || !application || QThread::currentThread() != application->thread()) {
        reportQuietly();
        return;
    }
    s_reporting = true;
    try {
        // A refusal in its own box is told on standard error, never thrown.
        const TOutsideCommand outside;
        PromptService().ShowError(outOfMemoryText());
    } catch (const std::bad_alloc &) {
        reportQuietly();
    }
    s_reporting = false;
}

TGuardedApplication::TGuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Made now, while memory is there.
    (void)outOfMemoryText();
}

bool TGuardedApplication::notify(QObject *receiver, QEvent *event)
{
    // An event handled while a command waits belongs to no command.
    const TOutsideCommand outside;
    // Qt's event loop is built without unwinding: nothing may be thrown past here.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc &) {
        ++s_refusedEvents;
        // A message a running command let run stops that command, which tells it.
        if (!CommandTakesRefusal())
            ReportCommandOutOfMemory();
        return false;
    }
}

int RefusedEventCount() noexcept
{
    return s_refusedEvents;
}
