#include "controls/DialogOwner.h"

#include "controls/WindowLifetime.h"
#include "util/WindowServices.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QThread>
#include <QWidget>

namespace {

struct TRunningCommand {
    QPointer<QWidget> Window;
    // The depth of the event loop the command was triggered from.
    int LoopLevel = 0;
};

// Innermost last: a command of a dialog runs inside a command of its window.
QList<TRunningCommand> &runningCommands()
{
    static QList<TRunningCommand> commands;
    return commands;
}

// A loop that waits for events again has returned from the commands it ran.
void forgetReturnedCommands()
{
    const int level = QThread::currentThread()->loopLevel();
    runningCommands().removeIf([level](const TRunningCommand &command) {
        return command.LoopLevel >= level || !command.Window;
    });
}

void watchLoops()
{
    static QPointer<QAbstractEventDispatcher> watched;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || dispatcher == watched)
        return;
    watched = dispatcher;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, forgetReturnedCommands);
}

// A click or key runs a command of the window it went to, also where no action
// is triggered: a button, a double click, a control's own shortcut.
class TInputNotes : public QObject {
protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            if (auto *widget = qobject_cast<QWidget *>(receiver)) {
                // A pop-up menu's entry notes its window as it triggers.
                QWidget *window = widget->window();
                if (window->windowType() != Qt::Popup)
                    NoteCommandOf(*window);
            }
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void WatchCommands()
{
    static QPointer<TInputNotes> notes;
    if (notes || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    notes = new TInputNotes;
    notes->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(notes);
}

QWidget *DialogOwner(QWidget *opener)
{
    if (opener)
        return opener;
    return dynamic_cast<QWidget *>(WindowServices().MainWindow);
}

void NoteCommandOf(QWidget &window)
{
    watchLoops();
    const int level = QThread::currentThread()->loopLevel();
    // A twin's command runs its original's: one note for the window suffices.
    QList<TRunningCommand> &commands = runningCommands();
    commands.removeIf([&window, level](const TRunningCommand &command) {
        return !command.Window || (command.Window == &window && command.LoopLevel == level);
    });
    commands.append({&window, level});
}

QWidget *PromptOwner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    const QList<TRunningCommand> &commands = runningCommands();
    for (auto command = commands.crbegin(); command != commands.crend(); ++command) {
        QWidget *window = command->Window ? command->Window->window() : nullptr;
        if (window && window->isVisible() && !WindowGoing(*window))
            return window;
    }
    return DialogOwner();
}
