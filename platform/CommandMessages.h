#pragma once

#include <functional>

// A long command lets the window messages run as it goes (its progress box's
// ProcessMessages), and it waits in nested loops (a modal box or question, a
// blocking network transfer). A message refused memory there stops that
// command: the application's notify leaves the refusal to the command instead
// of telling it, the run throws it into the command once the messages ran or
// the wait returned, and the command's own end tells it, once. So the memory
// message, which says the command was stopped, is shown only when it was.

// Runs the messages waiting (run); throws std::bad_alloc when one of them was
// refused memory.
void RunCommandMessages(const std::function<void()> &run);

// Runs a nested loop the caller waits in (a box's exec, a transfer's loop):
// inside a command as its messages (RunCommandMessages); outside any command
// (start-up, an event handled in such a loop, the memory message itself) as
// it is, and notify tells a refusal there at once.
void RunCommandWait(const std::function<void()> &wait);

// Runs a nested loop whose work is done as it runs (a list edited in its
// window, a document printed from its preview) or whose result is what the
// user typed (an editor): the command that opened it goes on afterwards with
// what was done, so a refusal met while it waits belongs to no command and
// notify tells it at once, also inside a command.
void RunInPlaceWait(const std::function<void()> &wait);

// For the application's notify, which tells a refusal no command took: true
// while a loop waits in place, whose window goes on with everything typed, so
// the message says what was left undone, not that a command was stopped.
[[nodiscard]] bool WaitsInPlace() noexcept;

// For the application's notify, which caught a refusal: true when a command
// running its messages takes it over, so that it is not told now.
[[nodiscard]] bool CommandTakesRefusal() noexcept;

// Marks a command as running while it lives: made by a command's door, which
// tells the refusal its waits throw.
class TCommandDoor {
public:
    TCommandDoor() noexcept;
    ~TCommandDoor();
    TCommandDoor(const TCommandDoor &) = delete;
    TCommandDoor &operator=(const TCommandDoor &) = delete;
};

// What runs while it lives belongs to no command: each event notify hands
// on, and a box that must not throw (the memory message, a slip's message).
class TOutsideCommand {
public:
    TOutsideCommand() noexcept;
    ~TOutsideCommand();
    TOutsideCommand(const TOutsideCommand &) = delete;
    TOutsideCommand &operator=(const TOutsideCommand &) = delete;

private:
    int m_doors;
};
