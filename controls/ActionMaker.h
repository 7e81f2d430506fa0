#pragma once

#include "controls/OutOfMemoryGuard.h"
#include "platform/CommandMessages.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>
#include <functional>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>

class QMenu;
class QToolBar;

// How a command looks to the user. Its control name ("MItemDatSpeichern") is
// given apart: a command of a window's action table takes it from its
// enumerator, and the object name tests and the program find the action by is
// its lowerCamelCase form ("mItemDatSpeichern").
struct TActionLook {
    QString Text;
    QString StatusTip = {};
    QKeySequence Shortcut = {};
    QIcon Icon = {};
};

// "MItemDatSpeichern" -> "mItemDatSpeichern".
QString ActionObjectName(std::string_view controlName);

// Makes an action of the window under its control name. An action with a
// shortcut also joins the window itself, so its shortcut works while no menu
// holding it was opened. Its command starts with the window's open edits
// ended, what was typed written back (EndOpenCellEdits): a slip found there is
// told, and the command stops, unless it is a toggle (a checkable action).
QAction *MakeAction(QWidget *window, std::string_view name, const TActionLook &look);

// Whether the command of the action, as it was last triggered, stops at a slip
// its window's open edits held. Commands connected through the door
// (ConnectActionCommand, MakeAction with a command) do not run then.
[[nodiscard]] bool CommandStopped(const QAction &action);

// The command as the slot of an action's trigger, given its checked state
// where it takes one. Out of memory it ends here, before the refusal unwinds
// through Qt's code, which is built without the clean-ups an exception needs;
// the application's notify catches what other connections let through. A
// refusal met while the command waits in a box or a transfer ends it here too.
template <typename Receiver, typename Command>
auto CommandSlot(Receiver *receiver, Command command)
{
    return [receiver, command](bool checked) {
        (void)receiver; // a command that is no member function leaves it
        try {
            const TCommandDoor door;
            if constexpr (std::is_member_function_pointer_v<Command>) {
                if constexpr (std::is_invocable_v<Command &, Receiver *, bool>)
                    std::invoke(command, receiver, checked);
                else
                    std::invoke(command, receiver);
            } else if constexpr (std::is_invocable_v<Command &, bool>) {
                command(checked);
            } else {
                command();
            }
        } catch (const std::bad_alloc &) {
            ReportCommandOutOfMemory();
        }
    };
}

// Runs the command when the action is triggered, unless the door stopped it:
// the one way a window connects a command to an action's trigger.
template <typename Receiver, typename Command>
void ConnectActionCommand(QAction *action, Receiver *receiver, Command command)
{
    QObject::connect(action, &QAction::triggered, receiver,
                     [action, run = CommandSlot(receiver, std::move(command))](bool checked) {
                         if (!CommandStopped(*action))
                             run(checked);
                     });
}

// The same, triggering the command: a member function of the window or any callable.
template <typename Window, typename Command>
QAction *MakeAction(Window *window, std::string_view name, const TActionLook &look, Command command)
{
    QAction *action = MakeAction(static_cast<QWidget *>(window), name, look);
    ConnectActionCommand(action, window, std::move(command));
    return action;
}

// The same for a command group in an object of its own: the action belongs to
// the window, the command to the group.
template <typename Receiver, typename Command>
QAction *MakeAction(QWidget *window, std::string_view name, const TActionLook &look, Receiver *receiver,
                    Command command)
{
    QAction *action = MakeAction(window, name, look);
    ConnectActionCommand(action, receiver, std::move(command));
    return action;
}

// What a caption twin takes over from its action: a menu that hides entries by
// its own rule keeps its twins' visibility to itself.
enum class TTwinFollows { EnabledAndVisible, Enabled };

// A pop-up's entry for the action under the pop-up's own caption: it takes the
// action's enabled (and visible) state whenever that changes and runs its command.
QAction *MakeCaptionTwin(QAction &original, std::string_view name, const QString &text,
                         TTwinFollows follows = TTwinFollows::EnabledAndVisible);

// Puts the action on the toolbar as a button of that object name ("sbDatSave"),
// before another action or at the end.
QWidget *AddToolButton(QToolBar &toolbar, QAction *action, const char *buttonName, QAction *before = nullptr);

namespace ActionNames {

// The enumerator's spelling in a compiler's name of enumeratorSpelling<E>():
// "...[Enumerator = TMainAction::MItemDatSpeichern]" (clang) or
// "...[with auto Enumerator = TMainAction::MItemDatSpeichern; std::string_view = ...]" (gcc).
constexpr std::string_view SpellingInFunctionName(std::string_view function)
{
    constexpr std::string_view marker = "Enumerator = ";
    const std::size_t valueStart = function.find(marker) + marker.size();
    const std::string_view value = function.substr(valueStart, function.find_first_of(";]", valueStart) - valueStart);
    return value.substr(value.rfind(':') + 1);
}

template <auto Enumerator> constexpr std::string_view enumeratorSpelling()
{
    return SpellingInFunctionName(__PRETTY_FUNCTION__);
}

template <typename Id, std::size_t... Index>
constexpr std::array<std::string_view, sizeof...(Index)> spellings(std::index_sequence<Index...>)
{
    return {enumeratorSpelling<static_cast<Id>(Index)>()...};
}

template <typename Id>
inline constexpr auto Spellings = spellings<Id>(std::make_index_sequence<static_cast<std::size_t>(Id::Count)>());

} // namespace ActionNames

// A command's control name is its enumerator, spelled exactly so ("MItemDatSpeichern",
// "SBOk"); its object name follows from it, so neither is ever typed a second time.
template <typename Id> constexpr std::string_view ControlName(Id id)
{
    return ActionNames::Spellings<Id>[static_cast<std::size_t>(id)];
}

// A window's actions by the window's own enum class (its last member `Count`),
// so a misspelt command does not compile. The table makes them, under the
// control names of their enumerators.
template <typename Id, std::size_t Size = static_cast<std::size_t>(Id::Count)>
class TActionTable {
public:
    QAction *operator[](Id id) const { return m_actions[static_cast<std::size_t>(id)]; }

    // MakeAction for the command: the window, its look and, where given, its command.
    template <typename Window, typename... Command>
    QAction *Make(Window *window, Id id, const TActionLook &look, Command... command)
    {
        return m_actions[static_cast<std::size_t>(id)] = MakeAction(window, ControlName(id), look, command...);
    }

    // MakeCaptionTwin for the command, a twin of another action.
    QAction *MakeTwin(Id id, QAction &original, const QString &text,
                      TTwinFollows follows = TTwinFollows::EnabledAndVisible)
    {
        return m_actions[static_cast<std::size_t>(id)] = MakeCaptionTwin(original, ControlName(id), text, follows);
    }

    // Takes an action made elsewhere, a sub-menu's own, under the command's object name.
    QAction *Adopt(Id id, QAction *action)
    {
        action->setObjectName(ActionObjectName(ControlName(id)));
        return m_actions[static_cast<std::size_t>(id)] = action;
    }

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
