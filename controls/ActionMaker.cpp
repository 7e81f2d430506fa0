#include "controls/ActionMaker.h"

#include "controls/DialogOwner.h"
#include "controls/PropertyEditLink.h"
#include "platform/MachineFaults.h"

#include <QPointer>
#include <QToolBar>

QString ActionObjectName(std::string_view controlName)
{
    QString name = QString::fromLatin1(controlName.data(), qsizetype(controlName.size()));
    if (!name.isEmpty())
        name[0] = name[0].toLower();
    return name;
}

namespace {

// The action whose command the door stopped as it was last triggered.
QPointer<const QAction> s_stopped;

}

bool CommandStopped(const QAction &action)
{
    return s_stopped == &action;
}

QAction *MakeAction(QWidget *window, std::string_view name, const TActionLook &look)
{
    auto *action = new QAction(look.Icon, look.Text, window);
    action->setObjectName(ActionObjectName(name));
    action->setStatusTip(look.StatusTip);
    // Connected before any command, so what the command shows belongs to this
    // window, the command finds what was typed into an open cell written back,
    // and a slip typed there stops it.
    WatchCommands();
    // The start passes a door of its own: a refusal there is told at once and
    // stops the command, also while the window waits inside another command.
    const auto start = [window, action] {
        // Stopped until the start went through.
        s_stopped = action;
        CommandFaults::CheckStart();
        NoteCommandOf(*window);
        // A toggle shows or hides and decides nothing: it goes on.
        if (!EndsCellEdits(*action) || EndOpenCellEdits(*window->window()) || action->isCheckable())
            s_stopped = nullptr;
    };
    QObject::connect(action, &QAction::triggered, window, [run = CommandSlot(window, start)] { run(false); });
    if (!look.Shortcut.isEmpty()) {
        action->setShortcut(look.Shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
    }
    return action;
}

QAction *MakeCaptionTwin(QAction &original, std::string_view name, const QString &text, TTwinFollows follows)
{
    auto *twin = new QAction(original.icon(), text, original.parent());
    twin->setObjectName(ActionObjectName(name));
    twin->setStatusTip(original.statusTip());
    const auto follow = [twin, &original, follows] {
        twin->setEnabled(original.isEnabled());
        if (follows == TTwinFollows::EnabledAndVisible)
            twin->setVisible(original.isVisible());
    };
    follow();
    QObject::connect(&original, &QAction::changed, twin, follow);
    QObject::connect(twin, &QAction::triggered, &original, [&original] { original.trigger(); });
    return twin;
}

QWidget *AddToolButton(QToolBar &toolbar, QAction *action, const char *buttonName, QAction *before)
{
    toolbar.insertAction(before, action);
    QWidget *button = toolbar.widgetForAction(action);
    button->setObjectName(QString::fromLatin1(buttonName));
    return button;
}
