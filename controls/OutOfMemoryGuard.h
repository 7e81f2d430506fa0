#pragma once

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <new>
#include <utility>

// Out of memory a command ends with this message instead of ending the
// program: every window keeps its unsaved work. A command that reads or
// writes a file reports its own read or write error, naming the file, first.
// When even the message finds no memory, a line on standard error is all.
void ReportCommandOutOfMemory() noexcept;

// A refusal in an event of a window that goes on with everything typed (an
// editor waiting in place), which was none of its commands: the message says
// which step was left out (the window's drawing, the last key or click, or a
// step of its own) and that what was typed stays, never that a command was
// stopped.
void ReportStepOutOfMemory(QEvent::Type event) noexcept;

// How many events ran out of memory so far, each ended by the application's
// notify: work that saw the count change stopped somewhere inside.
[[nodiscard]] int RefusedEventCount() noexcept;

// The program's application: every event passes its notify, so a command, a
// dialog's button, a direct connection, a timer or a close event that runs out
// of memory ends there with the message, and the event loop goes on. While a
// window waits in place the message is the step's (ReportStepOutOfMemory).
class TGuardedApplication : public QApplication
{
public:
    TGuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// Writes a window's settings as it closes (closeEvent, done), when it shows:
// a window never shown has no placement to keep. Out of memory the settings
// stay as they were and the close goes on.
template <typename Write>
void WriteSettingsOnClose(const QWidget &window, Write &&write) noexcept
{
    if (!window.isVisible())
        return;
    try {
        std::forward<Write>(write)();
    } catch (const std::bad_alloc &) {
    }
}
