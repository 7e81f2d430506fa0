#pragma once

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>

class QMenu;
class QToolBar;

// How a command looks to the user. The name is the control name the window's
// description gives ("MItemDatSpeichern"); the object name tests and the
// program find the action by is its lowerCamelCase form ("mItemDatSpeichern").
struct TActionLook {
    const char *Name;
    QString Text;
    QString StatusTip = {};
    QKeySequence Shortcut = {};
    QIcon Icon = {};
};

// "MItemDatSpeichern" -> "mItemDatSpeichern".
QString ActionObjectName(const char *controlName);

// Makes an action of the window. An action with a shortcut also joins the
// window itself, so its shortcut works while no menu holding it was opened.
QAction *MakeAction(QWidget *window, const TActionLook &look);

// The same, triggering the command: a member function of the window or any callable.
template <typename Window, typename Command>
QAction *MakeAction(Window *window, const TActionLook &look, Command command)
{
    QAction *action = MakeAction(static_cast<QWidget *>(window), look);
    QObject::connect(action, &QAction::triggered, window, command);
    return action;
}

// The same for a command group in an object of its own: the action belongs to
// the window, the command to the group.
template <typename Receiver, typename Command>
QAction *MakeAction(QWidget *window, const TActionLook &look, Receiver *receiver, Command command)
{
    QAction *action = MakeAction(window, look);
    QObject::connect(action, &QAction::triggered, receiver, command);
    return action;
}

// What a caption twin takes over from its action: a menu that hides entries by
// its own rule keeps its twins' visibility to itself.
enum class TTwinFollows { EnabledAndVisible, Enabled };

// A pop-up's entry for the action under the pop-up's own caption: it takes the
// action's enabled (and visible) state whenever that changes and runs its command.
QAction *MakeCaptionTwin(QAction &original, const char *name, const QString &text,
                         TTwinFollows follows = TTwinFollows::EnabledAndVisible);

// Puts the action on the toolbar as a button of that object name ("sbDatSave"),
// before another action or at the end.
QWidget *AddToolButton(QToolBar &toolbar, QAction *action, const char *buttonName, QAction *before = nullptr);

// A window's actions by the window's own enum class (its last member `Count`),
// so a misspelt command does not compile.
template <typename Id, std::size_t Size = static_cast<std::size_t>(Id::Count)>
class TActionTable {
public:
    QAction *&operator[](Id id) { return m_actions[static_cast<std::size_t>(id)]; }
    QAction *operator[](Id id) const { return m_actions[static_cast<std::size_t>(id)]; }

private:
    std::array<QAction *, Size> m_actions{};
};

// A window's menus by the window's own enum class, as TActionTable holds its actions.
template <typename Id, std::size_t Size = static_cast<std::size_t>(Id::Count)> class TMenuTable {
public:
    QMenu *&operator[](Id id) { return m_menus[static_cast<std::size_t>(id)]; }
    QMenu *operator[](Id id) const { return m_menus[static_cast<std::size_t>(id)]; }

private:
    std::array<QMenu *, Size> m_menus{};
};
