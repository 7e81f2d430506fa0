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

// What was left out of a window that goes on. Literals, as the text above.
enum class TLeftOut { Drawing, Input, Step };

const QString &stepText(TLeftOut leftOut)
{
    static const QString drawing =
        QStringLiteral("Der Arbeitsspeicher reicht nicht aus, um das Fenster vollständig anzuzeigen. "
                       "Alles Eingegebene bleibt erhalten.");
    static const QString input =
        QStringLiteral("Der Arbeitsspeicher reicht für die letzte Eingabe (Taste oder Mausklick) nicht aus; "
                       "sie wurde nicht ausgeführt. Alles andere Eingegebene bleibt erhalten.");
    static const QString step =
        QStringLiteral("Der Arbeitsspeicher reicht für einen Schritt im Hintergrund nicht aus; er wurde ausgelassen. "
                       "Alles Eingegebene bleibt erhalten.");
    switch (leftOut) {
    case TLeftOut::Drawing: return drawing;
    case TLeftOut::Input: return input;
    case TLeftOut::Step: break;
    }
    return step;
}

TLeftOut leftOutBy(QEvent::Type event)
{
    switch (event) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::LayoutRequest:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Expose:
    case QEvent::Polish:
    case QEvent::PolishRequest:
        return TLeftOut::Drawing;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return TLeftOut::Input;
    default:
        return TLeftOut::Step;
    }
}

// Set while the message shows: a second refusal meanwhile finds memory still short.
bool s_reporting = false;

int s_refusedEvents = 0;

void reportQuietly() noexcept
{
    std::fputs("kulinaro: Der Arbeitsspeicher reicht für diesen Befehl nicht aus; er wurde abgebrochen.\n", stderr);
}

void report(const QString &text) noexcept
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
        PromptService().ShowError(text);
    } catch (const std::bad_alloc &) {
        reportQuietly();
    }
    s_reporting = false;
}

} // namespace

void ReportCommandOutOfMemory() noexcept
{
    report(outOfMemoryText());
}

void ReportStepOutOfMemory(QEvent::Type event) noexcept
{
    report(stepText(leftOutBy(event)));
}

TGuardedApplication::TGuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Made now, while memory is there.
    (void)outOfMemoryText();
    for (const TLeftOut leftOut : {TLeftOut::Drawing, TLeftOut::Input, TLeftOut::Step})
        (void)stepText(leftOut);
}

bool TGuardedApplication::notify(QObject *receiver, QEvent *event)
{
    // An event handled while a command waits belongs to no command.
    const TOutsideCommand outside;
    // Read before the event is handled, which may free it.
    const QEvent::Type type = event->type();
    // Qt's event loop is built without unwinding: nothing may be thrown past here.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc &) {
        ++s_refusedEvents;
        // A message a running command let run stops that command, which tells it.
        if (CommandTakesRefusal())
            return false;
        // A window waiting in place goes on: what the event would have done was left out.
        if (WaitsInPlace())
            ReportStepOutOfMemory(type);
        else
            ReportCommandOutOfMemory();
        return false;
    }
}

int RefusedEventCount() noexcept
{
    return s_refusedEvents;
}
